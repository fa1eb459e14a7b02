/*
 * Draws the glowing sprites, either from signed distance fields or from smooth fields. A shaped
 * sprite takes a distance from an Sdf (below zero inside, as SoftCover and Halo read it), turns it
 * into body coverage and glow, colours both through Plasma or its own ramp, and renders with
 * RenderImage at 4 x 4 supersampling. A soft cloud goes instead through RenderField, which takes
 * one sample per pixel and scales alpha against the strongest sample. Fixed constants and a seeded
 * Rng make every image the same on every run.
 */
#include "image_effects.h"

#include <algorithm>
#include <vector>

#include "image_sdf.h"

namespace assetgen {
namespace {

// 4 x 4, so 16 samples per pixel.
constexpr int kSupersample = 4;

// The enemy plasma: a near-white core going to yellow-green and then green at the fringe.
const Rgb kPlasmaCore = Bytes(236, 255, 190);
const Rgb kPlasmaBody = Bytes(200, 255, 112);
const Rgb kPlasmaFringe = Bytes(156, 236, 66);

// Opaque where the shape is, fading over `soft` pixels outside it.
double SoftCover(double d, double soft) { return Clamp01(0.5 - d / soft); }

// A halo around a shape: strength at the border, gone `radius` pixels out.
double Halo(double d, double radius) {
    // For example, with radius 5 and d = 2.5, t is 0.5 and the halo is 0.5^2.5, about 0.18.
    if (d <= 0.0) return 1.0;
    const double t = d / radius;
    return t >= 1.0 ? 0.0 : std::pow(1.0 - t, 2.5);
}

Premul Plasma(double core, double halo, double heat) {
    // `core` is the opaque body's coverage, `halo` the glow around it, `heat`
    // how far towards white the body is (1 at the hottest point).
    const Rgb body = heat > 0.5 ? Mix(kPlasmaBody, kPlasmaCore, (heat - 0.5) * 2.0) : Mix(kPlasmaFringe, kPlasmaBody, heat * 2.0);
    // The glow never exceeds alpha 0.75.
    const Premul glow = Straight(kPlasmaFringe, Clamp01(halo) * 0.75);
    // The body lies over the glow, so the glow shows only where body coverage is below 1.
    return Over(Straight(body, Clamp01(core)), glow);
}

// An elongated bolt along +x: a tapered body from the tail to a round head,
// brightest at the head, its body fading out towards the tail.
struct Bolt {
    // Centres of the capsule's two ends. Fade and along read only x, so the bolt must point along
    // +x with the head to the right.
    Vec2 tail, head;
    double tailRadius, headRadius;
    double fadeFrom, fadeTo;  // x range over which the tail comes in
    // Distance outside the body at which the glow reaches zero.
    double haloRadius;
};

Premul BoltAt(const Bolt& b, Vec2 p) {
    const double d = TaperedCapsule(b.tail, b.head, b.tailRadius, b.headRadius)(p);
    const double fade = Smoothstep(b.fadeFrom, b.fadeTo, p.x);
    // along is 0 at the tail centre and 1 at the head centre.
    const double along = Clamp01((p.x - b.tail.x) / (b.head.x - b.tail.x));
    // Depth measures how far inside the body p lies, relative to a radius that grows toward the
    // head. The 0.8 floor avoids dividing by zero at the tail, where along is 0.
    const double depth = Clamp01(-d / std::max(b.headRadius * along, 0.8));
    // At the head centre along and depth are both 1, so heat is 0.3 + 0.35 + 0.4 = 1.05, clamped
    // to 1.
    const double heat = Clamp01(0.3 + 0.35 * along * along + 0.4 * depth);
    return Plasma(SoftCover(d, 1.2) * fade, Halo(d, b.haloRadius) * fade * 0.8, heat);
}

Premul BallAt(Vec2 p, Vec2 c, double r, double haloRadius) {
    const double d = Length(p - c) - r;
    // Heat goes from 0.4 at the rim to 1 at the centre.
    const double heat = Clamp01(0.4 + 0.6 * Clamp01(-d / r));
    return Plasma(SoftCover(d, 1.3), Halo(d, haloRadius), heat);
}

// Renders a smooth field one sample per pixel; `field` gives a colour and a
// raw strength, and the strengths are scaled so that the strongest pixel gets
// alpha `maxAlpha` and a strength of zero gets `minAlpha` (0..255).
Image8 RenderField(int w, int h, int minAlpha, int maxAlpha, const std::function<std::pair<Rgb, double>(Vec2)>& field) {
    // All samples are kept first because the peak must be known before any alpha can be set.
    std::vector<std::pair<Rgb, double>> samples;
    double peak = 0.0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            samples.push_back(field({x + 0.5, y + 0.5}));
            peak = std::max(peak, samples.back().second);
        }
    }
    Image8 image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto& s = samples[static_cast<size_t>(y) * w + x];
            std::uint8_t* px = image.At(x, y);
            const double strength = Clamp01(s.second / peak);
            px[0] = ToByte(s.first.r);
            px[1] = ToByte(s.first.g);
            px[2] = ToByte(s.first.b);
            // For example, with bmask's range 0..97, a strength of 0.5 gives 48.5, which rounds to
            // 49.
            px[3] = static_cast<std::uint8_t>(std::lround(minAlpha + (maxAlpha - minAlpha) * strength));
        }
    }
    // Only pixels that came out at alpha 0 have their colour replaced.
    BleedTransparentColours(image);
    return image;
}

}  // namespace

Image8 DrawPlayerShot() {
    const Rgb head = Bytes(255, 236, 180);
    const Rgb body = Bytes(253, 170, 72);
    const Rgb tail = Bytes(238, 112, 38);
    // The capsule runs from x 10 to x 41 at y 15, with radius 0.4 at the tail and 3 at the head.
    const Sdf core = TaperedCapsule({10, 15}, {41, 15}, 0.4, 3.0);
    return RenderImage(60, 30, kSupersample, [&](Vec2 p) {
        const double d = core(p);
        // 31 is the capsule length, 41 - 10.
        const double along = Clamp01((p.x - 10.0) / 31.0);
        // The fade is zero before x 4 and full at x 36; the power of 1.4 holds it back longer near
        // the tail.
        const double fade = std::pow(Smoothstep(4.0, 36.0, p.x), 1.4);
        // A Gaussian hot spot of about 2 px sits at x 40.5, just inside the head centre.
        const double hot = std::exp(-std::pow(Length(p - Vec2{40.5, 15.0}) / 2.0, 2.0));
        // Colour goes from tail to body over the first 1/1.6 of the length, then toward the head
        // colour at the hot spot and deep inside.
        const Rgb c = Mix(Mix(tail, body, Clamp01(along * 1.6)), head, Clamp01(hot * 1.2 + 0.15 * Clamp01(-d / 2.0)));
        // The glow widens from 3.5 px at the tail to 6 px at the head.
        const Premul glow = Straight(body, Halo(d, 3.5 + 2.5 * along) * 0.6 * fade);
        return Over(Straight(c, SoftCover(d, 1.0) * fade), glow);
    });
}

Image8 DrawEnemyShot1() {
    // In order: tail, head, tailRadius, headRadius, fadeFrom, fadeTo, haloRadius.
    const Bolt b{{6, 15}, {44, 15}, 0.6, 5.0, 2.0, 30.0, 5.0};
    return RenderImage(60, 30, kSupersample, [&](Vec2 p) { return BoltAt(b, p); });
}

Image8 DrawEnemyShot2() {
    const Bolt lance{{18, 30}, {76, 30}, 2.5, 10.0, 12.0, 46.0, 12.0};
    // Two fins run back from (44, 30) to (14, 12) and (14, 48), thick at the root.
    const Sdf fins = Union({TaperedCapsule({44, 30}, {14, 12}, 4.0, 1.2), TaperedCapsule({44, 30}, {14, 48}, 4.0, 1.2)});
    return RenderImage(100, 60, kSupersample, [&](Vec2 p) {
        const double df = fins(p);
        const double fade = Smoothstep(8.0, 30.0, p.x);
        // Fin coverage never drops below 0.55 toward the tail, while the fin's glow fades out
        // fully.
        const Premul fin = Plasma(SoftCover(df, 1.2) * (0.55 + 0.45 * fade), Halo(df, 6.0) * 0.7 * fade,
                                  0.35 + 0.3 * Clamp01(-df / 3.0));
        // The lance is drawn over the fins.
        return Over(BoltAt(lance, p), fin);
    });
}

Image8 DrawEnemyShot3() {
    return RenderImage(30, 30, kSupersample, [](Vec2 p) { return BallAt(p, {15, 15}, 7.0, 7.0); });
}

Image8 DrawEnemyShot6() {
    // The outline of a circle of radius 13.5 around the image centre.
    const Sdf ring = Outline(Circle({20, 20}, 13.5), 1.3);
    return RenderImage(40, 40, kSupersample, [&](Vec2 p) {
        const double dr = ring(p);
        const Premul r = Plasma(SoftCover(dr, 1.2) * 0.85, Halo(dr, 4.0) * 0.6, 0.45);
        // The ball lies over the ring.
        return Over(BallAt(p, {20, 20}, 8.5, 5.0), r);
    });
}

Image8 DrawEnemyShot7() {
    const Sdf fins = Union({TaperedCapsule({14, 10}, {4, 3.5}, 1.5, 0.6), TaperedCapsule({14, 10}, {4, 16.5}, 1.5, 0.6)});
    // The polygon's point at x 31 is the nose, and the fins trail back to x 4.
    const Sdf body = Union({Polygon({{31, 10}, {22, 7}, {9, 8.6}, {9, 11.4}, {22, 13}}), fins});
    return RenderImage(36, 20, kSupersample, [&](Vec2 p) {
        const double d = body(p);
        // Heat rises toward the nose and inward.
        const double heat = Clamp01(0.3 + 0.7 * Smoothstep(10.0, 28.0, p.x) + 0.3 * Clamp01(-d / 1.5));
        return Plasma(SoftCover(d, 1.0), Halo(d, 2.6) * 0.8, heat);
    });
}

Image8 DrawEnemyShot11() {
    const Bolt b{{4, 8}, {38, 8}, 0.5, 2.2, 3.0, 24.0, 3.5};
    return RenderImage(44, 16, kSupersample, [&](Vec2 p) { return BoltAt(b, p); });
}

Image8 DrawEnemyShot14() {
    const Bolt b{{7, 7}, {18, 7}, 2.4, 3.6, 3.0, 12.0, 2.8};
    return RenderImage(26, 14, kSupersample, [&](Vec2 p) { return BoltAt(b, p); });
}

Image8 DrawShotGlow() {
    return RenderField(40, 40, 0, 97, [](Vec2 p) {
        const double r = Length(p - Vec2{20, 20});
        // Strength is 1 within radius 5 and 0 beyond 13.5, so the centre gets alpha 97.
        return std::make_pair(Rgb{1, 1, 1}, 1.0 - Smoothstep(5.0, 13.5, r));
    });
}

Image8 DrawBang() {
    // A cluster of soft puffs around the centre, with a ragged rim.
    struct Puff {
        Vec2 c;
        double r;
    };
    std::vector<Puff> puffs;
    // The fixed seed gives the same cluster on every run.
    Rng rng(4242);
    // A central puff of radius 30, then 14 more at distances of 10 to 40 with radii of 11 to 24.
    puffs.push_back({{75, 75}, 30});
    for (int i = 0; i < 14; ++i) {
        const double ang = rng.Uniform() * 6.283185307179586;
        const double dist = 10.0 + rng.Uniform() * 30.0;
        puffs.push_back({{75 + std::cos(ang) * dist, 75 + std::sin(ang) * dist}, 11.0 + rng.Uniform() * 13.0});
    }
    const Rgb hot = Bytes(255, 226, 186);
    const Rgb warm = Bytes(251, 196, 140);
    return RenderField(150, 150, 0, 229, [&](Vec2 p) {
        double density = 0.0;
        // Each puff adds a Gaussian bump of width r.
        for (const Puff& q : puffs) density += std::exp(-Dot(p - q.c, p - q.c) / (q.r * q.r));
        // Fbm lies in 0..1, so billow lies in 0.55..1.45, varying over about 11 px.
        const double billow = 0.55 + 0.9 * Fbm(p * (1.0 / 11.0), 3, 99);
        // Everything beyond 72 px from the centre is cut away.
        const double edgeFade = 1.0 - Smoothstep(50.0, 72.0, Length(p - Vec2{75, 75}));
        // 1 - exp(-x) lets overlapping puffs saturate toward 1 instead of adding up without limit.
        const double v = (1.0 - std::exp(-density * billow * 0.8)) * edgeFade;
        // Colour moves from warm to hot as v rises from about 0.17 to 1.
        return std::make_pair(Mix(warm, hot, Clamp01(v * 1.2 - 0.2)), v);
    });
}

Image8 DrawStreak() {
    const Rgb edge = Bytes(238, 255, 138);
    const Rgb core = Bytes(248, 255, 172);
    return RenderField(42, 17, 14, 222, [&](Vec2 p) {
        // A Gaussian about 3 px wide across the 17-pixel height, centred at y 8.5.
        const double across = std::exp(-std::pow((p.y - 8.5) / 3.0, 2.0));
        // Ramps up over x 0..12 and down over x 30..42.
        const double along = Smoothstep(0.0, 12.0, p.x) * (1.0 - Smoothstep(30.0, 42.0, p.x));
        // The small offset takes the faint outer values to exactly 0, so they get only minAlpha
        // 14.
        const double v = std::max(0.0, across * along - 0.004);
        return std::make_pair(Mix(edge, core, Clamp01(v * 1.3 - 0.3)), v);
    });
}

Image8 DrawShield() {
    const Rgb orange = Bytes(255, 191, 128);
    const Rgb rimColour = Bytes(255, 214, 170);
    return RenderField(60, 60, 7, 137, [&](Vec2 p) {
        const double r = Length(p - Vec2{30, 30});
        // Inside r 25.5, strength rises cubically from 0.22 at the centre to 1 at the rim; the
        // centre gets alpha 7 + 130 * 0.22, which rounds to 36.
        const double inner = 0.22 + 0.78 * std::pow(Clamp01(r / 25.5), 3.0);
        const double outer = 1.0 - Smoothstep(25.5, 29.8, r);
        // The peak of 1 falls on the rim, which therefore gets alpha 137; outside it the strength
        // falls to 0 at r 29.8.
        const double v = r < 25.5 ? inner : outer;
        // The colour turns toward the rim colour only where v exceeds 0.7.
        return std::make_pair(Mix(orange, rimColour, Clamp01((v - 0.7) * 2.0)), v);
    });
}

}  // namespace assetgen
