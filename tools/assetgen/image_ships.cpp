/*
 * Defines fifteen enemy designs and the player's ship as ShipDesign builders, and renders them on
 * request. Each enemy starts from EnemyBase, which sets the image side from EnemyShipSize, a
 * kind-derived seed and the shared exhaust colours. Parts are then added bottom to top, so later
 * parts cover earlier ones and engines added first sit under the hull. Every shape is written for
 * the right half only, because the renderer mirrors it about x = 0. Kinds index the tables from 1.
 */
#include "image_ships.h"

#include "image_hull.h"

namespace assetgen {
namespace {

// Enemy palette: dark olive and grey-green, smoky teal glass, lime-hot engines.
const Rgb kOlive = Bytes(80, 86, 48);
const Rgb kDarkOlive = Bytes(54, 60, 34);
const Rgb kDeepOlive = Bytes(40, 45, 27);
const Rgb kGreyGreen = Bytes(98, 108, 92);
const Rgb kPaleGreyGreen = Bytes(128, 138, 114);
const Rgb kGunmetal = Bytes(60, 64, 60);
const Rgb kEnemyGlass = Bytes(70, 128, 118);
const Rgb kEnemyGlowCore = Bytes(246, 255, 214);
const Rgb kEnemyGlowRim = Bytes(150, 226, 60);
// Red core and rim for the red lights and the mothership's reactor.
const Rgb kRedCore = Bytes(255, 214, 170);
const Rgb kRedRim = Bytes(220, 60, 30);

ShipDesign EnemyBase(int kind) {
    ShipDesign s;
    s.size = EnemyShipSize(kind);
    // Kind 1 gets seed 1037, and each further kind adds 37.
    s.seed = 1000u + static_cast<std::uint32_t>(kind) * 37u;
    // Exhaust streams up the image, so enemy noses point down toward +y.
    s.exhaustDirection = -1.0;
    s.plumeCore = kEnemyGlowCore;
    s.plumeRim = kEnemyGlowRim;
    return s;
}

using Seg = std::pair<Vec2, Vec2>;

void Light(ShipDesign& s, Vec2 pos, double r, bool red = false) {
    // The falloff equals the radius in pixels, so the light blends from rim to core all the way to
    // its centre. For example, r 0.035 on a 64-pixel ship gives 1.12 pixels.
    AddGlow(s, Circle(pos, r), red ? kRedCore : kEnemyGlowCore, red ? kRedRim : kEnemyGlowRim, r * s.size * 0.5);
}

// Kind 1: a delta-winged interceptor with a raised spine and twin engines.
ShipDesign Ship1() {
    ShipDesign s = EnemyBase(1);
    // The outline runs from the axis at the rear down to the nose at y 0.9.
    const Sdf wing = SymPolygon({{0, -0.55}, {0.32, -0.52}, {0.86, -0.66}, {0.93, -0.5}, {0.24, 0.66}, {0, 0.9}});
    AddMetal(s, wing, kDarkOlive, 2.5,
             Lines({Seg{{0.22, -0.42}, {0.78, -0.52}}, Seg{{0.2, -0.1}, {0.62, -0.35}}, Seg{{0.18, 0.25}, {0.42, 0.05}},
                    Seg{{0.52, -0.5}, {0.48, -0.05}}}));
    AddMetal(s, SymPolygon({{0.3, -0.48}, {0.82, -0.58}, {0.86, -0.5}, {0.55, 0.0}, {0.36, -0.1}}), kOlive, 1.5);
    // The spine narrows from 0.21 at the rear to 0.07 at the nose. Grooves from x 0 to 0.2 mirror
    // into bands across its full width.
    AddMetal(s, TaperedCapsule({0, -0.62}, {0, 0.78}, 0.21, 0.07), kGreyGreen, 3.5,
             Lines({Seg{{0, -0.05}, {0.2, -0.05}}, Seg{{0, -0.35}, {0.2, -0.35}}}));
    AddMetal(s, Capsule({0.78, -0.52}, {0.78, -0.08}, 0.04), kGunmetal, 1.0);
    AddGlass(s, Ellipse({0, 0.3}, {0.085, 0.2}), kEnemyGlass, 2.5);
    // One engine at x 0.13 becomes a twin pair through mirroring. It is added after the spine, so
    // it covers the spine's rear end.
    AddEngine(s, {0.13, -0.7}, {0.09, 0.12}, kGunmetal, 0.22);
    Light(s, {0.88, -0.58}, 0.035);
    return s;
}

// Kind 2: a forked striker, two long prongs around a short armoured nose.
ShipDesign Ship2() {
    ShipDesign s = EnemyBase(2);
    AddMetal(s, SymPolygon({{0.48, -0.72}, {0.93, -0.5}, {0.93, -0.3}, {0.52, -0.05}}), kDarkOlive, 2.5,
             Lines({Seg{{0.6, -0.55}, {0.85, -0.42}}}));
    // Smooth-joins the boxy rear with the long tapered prong, blending the seam over 0.08 units.
    const Sdf body = SmoothUnion(Box({0, -0.42}, {0.5, 0.36}, 0.16), TaperedCapsule({0.38, -0.3}, {0.36, 0.9}, 0.17, 0.035), 0.08);
    AddMetal(s, body, kOlive, 3.5,
             Lines({Seg{{0.0, -0.6}, {0.3, -0.6}}, Seg{{0.3, -0.6}, {0.3, -0.1}}, Seg{{0.25, 0.1}, {0.5, 0.1}},
                    Seg{{0.28, 0.4}, {0.44, 0.4}}}));
    AddMetal(s, TaperedCapsule({0.38, -0.1}, {0.37, 0.7}, 0.09, 0.03), kPaleGreyGreen, 2.0);
    AddMetal(s, TaperedCapsule({0, -0.4}, {0, 0.42}, 0.2, 0.1), kGreyGreen, 4.0,
             Lines({Seg{{0, -0.25}, {0.2, -0.25}}}));
    AddGlass(s, Ellipse({0, 0.1}, {0.1, 0.16}), kEnemyGlass, 3.0);
    // The engine on the axis appears once, while the one at x 0.3 mirrors into a pair.
    AddEngine(s, {0, -0.8}, {0.1, 0.09}, kGunmetal, 0.16);
    AddEngine(s, {0.3, -0.8}, {0.09, 0.08}, kGunmetal, 0.16);
    Light(s, {0.365, 0.8}, 0.035);
    // The red light sits at the outer corner of the prong base.
    Light(s, {0.9, -0.4}, 0.025, true);
    return s;
}

// Kind 3: a small saucer drone with a glass dome and a sensor spike in front.
ShipDesign Ship3() {
    ShipDesign s = EnemyBase(3);
    // Engines come first, so the saucer disc covers their housings.
    AddEngine(s, {0.0, -0.78}, {0.12, 0.12}, kGunmetal, 0.16);
    AddEngine(s, {0.5, -0.58}, {0.1, 0.1}, kGunmetal, 0.16);
    AddMetal(s, SymPolygon({{0.12, 0.55}, {0.06, 0.88}, {0, 0.91}}), kGunmetal, 1.0);
    // The grooves on the right half mirror into panel lines radiating across the disc.
    AddMetal(s, Circle({0, 0}, 0.78), kGreyGreen, 3.0,
             Lines({Seg{{0.55, 0.0}, {0.76, 0.0}}, Seg{{0.39, 0.39}, {0.54, 0.54}}, Seg{{0.39, -0.39}, {0.54, -0.54}},
                    Seg{{0.0, 0.55}, {0.0, 0.76}}}));
    // Outline turns the circle into a ring 0.14 wide.
    AddMetal(s, Outline(Circle({0, 0}, 0.5), 0.07), kDarkOlive, 1.5);
    AddMetal(s, Circle({0, 0}, 0.36), kOlive, 2.0);
    AddGlass(s, Circle({0, 0.04}, 0.26), kEnemyGlass, 4.0);
    Light(s, {0.64, 0.32}, 0.06);
    return s;
}

// Kind 4: a catamaran, two long hulls bridged by a wing with a cockpit pod.
ShipDesign Ship4() {
    ShipDesign s = EnemyBase(4);
    // The bridging wing is drawn first, under the hulls.
    AddMetal(s, Box({0, -0.12}, {0.55, 0.2}, 0.08), kDarkOlive, 2.0,
             Lines({Seg{{0.15, -0.2}, {0.4, -0.2}}, Seg{{0.15, 0.0}, {0.4, 0.0}}}));
    AddMetal(s, Capsule({0.2, 0.05}, {0.2, 0.5}, 0.04), kGunmetal, 1.0);
    // The hull centred at x 0.52 mirrors into the two catamaran hulls.
    AddMetal(s, TaperedCapsule({0.52, -0.62}, {0.52, 0.9}, 0.2, 0.045), kOlive, 3.5,
             Lines({Seg{{0.36, -0.45}, {0.68, -0.45}}, Seg{{0.38, 0.25}, {0.66, 0.25}}, Seg{{0.52, 0.25}, {0.52, 0.72}}}));
    AddEngine(s, {0.52, -0.8}, {0.12, 0.09}, kGunmetal, 0.12);
    AddMetal(s, Box({0.52, -0.12}, {0.1, 0.26}, 0.06), kGreyGreen, 2.0);
    AddMetal(s, TaperedCapsule({0, -0.5}, {0, 0.5}, 0.17, 0.07), kGreyGreen, 3.5);
    AddGlass(s, Ellipse({0, 0.16}, {0.08, 0.17}), kEnemyGlass, 2.5);
    // Added after the central pod, so this engine's housing covers the pod's rear end.
    AddEngine(s, {0.0, -0.6}, {0.08, 0.07}, kGunmetal, 0.16);
    Light(s, {0.52, 0.6}, 0.03);
    return s;
}

// Kind 5: an armoured beetle: split wing cases, a broad thorax, mandibles and leg guns.
ShipDesign Ship5() {
    ShipDesign s = EnemyBase(5);
    AddEngine(s, {0.18, -0.8}, {0.1, 0.09}, kGunmetal, 0.14);
    // Union merges the three leg guns into one part that shares a single shading pass and shadow.
    AddMetal(s, Union({Capsule({0.5, -0.3}, {0.8, -0.44}, 0.035), Capsule({0.55, 0.04}, {0.86, 0.08}, 0.035),
                       Capsule({0.42, 0.36}, {0.74, 0.54}, 0.035)}),
             kGunmetal, 1.2);
    AddMetal(s, Polygon({{0.08, 0.62}, {0.26, 0.64}, {0.25, 0.8}, {0.1, 0.96}, {0.13, 0.8}}), kGunmetal, 1.5);
    AddMetal(s, Ellipse({0, 0.64}, {0.23, 0.17}), kGreyGreen, 3.0);
    AddMetal(s, Ellipse({0, -0.2}, {0.62, 0.66}), kDeepOlive, 3.0);
    AddMetal(s, Ellipse({0, 0.36}, {0.46, 0.21}), kOlive, 5.0, Lines({Seg{{0.0, 0.3}, {0.36, 0.3}}}));
    // Centred at x 0.29 with half width 0.29, the wing case touches the axis, so the mirrored pair
    // meet in a split line.
    AddMetal(s, Ellipse({0.29, -0.26}, {0.29, 0.6}), kOlive, 7.0,
             Lines({Seg{{0.1, -0.55}, {0.48, -0.6}}, Seg{{0.04, -0.25}, {0.56, -0.28}}, Seg{{0.06, 0.05}, {0.5, 0.04}}}));
    AddMetal(s, Ellipse({0.33, -0.4}, {0.08, 0.22}), kPaleGreyGreen, 3.0);
    // A small glow on the right half of the head, mirrored into a pair.
    AddGlow(s, Circle({0.11, 0.68}, 0.055), kEnemyGlowCore, kEnemyGlowRim, 2.0);
    return s;
}

// Kind 6: a heavy gunship, a long armoured hull between two sponsons, four turrets.
ShipDesign Ship6() {
    ShipDesign s = EnemyBase(6);
    AddEngine(s, {0.18, -0.84}, {0.1, 0.08}, kGunmetal, 0.12);
    AddEngine(s, {0.7, -0.8}, {0.09, 0.08}, kGunmetal, 0.13);
    AddMetal(s, Box({0.47, -0.25}, {0.14, 0.14}, 0.03), kDeepOlive, 2.0);
    // Polygon rather than SymPolygon because the sponson lies off the axis, and rendering supplies
    // its mirror.
    AddMetal(s, Polygon({{0.52, -0.78}, {0.84, -0.78}, {0.93, -0.62}, {0.93, 0.02}, {0.76, 0.58}, {0.62, 0.6}, {0.52, 0.3}}),
             kOlive, 4.0,
             Lines({Seg{{0.55, -0.5}, {0.9, -0.5}}, Seg{{0.55, 0.3}, {0.88, 0.3}}, Seg{{0.62, -0.5}, {0.62, 0.3}}}));
    AddMetal(s, Box({0.8, -0.12}, {0.06, 0.3}, 0.03), kGreyGreen, 2.0);
    AddMetal(s, Capsule({0.68, 0.5}, {0.68, 0.8}, 0.035), kGunmetal, 1.5);
    AddMetal(s, Capsule({0.82, 0.45}, {0.82, 0.72}, 0.03), kGunmetal, 1.5);
    // The main hull covers the inner ends of the sponsons drawn before it.
    AddMetal(s, SymPolygon({{0, -0.8}, {0.3, -0.82}, {0.42, -0.62}, {0.42, 0.2}, {0.24, 0.66}, {0.1, 0.88}, {0, 0.92}}),
             kDarkOlive, 4.0,
             Lines({Seg{{0, -0.62}, {0.4, -0.62}}, Seg{{0.0, 0.62}, {0.3, 0.62}}, Seg{{0.3, -0.62}, {0.3, 0.3}},
                    Seg{{0.0, -0.05}, {0.3, -0.05}}}));
    AddMetal(s, SymPolygon({{0, -0.55}, {0.22, -0.55}, {0.26, 0.2}, {0.14, 0.5}, {0, 0.55}}), kGreyGreen, 3.0,
             Lines({Seg{{0.0, -0.25}, {0.24, -0.25}}, Seg{{0.0, 0.32}, {0.2, 0.32}}}));
    // Two turrets on the axis appear once and the one at x 0.72 mirrors into a pair, which gives
    // four.
    AddTurret(s, {0, 0.08}, 0.13, 0.12, kGunmetal, kPaleGreyGreen);
    AddTurret(s, {0, -0.4}, 0.11, 0.08, kGunmetal, kPaleGreyGreen);
    AddTurret(s, {0.72, -0.28}, 0.1, 0.08, kGunmetal, kPaleGreyGreen);
    AddGlass(s, Ellipse({0, 0.64}, {0.09, 0.1}), kEnemyGlass, 4.0);
    Light(s, {0.88, 0.2}, 0.02, true);
    Light(s, {0.36, -0.6}, 0.018);
    return s;
}

// Kind 7: a small fast fighter, a dart with swept wings and one big engine.
ShipDesign Ship7() {
    ShipDesign s = EnemyBase(7);
    // The swept wing goes down first, under the body.
    AddMetal(s, SymPolygon({{0.1, -0.15}, {0.7, -0.66}, {0.86, -0.56}, {0.76, -0.38}, {0.18, 0.38}}), kDarkOlive, 1.5);
    AddMetal(s, TaperedCapsule({0, -0.6}, {0, 0.9}, 0.22, 0.05), kGreyGreen, 2.5);
    AddGlass(s, Ellipse({0, 0.2}, {0.1, 0.22}), kEnemyGlass, 2.0);
    // The single engine on the axis is added last, so it covers the body's rear end.
    AddEngine(s, {0, -0.72}, {0.16, 0.14}, kGunmetal, 0.2);
    return s;
}

// Kind 8: a heavy gunship, a broad armoured hull with long-barrelled gun pods.
ShipDesign Ship8() {
    ShipDesign s = EnemyBase(8);
    AddEngine(s, {0.2, -0.84}, {0.12, 0.09}, kGunmetal, 0.12);
    AddEngine(s, {0.7, -0.62}, {0.08, 0.07}, kGunmetal, 0.14);
    AddMetal(s, Box({0.55, -0.12}, {0.22, 0.18}, 0.04), kDeepOlive, 2.0);
    // The long barrel lies under the gun pod, so only its front end shows past the pod.
    AddMetal(s, Capsule({0.7, 0.3}, {0.7, 0.88}, 0.05), kGunmetal, 1.5);
    AddMetal(s, TaperedCapsule({0.7, -0.52}, {0.7, 0.52}, 0.17, 0.11), kOlive, 4.0,
             Lines({Seg{{0.55, -0.2}, {0.85, -0.2}}, Seg{{0.55, 0.2}, {0.85, 0.2}}}));
    AddMetal(s, SymPolygon({{0, -0.86}, {0.32, -0.86}, {0.46, -0.5}, {0.46, 0.3}, {0.26, 0.72}, {0, 0.78}}), kDarkOlive, 4.0,
             Lines({Seg{{0, -0.5}, {0.44, -0.5}}, Seg{{0, 0.42}, {0.36, 0.42}}, Seg{{0.24, -0.5}, {0.24, 0.42}}}));
    AddMetal(s, SymPolygon({{0, -0.42}, {0.18, -0.42}, {0.2, 0.3}, {0, 0.36}}), kGreyGreen, 3.0);
    // The turret sits on the hull's centre line, drawn over the raised plate.
    AddTurret(s, {0, 0.12}, 0.16, 0.16, kGunmetal, kPaleGreyGreen);
    AddGlass(s, Ellipse({0, -0.28}, {0.1, 0.09}), kEnemyGlass, 3.0);
    Light(s, {0.7, 0.45}, 0.03, true);
    return s;
}

// Kind 9: a crescent wing with its horns forward and a pod between them.
ShipDesign Ship9() {
    ShipDesign s = EnemyBase(9);
    AddEngine(s, {0.32, -0.74}, {0.1, 0.08}, kGunmetal, 0.16);
    // Cutting an offset circle out of a larger one leaves a crescent with its horns toward +y.
    // Grow then fattens and rounds it by 0.02.
    const Sdf crescent = Grow(Subtract(Circle({0, -0.02}, 0.84), Circle({0, 0.55}, 0.7)), 0.02);
    AddMetal(s, crescent, kDarkOlive, 3.0,
             Lines({Seg{{0.25, -0.3}, {0.45, -0.72}}, Seg{{0.5, -0.05}, {0.78, -0.28}}, Seg{{0.62, 0.25}, {0.8, 0.2}}}));
    // Intersecting with a ring keeps only the part of the ring inside the crescent, a trim band
    // following its curve.
    AddMetal(s, Intersect(crescent, Outline(Circle({0, -0.02}, 0.72), 0.05)), kOlive, 1.5);
    AddMetal(s, TaperedCapsule({0, -0.7}, {0, 0.82}, 0.19, 0.06), kGreyGreen, 3.5,
             Lines({Seg{{0, -0.35}, {0.2, -0.35}}}));
    AddGlass(s, Ellipse({0, 0.28}, {0.085, 0.18}), kEnemyGlass, 2.5);
    Light(s, {0.69, 0.44}, 0.04);
    return s;
}

// Kind 10: four wings in an X around a slim body, gun pods at the tips.
ShipDesign Ship10() {
    ShipDesign s = EnemyBase(10);
    // This capsule and the next are wings on the right half, so mirroring makes the X of four.
    AddMetal(s, Capsule({0.1, -0.15}, {0.7, -0.62}, 0.09), kDarkOlive, 2.0);
    AddMetal(s, Capsule({0.1, 0.12}, {0.66, 0.46}, 0.08), kDarkOlive, 2.0);
    // Gun pods sit at the wing tips, tapering toward their outer ends.
    AddMetal(s, TaperedCapsule({0.72, -0.74}, {0.72, -0.34}, 0.09, 0.05), kOlive, 2.0);
    AddMetal(s, TaperedCapsule({0.68, 0.28}, {0.68, 0.8}, 0.08, 0.035), kOlive, 2.0);
    AddMetal(s, TaperedCapsule({0, -0.66}, {0, 0.88}, 0.2, 0.05), kGreyGreen, 3.0,
             Lines({Seg{{0, -0.3}, {0.2, -0.3}}, Seg{{0, 0.45}, {0.2, 0.45}}}));
    AddGlass(s, Ellipse({0, 0.15}, {0.09, 0.2}), kEnemyGlass, 2.5);
    AddEngine(s, {0, -0.72}, {0.11, 0.1}, kGunmetal, 0.18);
    Light(s, {0.72, -0.76}, 0.035);
    return s;
}

// Kind 11: a forward-swept fighter, its wing blades reaching down to tip cannons.
ShipDesign Ship11() {
    ShipDesign s = EnemyBase(11);
    // A small fin at the rear that the main wing blade partly covers.
    AddMetal(s, Polygon({{0.1, -0.62}, {0.34, -0.86}, {0.42, -0.78}, {0.16, -0.44}}), kOlive, 1.5);
    AddMetal(s, Capsule({0.78, 0.2}, {0.78, 0.9}, 0.035), kGunmetal, 1.2);
    // The blade reaches from the body forward to the tip cannon drawn before it.
    AddMetal(s, Polygon({{0.12, -0.46}, {0.44, -0.36}, {0.84, 0.32}, {0.84, 0.6}, {0.7, 0.6}, {0.14, 0.12}}), kDarkOlive, 3.0,
             Lines({Seg{{0.22, -0.2}, {0.7, 0.38}}, Seg{{0.36, -0.1}, {0.3, 0.22}}, Seg{{0.6, 0.2}, {0.56, 0.48}}}));
    AddMetal(s, Polygon({{0.5, -0.2}, {0.82, 0.34}, {0.82, 0.52}, {0.7, 0.5}, {0.44, 0.05}}), kOlive, 2.0);
    AddMetal(s, TaperedCapsule({0, -0.7}, {0, 0.9}, 0.2, 0.05), kGreyGreen, 3.5,
             Lines({Seg{{0, -0.35}, {0.2, -0.35}}, Seg{{0, 0.55}, {0.2, 0.55}}}));
    AddGlass(s, Ellipse({0, 0.2}, {0.085, 0.18}), kEnemyGlass, 2.5);
    AddEngine(s, {0.08, -0.76}, {0.07, 0.09}, kGunmetal, 0.16);
    Light(s, {0.77, 0.56}, 0.03);
    return s;
}

// Kind 12: a manta, broad curved wings, two horns in front and a tail spike behind.
ShipDesign Ship12() {
    ShipDesign s = EnemyBase(12);
    // The tail spike points toward -y, behind the ship, and the wings cover its root.
    AddMetal(s, Capsule({0, -0.4}, {0, -0.86}, 0.04), kGunmetal, 1.5);
    // Smooth-joins the wing outline with a body ellipse over 0.1 units.
    const Sdf wings = SmoothUnion(
        SymPolygon({{0, -0.46}, {0.36, -0.42}, {0.74, -0.56}, {0.94, -0.46}, {0.82, -0.16}, {0.5, 0.24}, {0.22, 0.5}, {0, 0.6}}),
        Ellipse({0, 0.05}, {0.3, 0.62}), 0.1);
    AddMetal(s, wings, kDarkOlive, 4.0,
             Lines({Seg{{0.3, -0.3}, {0.72, -0.4}}, Seg{{0.3, -0.05}, {0.62, -0.15}}, Seg{{0.3, 0.2}, {0.48, 0.12}}}));
    // The horn tapers toward the front and mirrors into a pair.
    AddMetal(s, TaperedCapsule({0.17, 0.45}, {0.21, 0.9}, 0.07, 0.03), kOlive, 2.0);
    AddMetal(s, Ellipse({0, -0.02}, {0.2, 0.5}), kGreyGreen, 5.0,
             Lines({Seg{{0.06, -0.3}, {0.16, -0.3}}, Seg{{0.06, -0.2}, {0.17, -0.2}}, Seg{{0.06, -0.1}, {0.18, -0.1}}}));
    AddGlass(s, Ellipse({0, 0.32}, {0.1, 0.1}), kEnemyGlass, 3.0);
    AddEngine(s, {0.14, -0.44}, {0.07, 0.06}, kGunmetal, 0.14);
    Light(s, {0.9, -0.44}, 0.025);
    return s;
}

// Kind 13: a flying-wing bomber, a straight swept leading edge, a sawtooth
// trailing edge and a raised armoured hump.
ShipDesign Ship13() {
    ShipDesign s = EnemyBase(13);
    AddEngine(s, {0.2, -0.36}, {0.08, 0.07}, kGunmetal, 0.14);
    AddEngine(s, {0.6, -0.36}, {0.07, 0.06}, kGunmetal, 0.14);
    // The trailing edge alternates between y -0.3 and -0.54 to form the sawtooth.
    const Sdf wing = SymPolygon({{0, -0.52}, {0.2, -0.3}, {0.4, -0.54}, {0.6, -0.3}, {0.84, -0.5}, {0.96, -0.38}, {0.3, 0.5},
                                 {0, 0.74}});
    AddMetal(s, wing, kDarkOlive, 3.0,
             Lines({Seg{{0.2, -0.26}, {0.3, 0.3}}, Seg{{0.6, -0.26}, {0.66, -0.02}}, Seg{{0.4, -0.48}, {0.46, 0.16}},
                    Seg{{0.1, 0.38}, {0.88, -0.36}}}));
    // A band 0.06 to either side of the line from the nose to the wing tip, clipped to the wing,
    // forms a lighter leading-edge plate.
    AddMetal(s, Intersect(wing, Grow(Lines({Seg{{0.0, 0.74}, {0.96, -0.38}}}), 0.06)), kGreyGreen, 2.0);
    AddMetal(s, Ellipse({0, 0.0}, {0.24, 0.5}), kOlive, 6.0,
             Lines({Seg{{0, -0.2}, {0.24, -0.2}}, Seg{{0, 0.25}, {0.22, 0.25}}}));
    AddTurret(s, {0, -0.1}, 0.11, 0.06, kGunmetal, kPaleGreyGreen);
    AddGlass(s, Ellipse({0, 0.34}, {0.08, 0.1}), kEnemyGlass, 3.0);
    Light(s, {0.9, -0.38}, 0.025, true);
    return s;
}

// Kind 14: a compact armoured hexagon, thick plates around a glowing core.
ShipDesign Ship14() {
    ShipDesign s = EnemyBase(14);
    AddEngine(s, {0.3, -0.78}, {0.13, 0.1}, kGunmetal, 0.14);
    const Sdf hull = SymPolygon({{0, -0.78}, {0.52, -0.78}, {0.84, -0.34}, {0.78, 0.24}, {0.36, 0.8}, {0, 0.9}});
    AddMetal(s, hull, kDarkOlive, 3.0);
    // Grow with -0.1 shrinks the hull inward. The box spans x 0.14 to 0.86, so only the side
    // plates remain.
    AddMetal(s, Intersect(Grow(hull, -0.1), Box({0.5, -0.1}, {0.36, 0.7}, 0.0)), kOlive, 3.0,
             Lines({Seg{{0.5, -0.5}, {0.75, -0.2}}, Seg{{0.5, 0.2}, {0.7, 0.3}}}));
    AddMetal(s, Grow(SymPolygon({{0, -0.5}, {0.3, -0.5}, {0.4, -0.1}, {0.28, 0.45}, {0, 0.58}}), 0.02), kGreyGreen, 4.0,
             Lines({Seg{{0, -0.3}, {0.32, -0.3}}, Seg{{0, 0.3}, {0.3, 0.3}}}));
    // A gunmetal collar 0.06 larger in radius frames the glowing core above it.
    AddMetal(s, Circle({0, 0.0}, 0.2), kGunmetal, 2.0);
    AddGlow(s, Circle({0, 0.0}, 0.14), kEnemyGlowCore, kEnemyGlowRim, 3.0);
    AddGlass(s, Box({0, 0.44}, {0.12, 0.05}, 0.04), kEnemyGlass, 2.0);
    return s;
}

// Kind 15: the mothership, a vast wing around an armoured spine, six engines,
// four turrets and a glowing reactor eye.
ShipDesign Ship15() {
    ShipDesign s = EnemyBase(15);
    AddEngine(s, {0.88, -0.66}, {0.06, 0.06}, kGunmetal, 0.12);
    AddEngine(s, {0.62, -0.86}, {0.08, 0.07}, kGunmetal, 0.1);
    // The wing lies off the axis as a plain Polygon, and rendering mirrors it.
    const Sdf wing = Polygon({{0.28, -0.66}, {0.62, -0.8}, {0.8, -0.74}, {0.97, -0.5}, {0.97, -0.05}, {0.92, 0.5},
                              {0.84, 0.3}, {0.72, 0.18}, {0.56, 0.36}, {0.3, 0.5}});
    AddMetal(s, wing, kDarkOlive, 4.0,
             Lines({Seg{{0.34, -0.4}, {0.92, -0.5}}, Seg{{0.34, -0.05}, {0.88, -0.12}}, Seg{{0.46, -0.62}, {0.44, 0.36}},
                    Seg{{0.76, -0.7}, {0.74, 0.12}}, Seg{{0.34, 0.22}, {0.6, 0.2}}}));
    AddMetal(s, Polygon({{0.36, -0.34}, {0.86, -0.42}, {0.86, -0.2}, {0.36, -0.12}}), kOlive, 3.0,
             Lines({Seg{{0.52, -0.4}, {0.52, -0.12}}, Seg{{0.68, -0.42}, {0.68, -0.15}}}));
    AddMetal(s, TaperedCapsule({0.62, -0.82}, {0.62, 0.42}, 0.1, 0.05), kOlive, 3.5,
             Lines({Seg{{0.54, -0.55}, {0.7, -0.55}}, Seg{{0.54, 0.1}, {0.7, 0.1}}}));
    AddMetal(s, Capsule({0.62, 0.3}, {0.62, 0.62}, 0.025), kGunmetal, 1.2);
    AddMetal(s, Capsule({0.9, 0.1}, {0.9, 0.62}, 0.028), kGunmetal, 1.2);
    AddMetal(s, TaperedCapsule({0.9, -0.3}, {0.9, 0.32}, 0.06, 0.035), kGreyGreen, 2.5);
    // The third engine is added after the wing parts and before the spine, which covers it in
    // part.
    AddEngine(s, {0.13, -0.88}, {0.08, 0.06}, kGunmetal, 0.1);
    const Sdf spine = SymPolygon({{0, -0.9}, {0.24, -0.9}, {0.34, -0.68}, {0.37, -0.1}, {0.31, 0.5}, {0.17, 0.84}, {0, 0.95}});
    // The spine's long bevel of 5 pixels gives the hull a raised, rounded look.
    AddMetal(s, spine, kDeepOlive, 5.0,
             Lines({Seg{{0, -0.7}, {0.32, -0.7}}, Seg{{0.0, 0.7}, {0.22, 0.7}}, Seg{{0.26, -0.7}, {0.26, 0.5}},
                    Seg{{0.0, 0.3}, {0.3, 0.3}}}));
    AddMetal(s, SymPolygon({{0, -0.66}, {0.2, -0.66}, {0.24, -0.2}, {0, -0.16}}), kGreyGreen, 4.0,
             Lines({Seg{{0, -0.45}, {0.22, -0.45}}}));
    AddMetal(s, SymPolygon({{0, 0.28}, {0.22, 0.3}, {0.18, 0.62}, {0.08, 0.82}, {0, 0.86}}), kGreyGreen, 4.0,
             Lines({Seg{{0, 0.5}, {0.2, 0.5}}}));
    AddMetal(s, Circle({0, 0.06}, 0.15), kGunmetal, 3.0);
    // The reactor eye glows over 6 pixels from a red rim to its core.
    AddGlow(s, Circle({0, 0.06}, 0.1), kRedCore, kRedRim, 6.0);
    AddTurret(s, {0, -0.4}, 0.09, 0.06, kGunmetal, kPaleGreyGreen);
    AddTurret(s, {0.55, -0.28}, 0.07, 0.06, kGunmetal, kPaleGreyGreen);
    AddTurret(s, {0.8, -0.06}, 0.06, 0.05, kGunmetal, kPaleGreyGreen);
    AddGlass(s, Ellipse({0, 0.68}, {0.06, 0.08}), kEnemyGlass, 4.0);
    Light(s, {0.93, -0.5}, 0.018, true);
    Light(s, {0.86, 0.14}, 0.015);
    return s;
}

}  // namespace

int EnemyShipSize(int kind) {
    static const int kSides[15] = {64, 100, 48, 78, 68, 150, 34, 84, 64, 58, 72, 66, 70, 50, 180};
    // Image side in pixels for each kind. kind counts from 1, so kind 1 reads the first entry.
    return kSides[kind - 1];
}

Image8 DrawEnemyShip(int kind) {
    using Design = ShipDesign (*)();
    // Builders in kind order. Each call builds a fresh design, which is then rendered.
    static const Design kDesigns[15] = {Ship1, Ship2,  Ship3,  Ship4,  Ship5,  Ship6,  Ship7, Ship8,
                                        Ship9, Ship10, Ship11, Ship12, Ship13, Ship14, Ship15};
    return RenderShip(kDesigns[kind - 1]());
}

// The player's ship: brown, nose up, a blue canopy, swept wings, twin engines below.
Image8 DrawPlayerShip() {
    const Rgb brown = Bytes(104, 64, 38);
    const Rgb darkBrown = Bytes(78, 48, 29);
    const Rgb tan = Bytes(160, 106, 62);
    const Rgb metal = Bytes(70, 62, 56);
    ShipDesign s;
    s.size = 48;
    s.seed = 77;
    // Exhaust streams down the image, behind the player's upward-pointing nose.
    s.exhaustDirection = 1.0;
    s.plumeCore = Bytes(255, 236, 190);
    s.plumeRim = Bytes(250, 130, 40);
    AddMetal(s, SymPolygon({{0.12, -0.3}, {0.5, 0.12}, {0.88, 0.3}, {0.88, 0.58}, {0.5, 0.6}, {0.14, 0.6}}), darkBrown, 2.0,
             Lines({Seg{{0.3, 0.1}, {0.3, 0.55}}, Seg{{0.55, 0.25}, {0.55, 0.55}}}));
    AddMetal(s, SymPolygon({{0.5, 0.18}, {0.84, 0.36}, {0.84, 0.5}, {0.5, 0.46}}), tan, 1.5);
    AddMetal(s, Capsule({0.86, 0.05}, {0.86, 0.55}, 0.045), metal, 1.0);
    // The fuselage tapers from 0.24 at the rear (y 0.56) to 0.06 at the nose (y -0.9), the reverse
    // of the enemies.
    AddMetal(s, TaperedCapsule({0, 0.56}, {0, -0.9}, 0.24, 0.06), brown, 3.0,
             Lines({Seg{{0, 0.3}, {0.22, 0.3}}}));
    // Added after the fuselage so the housings cover its rear. x 0.13 mirrors into the twin
    // engines.
    AddEngine(s, {0.13, 0.78}, {0.1, 0.1}, metal, 0.12);
    AddMetal(s, TaperedCapsule({0, 0.5}, {0, -0.6}, 0.08, 0.03), tan, 2.0);
    // The canopy is drawn last, on top of the fuselage stripe.
    AddGlass(s, Ellipse({0, -0.22}, {0.1, 0.22}), Bytes(80, 150, 205), 2.5);
    return RenderShip(s);
}

}  // namespace assetgen
