/*
 * Implements the supersampling renderer, the alpha bleed and the hash-based noise used by the
 * image generators. RenderImage averages premultiplied shader samples per pixel, divides the
 * colour back out into straight 8-bit RGBA, and then calls BleedTransparentColours so that fully
 * transparent pixels carry nearby colour. Hash feeds ValueNoise, which Fbm sums over octaves. None
 * of these functions keeps state, so the same inputs always give the same pixels.
 */
#include "image_canvas.h"

#include <algorithm>

namespace assetgen {

std::uint8_t ToByte(double v) {
    // Rounds to the nearest byte after clamping: 0.5 gives 128, and anything above 1 gives 255.
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0));
}

Image8 RenderImage(int width, int height, int ss, const Shader& shader) {
    Image8 image(width, height);
    // Samples sit at the centres of an ss x ss grid of sub-cells; with ss = 4 the offsets are
    // 0.125, 0.375, 0.625 and 0.875.
    const double step = 1.0 / ss;
    const double weight = 1.0 / (ss * ss);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Premul sum;
            for (int sy = 0; sy < ss; ++sy) {
                for (int sx = 0; sx < ss; ++sx) {
                    const Premul s = shader({x + (sx + 0.5) * step, y + (sy + 0.5) * step});
                    sum.c = sum.c + s.c;
                    sum.a += s.a;
                }
            }
            // Alpha is the mean coverage of the samples.
            const double a = sum.a * weight;
            std::uint8_t* px = image.At(x, y);
            px[3] = ToByte(a);
            if (px[3] > 0) {
                // Colour is the premultiplied sum divided by the summed alpha, so the weight
                // cancels. For example, two opaque red samples out of four give alpha 128 and red
                // 255. Pixels with alpha 0 keep colour 0 until the bleed fills them.
                const double inv = 1.0 / sum.a;
                px[0] = ToByte(sum.c.r * inv);
                px[1] = ToByte(sum.c.g * inv);
                px[2] = ToByte(sum.c.b * inv);
            }
        }
    }
    BleedTransparentColours(image);
    return image;
}

void BleedTransparentColours(Image8& image) {
    const int w = image.width;
    const int h = image.height;
    std::vector<char> known(static_cast<size_t>(w) * h, 0);
    size_t unknown = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            known[static_cast<size_t>(y) * w + x] = image.At(x, y)[3] > 0;
            unknown += image.At(x, y)[3] == 0;
        }
    }
    // Without a single coloured pixel no ring could ever grow, and the loop below would never end.
    if (unknown == known.size()) return;  // nothing to bleed from
    while (unknown > 0) {
        // Filling into a copy keeps pixels coloured in this pass from feeding others in the same
        // pass, so each pass grows exactly one ring.
        std::vector<char> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        if (!known[static_cast<size_t>(ny) * w + nx]) continue;
                        const std::uint8_t* q = image.At(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += q[c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                std::uint8_t* px = image.At(x, y);
                // The mean is rounded: neighbours 10 and 11 give (21 + 1) / 2 = 11.
                for (int c = 0; c < 3; ++c) px[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
                next[static_cast<size_t>(y) * w + x] = 1;
                --unknown;
            }
        }
        known.swap(next);
    }
}

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Unsigned products wrap modulo 2^32; the shifts and multiplies that follow spread every input
    // bit over the result.
    std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

static double Corner(int x, int y, std::uint32_t seed) {
    // Dividing by 2^32 - 1 maps the hash onto 0..1, both ends included.
    return Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) / 4294967295.0;
}

double ValueNoise(Vec2 p, std::uint32_t seed) {
    // floor, unlike truncation, puts -0.5 in cell -1, so negative coordinates pick the cell to
    // their left.
    const double fx = std::floor(p.x);
    const double fy = std::floor(p.y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    // Smoothstep makes the blend's slope zero at cell edges, hiding the lattice.
    const double tx = Smoothstep(0.0, 1.0, p.x - fx);
    const double ty = Smoothstep(0.0, 1.0, p.y - fy);
    const double top = Lerp(Corner(ix, iy, seed), Corner(ix + 1, iy, seed), tx);
    const double bottom = Lerp(Corner(ix, iy + 1, seed), Corner(ix + 1, iy + 1, seed), tx);
    return Lerp(top, bottom, ty);
}

double Fbm(Vec2 p, int octaves, std::uint32_t seed) {
    double sum = 0.0;
    double amp = 0.5;
    double norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave uses a seed 101 apart, and its coordinates are scaled by 2.03 and shifted so
        // that the lattices of successive octaves do not line up.
        sum += amp * ValueNoise(p, seed + static_cast<std::uint32_t>(i) * 101u);
        norm += amp;
        p = p * 2.03 + Vec2{17.1, 9.7};
        amp *= 0.5;
    }
    // Dividing by the summed amplitudes keeps the result in 0..1; for 3 octaves norm is 0.875.
    return sum / norm;
}

}  // namespace assetgen
