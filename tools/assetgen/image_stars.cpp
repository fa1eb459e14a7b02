#include "image_stars.h"

#include <algorithm>

namespace assetgen {
namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 1024;
constexpr int kStarTop = 32;          // first row a star may touch (halo included: 31)
constexpr int kStarBottom = 1013;     // last row a star may touch (halo included: 1014)
constexpr int kStarPixels = 12700;
constexpr int kGroundAlpha = 111;
constexpr int kStarAlphaMin = 117;
constexpr int kStarAlphaMax = 229;
constexpr int kStarValueMin = 34;
constexpr int kStarValueMax = 146;

// Value noise that repeats every `period` cells down the image, so the faint
// colour of the ground tiles with the image.
double WrappedNoise(double x, double y, int period, std::uint32_t seed) {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const double tx = Smoothstep(0.0, 1.0, x - ix);
    const double ty = Smoothstep(0.0, 1.0, y - iy);
    auto corner = [&](int cx, int cy) {
        const int wy = ((cy % period) + period) % period;
        return Hash(static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(wy), seed) / 4294967295.0;
    };
    return Lerp(Lerp(corner(ix, iy), corner(ix + 1, iy), tx), Lerp(corner(ix, iy + 1), corner(ix + 1, iy + 1), tx), ty);
}

struct StarField {
    Image8 image{kWidth, kHeight};
    std::vector<char> star = std::vector<char>(static_cast<size_t>(kWidth) * kHeight, 0);
    int count = 0;

    bool IsStar(int x, int y) const { return star[static_cast<size_t>(y) * kWidth + x] != 0; }

    // Free means no star on the pixel or any of its eight neighbours.
    bool Free(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && nx < kWidth && ny >= 0 && ny < kHeight && IsStar(nx, ny)) return false;
            }
        }
        return true;
    }

    // A star pixel of brightness b (0..1), tinted slightly.
    void Plot(int x, int y, double b, Rgb tint) {
        const double v = Lerp(kStarValueMin, kStarValueMax, b);
        std::uint8_t* px = image.At(x, y);
        px[0] = static_cast<std::uint8_t>(std::lround(std::min<double>(kStarValueMax, v * tint.r)));
        px[1] = static_cast<std::uint8_t>(std::lround(std::min<double>(kStarValueMax, v * tint.g)));
        px[2] = static_cast<std::uint8_t>(std::lround(std::min<double>(kStarValueMax, v * tint.b)));
        px[3] = static_cast<std::uint8_t>(std::lround(Lerp(kStarAlphaMin, kStarAlphaMax, b)));
        star[static_cast<size_t>(y) * kWidth + x] = 1;
        ++count;
    }

    // A faint glow next to a bright star: still ground (alpha at most 115), a little lighter.
    void Halo(int x, int y, double b) {
        if (x < 0 || x >= kWidth || IsStar(x, y)) return;
        std::uint8_t* px = image.At(x, y);
        const int alpha = kGroundAlpha + static_cast<int>(std::lround(4.0 * b));
        px[3] = static_cast<std::uint8_t>(std::max<int>(px[3], alpha));
        const int lift = static_cast<int>(std::lround(14.0 * b));
        for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>(std::min(255, px[c] + lift));
    }
};

Rgb StarTint(Rng& rng) {
    const double u = rng.Uniform();
    if (u < 0.55) return {0.97, 0.97, 1.0};   // white
    if (u < 0.8) return {0.86, 0.92, 1.0};    // blue-white
    if (u < 0.95) return {1.0, 0.95, 0.84};   // yellowish
    return {1.0, 0.84, 0.78};                 // reddish
}

}  // namespace

Image8 DrawStars() {
    StarField f;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // A very faint blue-violet haze, repeating with the image's height.
            const double haze = WrappedNoise(x / 128.0, y / 128.0, kHeight / 128, 31) * 0.6 +
                                WrappedNoise(x / 32.0, y / 32.0, kHeight / 32, 32) * 0.4;
            std::uint8_t* px = f.image.At(x, y);
            px[0] = static_cast<std::uint8_t>(1 + std::lround(3.0 * haze));
            px[1] = static_cast<std::uint8_t>(1 + std::lround(2.0 * haze));
            px[2] = static_cast<std::uint8_t>(4 + std::lround(5.0 * haze));
            px[3] = kGroundAlpha;
        }
    }

    Rng rng(1024);
    while (f.count < kStarPixels) {
        const int x = rng.Below(kWidth);
        const int y = kStarTop + rng.Below(kStarBottom - kStarTop + 1);
        const double b = std::pow(rng.Uniform(), 2.4);
        const Rgb tint = StarTint(rng);
        // Denser and sparser drifts of stars, repeating with the image's height.
        if (rng.Uniform() > 0.4 + 0.6 * WrappedNoise(x / 80.0, y / 128.0, kHeight / 128, 33)) continue;
        const bool soft = rng.Uniform() < 0.12 && f.count + 4 <= kStarPixels;
        if (soft) {
            // A soft 2 x 2 star: the brightest pixel and three dimmer ones.
            if (x + 1 >= kWidth || y + 1 > kStarBottom) continue;
            if (!f.Free(x, y) || !f.Free(x + 1, y) || !f.Free(x, y + 1) || !f.Free(x + 1, y + 1)) continue;
            const double peak = 0.35 + 0.65 * b;
            const int corner = rng.Below(4);
            for (int i = 0; i < 4; ++i) {
                const double k = i == corner ? 1.0 : (i == 3 - corner ? 0.45 : 0.68);
                f.Plot(x + (i & 1), y + (i >> 1), peak * k, tint);
            }
            continue;
        }
        if (!f.Free(x, y)) continue;
        f.Plot(x, y, b, tint);
        if (b > 0.55) {
            const double h = (b - 0.55) / 0.45;
            f.Halo(x - 1, y, h);
            f.Halo(x + 1, y, h);
            f.Halo(x, y - 1, h);
            f.Halo(x, y + 1, h);
        }
    }
    return f.image;
}

}  // namespace assetgen
