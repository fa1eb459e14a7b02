/*
 * Renders a ShipDesign into a square RGBA image by evaluating every part's signed distance field
 * at each sample in design units, then compositing the shaded parts bottom to top over the engine
 * plumes. RenderShip builds a per-sample Frame that maps pixels onto the -1..1 design space.
 * PlumesAt gives the starting premultiplied colour, and Layer folds each HullPart onto it in list
 * order, choosing the Metal, Glass or Glow shader. The Add* builders only append HullParts and
 * Plumes to the design, so later calls land on top of earlier ones. All shaders share one fixed
 * light vector and its halfway vector.
 */
#include "image_hull.h"

#include <algorithm>

namespace assetgen {
namespace {

// Supersampling factor passed to RenderImage. Layer also multiplies pixel distances by it, so
// coverage ramps from 0 to 1 over a quarter pixel.
constexpr int kSupersample = 4;

struct Vec3 {
    double x, y, z;
};

// Divides by the length, so v must be nonzero. Every caller here passes a vector with a positive
// z.
Vec3 Normalize(Vec3 v) {
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

double Dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Light from the upper left, in front of the picture (x right, y down, z to the viewer).
const Vec3 kLight = Normalize({-0.45, -0.65, 0.62});
// Halfway between the light and the view direction (0, 0, 1). A normal equal to it reflects the
// light straight at the viewer, which places the specular highlights.
const Vec3 kHalfway = Normalize({kLight.x, kLight.y, kLight.z + 1.0});
// A shadow falls away from the light: a point is shadowed when the point this
// far up-left of it lies inside the part.
const Vec2 kShadowOffset = {1.0, 1.4};

// Every design is symmetric: shapes are evaluated on the right half.
double Eval(const Sdf& s, Vec2 q) { return s({std::fabs(q.x), q.y}); }

// Per-sample data handed to the shaders. q is pixel remapped so that 0..size maps to -1..1: with
// size 64 and half 32, pixel x 48 gives q.x 0.5.
struct Frame {
    const ShipDesign& ship;
    double half;  // pixels per design unit
    Vec2 pixel;   // the sample in image pixels
    Vec2 q;       // the sample in design units
};

double DistancePx(const Frame& f, const Sdf& s, Vec2 offsetPx = {0, 0}) {
    // Converts the pixel offset to design units by dividing by half, and converts the distance
    // back to pixels by multiplying. With half 32, a one-pixel offset moves q by 1/32.
    return Eval(s, f.q + offsetPx * (1.0 / f.half)) * f.half;
}

// Surface normal of a part whose border rounds off over `bevel` pixels with
// the given steepness.
Vec3 BevelNormal(const Frame& f, const Sdf& s, double inside, double bevel, double steepness) {
    // t runs from 0 at the border to 1 once the sample is bevel pixels inside. From there on the
    // part is flat and faces the viewer.
    const double t = Clamp01(inside / bevel);
    if (t >= 1.0) return {0, 0, 1};
    const double e = 0.35;
    // Central differences with a 0.35-pixel step give the outward gradient of the field. For an
    // exact distance field this gradient has about unit length.
    const double gx = (DistancePx(f, s, {e, 0}) - DistancePx(f, s, {-e, 0})) / (2 * e);
    const double gy = (DistancePx(f, s, {0, e}) - DistancePx(f, s, {0, -e})) / (2 * e);
    // The tilt falls linearly to zero at the end of the bevel. The border therefore leans outward
    // most steeply and blends into the flat top.
    const double slope = steepness * (1.0 - t);
    return Normalize({gx * slope, gy * slope, 1.0});
}

Rgb ShadeMetal(const Frame& f, const HullPart& part, double inside) {
    const Vec3 n = BevelNormal(f, part.shape, inside, part.bevel, 1.6);
    const double grime = f.ship.grime;
    // Three noise layers at 12, 4 and 1.3 pixel scales, weighted 0.45, 0.35 and 0.2. Each takes a
    // different seed derived from the ship's seed.
    const double texture = Fbm(f.pixel * (1.0 / 12.0), 3, f.ship.seed) * 0.45 +
                           Fbm(f.pixel * (1.0 / 4.0), 3, f.ship.seed + 3) * 0.35 +
                           Fbm(f.pixel * (1.0 / 1.3), 2, f.ship.seed + 7) * 0.2;
    // With grime 0.1, a texture value of 0.5 leaves the colour unchanged, while 0 or 1 scales it
    // by 0.9 or 1.1.
    const Rgb albedo = part.color * (1.0 - grime + 2.0 * grime * texture);
    const double diffuse = std::max(0.0, Dot3(n, kLight));
    const double spec = std::pow(std::max(0.0, Dot3(n, kHalfway)), 18.0) * 0.22;
    // Ambient 0.40 plus up to 0.78 diffuse. The specular adds a fixed colour whatever the part's
    // own colour.
    Rgb c = albedo * (0.40 + 0.78 * diffuse) + Rgb{0.85, 0.9, 0.8} * spec;

    // grooves is a std::function, so this tests whether a groove field was given at all.
    if (part.grooves) {
        // Grooves fade in between 1 and 2.5 pixels inside the part, so they never reach its
        // border.
        const double fade = Clamp01((inside - 1.0) / 1.5);
        const double g = DistancePx(f, part.grooves);
        const double groove = (1.0 - Smoothstep(0.25, 0.85, g)) * fade;
        // Samples the groove field shifted 0.75 of the shadow offset toward the light. This puts a
        // highlight just down-right of each groove line, and the (1 - groove) factor keeps it off
        // the groove itself.
        const double lit = (1.0 - Smoothstep(0.25, 0.85, DistancePx(f, part.grooves, kShadowOffset * -0.75))) *
                           (1.0 - groove) * fade;
        c = c * (1.0 - 0.55 * groove) + albedo * (0.35 * lit);
    }
    // The last 0.9 pixels inside the border darken down to half brightness, which outlines every
    // metal part.
    const double edge = Clamp01(inside / 0.9);
    return c * (0.5 + 0.5 * edge);
}

Rgb ShadeGlass(const Frame& f, const HullPart& part, double inside) {
    const Vec3 n = BevelNormal(f, part.shape, inside, part.bevel, 2.4);
    const double diffuse = std::max(0.0, Dot3(n, kLight));
    const double nh = std::max(0.0, Dot3(n, kHalfway));
    const double sharp = std::pow(nh, 70.0) * 0.95;
    const double broad = std::pow(nh, 9.0) * 0.22;
    // rim is 1 at the border and falls to 0 at 1.2 bevels inside. It brightens the glass edge in
    // its own tint.
    const double rim = 1.0 - Clamp01(inside / (part.bevel * 1.2));
    Rgb c = part.color * (0.25 + 0.55 * diffuse) + part.color * (0.6 * rim) + Rgb{1, 1, 1} * (sharp + broad);
    const double edge = Clamp01(inside / 0.8);
    return c * (0.45 + 0.55 * edge);
}

Rgb ShadeGlow(const HullPart& part, double inside) {
    // Blends from the rim colour at the border to the core colour bevel pixels inside. The 0.8
    // exponent reaches the core sooner than a linear blend: t 0.5 gives a weight of about 0.57.
    const double t = Clamp01(inside / part.bevel);
    return Mix(part.rim, part.color, std::pow(t, 0.8));
}

Premul PlumesAt(const Frame& f) {
    // Keeps the strongest plume at the sample rather than summing, so overlapping plumes never
    // exceed the strength of a single one.
    double best = 0.0;
    for (const Plume& p : f.ship.plumes) {
        // Mirrors the sample onto the right half like Eval, so every plume also appears at -x.
        const Vec2 rel = Vec2{std::fabs(f.q.x), f.q.y} - p.pos;
        // along is measured in pixels and is positive downstream. With exhaustDirection -1 it
        // grows toward the top of the image.
        const double along = rel.y * f.ship.exhaustDirection * f.half;
        const double w = p.width * f.half;
        const double len = p.length * f.half;
        // The plume widens by up to half its width over its length.
        const double spread = w * (1.0 + 0.5 * Clamp01(along / len));
        const double across = std::exp(-std::pow(rel.x * f.half / spread, 2.0));
        double lengthwise;
        // Downstream the strength falls as (1 - along/len)^1.6, reaching zero at len. Upstream of
        // pos it dies off as a Gaussian over about 0.8 widths, so the plume has no hard start.
        if (along >= 0.0) {
            lengthwise = along < len ? std::pow(1.0 - along / len, 1.6) : 0.0;
        } else {
            lengthwise = std::exp(-std::pow(along / (w * 0.8), 2.0));
        }
        best = std::max(best, across * lengthwise);
    }
    // Near-zero strength returns an empty Premul, leaving the sample fully transparent.
    if (best < 0.004) return {};
    // The colour reaches the core once best is 1/1.2, and alpha is capped at 0.95.
    const Rgb c = Mix(f.ship.plumeRim, f.ship.plumeCore, Clamp01(best * 1.2));
    return Straight(c, Clamp01(best * 0.95));
}

// Applies one part to the colour accumulated below it: first the shadow it casts, then its own
// shaded colour at its antialiased coverage.
Premul Layer(const Frame& f, const HullPart& part, Premul below) {
    const double d = DistancePx(f, part.shape);
    // Shadows fall only where something is already drawn and the sample is not well inside this
    // part, which will cover those samples anyway.
    if (part.shadow > 0.0 && d > -0.5 && below.a > 0.0) {
        const double ds = DistancePx(f, part.shape, kShadowOffset * -1.0);
        // ds is the distance at the point up-left toward the light. s goes from 0 to the part's
        // shadow strength as that point moves from 0.8 pixels outside to 0.8 inside: ds -0.8 gives
        // Clamp01(1.0) times shadow.
        const double s = Clamp01(0.5 - ds / 1.6) * part.shadow;
        // Only the colour is darkened. Alpha stays the same, so the underlying layer darkens
        // without becoming more transparent.
        below.c = below.c * (1.0 - s);
    }
    // cover is 1 at d = -1/8 pixel and 0 at d = +1/8, a ramp centred on the border.
    const double cover = Clamp01(0.5 - d * kSupersample);
    if (cover <= 0.0) return below;
    const double inside = -d;
    Rgb c;
    switch (part.finish) {
        case Finish::Metal: c = ShadeMetal(f, part, inside); break;
        case Finish::Glass: c = ShadeGlass(f, part, inside); break;
        case Finish::Glow: c = ShadeGlow(part, inside); break;
    }
    return Over(Straight(c, cover), below);
}

}  // namespace

// Relies on HullPart's defaults for the Metal finish and a shadow of 0.45.
void AddMetal(ShipDesign& ship, Sdf shape, Rgb color, double bevel, Sdf grooves) {
    HullPart part;
    part.shape = std::move(shape);
    part.color = color;
    part.bevel = bevel;
    part.grooves = std::move(grooves);
    ship.parts.push_back(std::move(part));
}

void AddGlass(ShipDesign& ship, Sdf shape, Rgb tint, double bevel) {
    HullPart part;
    part.shape = std::move(shape);
    part.finish = Finish::Glass;
    part.color = tint;
    part.bevel = bevel;
    ship.parts.push_back(std::move(part));
}

// Glows cast no shadow. Their falloff is stored in bevel, which ShadeGlow reads as the rim-to-core
// distance in pixels.
void AddGlow(ShipDesign& ship, Sdf shape, Rgb core, Rgb rim, double falloff) {
    HullPart part;
    part.shape = std::move(shape);
    part.finish = Finish::Glow;
    part.color = core;
    part.rim = rim;
    part.bevel = falloff;
    part.shadow = 0.0;
    ship.parts.push_back(std::move(part));
}

// Stacks a rounded housing, a dark mouth and a glow inside the mouth, then records a plume
// starting 0.7 half heights toward the exhaust side.
void AddEngine(ShipDesign& ship, Vec2 pos, Vec2 half, Rgb housing, double plumeLength) {
    const double dir = ship.exhaustDirection;
    // The design spans 2 units over size pixels: size 64 gives px 0.03125.
    const double px = 2.0 / ship.size;  // one pixel in design units
    AddMetal(ship, Box(pos, half, std::min(half.x, half.y) * 0.6), housing, 1.5);
    const Vec2 mouth = {pos.x, pos.y + dir * half.y * 0.25};
    // The mouth is 1.6 pixels narrower than the housing on each side and 60% of its half height,
    // never under one pixel.
    const Vec2 mouthHalf = {std::max(half.x - 1.6 * px, px), std::max(half.y * 0.6, px)};
    AddMetal(ship, Ellipse(mouth, mouthHalf), Rgb{0.08, 0.08, 0.07}, 1.0);
    // The glow's falloff is 80% of the mouth's half width in pixels, and at least one pixel.
    AddGlow(ship, Ellipse({mouth.x, mouth.y + dir * px * 0.4}, {mouthHalf.x * 0.8, mouthHalf.y * 0.75}),
            ship.plumeCore, ship.plumeRim, std::max(1.0, mouthHalf.x / px * 0.8));
    // The plume ends a few pixels inside the image so that nothing is cut at its border.
    const Vec2 start = {pos.x, pos.y + dir * half.y * 0.7};
    // room is the distance from the plume start to 3 pixels short of the image edge on the exhaust
    // side. With dir -1, start.y -0.8 and size 64: room = 1 - 0.09375 - 0.8 = 0.10625.
    const double room = 1.0 - 3.0 * px - start.y * dir;
    // The plume length is clamped to room, but never falls below one pixel.
    ship.plumes.push_back({start, mouthHalf.x * 0.9, std::max(px, std::min(plumeLength, room))});
}

// Draws a base disc, then twin barrels running from the centre to r + barrel toward +y. The dome
// comes last so it covers the barrels' roots.
void AddTurret(ShipDesign& ship, Vec2 pos, double r, double barrel, Rgb base, Rgb dome) {
    AddMetal(ship, Circle(pos, r), base * 0.75, 1.5);
    const double off = r * 0.32;
    AddMetal(ship,
             Union({Capsule({pos.x - off, pos.y}, {pos.x - off, pos.y + r + barrel}, r * 0.17),
                    Capsule({pos.x + off, pos.y}, {pos.x + off, pos.y + r + barrel}, r * 0.17)}),
             base * 0.55, 1.0);
    // The dome's bevel equals its radius in pixels, so it rounds off all the way to its centre.
    AddMetal(ship, Circle({pos.x, pos.y - r * 0.08}, r * 0.72), dome, r * 0.72 * ship.size * 0.5);
}

Image8 RenderShip(const ShipDesign& ship) {
    const double half = ship.size * 0.5;
    const Shader shader = [&](Vec2 pixel) {
        const Frame f{ship, half, pixel, {(pixel.x - half) / half, (pixel.y - half) / half}};
        Premul acc = PlumesAt(f);
        // Parts are layered in the order they were added, so each builder's parts cover earlier
        // ones.
        for (const HullPart& part : ship.parts) acc = Layer(f, part, acc);
        // A safety margin: whatever reaches the outermost pixels fades out there
        // instead of ending in a hard cut.
        const double border = std::min({pixel.x, pixel.y, ship.size - pixel.x, ship.size - pixel.y});
        // keep rises from 0 at the image edge to 1 at 1.5 pixels in. Colour and alpha are scaled
        // together, so the premultiplied value stays consistent.
        const double keep = Clamp01(border / 1.5);
        return Premul{acc.c * keep, acc.a * keep};
    };
    return RenderImage(ship.size, ship.size, kSupersample, shader);
}

}  // namespace assetgen
