// Small maths and pixel toolkit shared by the image generators: vectors, colours,
// a supersampling renderer that works in premultiplied alpha, alpha bleeding and
// deterministic noise.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
inline Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

struct Rgb {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, double s) { return {a.r * s, a.g * s, a.b * s}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

// A colour given in 0..255 units, as art tables usually state them.
inline Rgb Bytes(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

inline double Clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
inline Rgb Mix(Rgb a, Rgb b, double t) { return a * (1.0 - t) + b * t; }
inline double Smoothstep(double e0, double e1, double x) {
    const double t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0 - 2.0 * t);
}

// Colour with premultiplied alpha: the form in which layers are stacked and averaged.
struct Premul {
    Rgb c;
    double a = 0.0;
};

inline Premul Straight(Rgb c, double a) { return {c * a, a}; }
inline Premul Over(Premul top, Premul bottom) {
    return {top.c + bottom.c * (1.0 - top.a), top.a + bottom.a * (1.0 - top.a)};
}

// 8-bit RGBA pixels, row by row, top row first: the form a PNG stores.
struct Image8 {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image8(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    std::uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Colour of a point of the picture; p is in image pixels, x right and y down,
// (0, 0) the top-left corner of the image.
using Shader = std::function<Premul(Vec2 p)>;

// Samples the shader on a regular grid of `ss` x `ss` points in every pixel,
// averages them in premultiplied form, quantises to 8 bits and bleeds colour
// into the fully transparent pixels.
Image8 RenderImage(int width, int height, int ss, const Shader& shader);

// Gives every pixel of alpha 0 the mean colour of its nearest non-transparent
// neighbours, ring by ring, so that bilinear filtering at an edge mixes in the
// sprite's own colour instead of black.
void BleedTransparentColours(Image8& image);

std::uint8_t ToByte(double v);

// Deterministic integer hash and noise in 0..1.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed);
double ValueNoise(Vec2 p, std::uint32_t seed);
double Fbm(Vec2 p, int octaves, std::uint32_t seed);

// A small seeded generator (xorshift*), the only source of randomness.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

}  // namespace assetgen
