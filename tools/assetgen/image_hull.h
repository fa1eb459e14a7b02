// A small model for drawing spaceships seen from above: a ship is a stack of
// parts (metal plates, glass canopies, glowing ports), each a signed distance
// field, lit by one light from the upper left and drawn from bottom to top,
// plus engine plumes behind everything. Designs are symmetric about the
// vertical axis and written in units where the image spans -1..1.
#pragma once

#include <cstdint>
#include <vector>

#include "image_canvas.h"
#include "image_sdf.h"

namespace assetgen {

enum class Finish { Metal, Glass, Glow };

struct HullPart {
    Sdf shape;
    Finish finish = Finish::Metal;
    Rgb color;              // metal albedo, glass tint or glow core
    Rgb rim;                // glow only: the colour at its border
    double bevel = 2.0;     // pixels over which the border rounds off
    Sdf grooves;            // panel lines cut into the part; may be empty
    double shadow = 0.45;   // darkening the part casts on the parts below
};

struct Plume {
    Vec2 pos;               // where the exhaust leaves the nozzle
    double width = 0.05;    // half width
    double length = 0.1;    // along the ship's exhaust direction
};

struct ShipDesign {
    int size = 64;                  // the image is size x size pixels
    std::uint32_t seed = 1;         // grime texture
    double grime = 0.10;            // strength of the grime texture
    double exhaustDirection = -1;   // -1: exhaust streams up the image, +1: down
    Rgb plumeCore;
    Rgb plumeRim;
    std::vector<HullPart> parts;
    std::vector<Plume> plumes;
};

// Builders: each appends its parts on top of what is there.
void AddMetal(ShipDesign& ship, Sdf shape, Rgb color, double bevel = 2.0, Sdf grooves = nullptr);
void AddGlass(ShipDesign& ship, Sdf shape, Rgb tint, double bevel = 3.0);
void AddGlow(ShipDesign& ship, Sdf shape, Rgb core, Rgb rim, double falloff = 1.5);
// A nozzle housing at `pos` with half sizes `half`, its glowing mouth on the
// exhaust side and a plume of `plumeLength` streaming out of it.
void AddEngine(ShipDesign& ship, Vec2 pos, Vec2 half, Rgb housing, double plumeLength);
// A gun turret of radius r with twin barrels of length `barrel` aimed down.
void AddTurret(ShipDesign& ship, Vec2 pos, double r, double barrel, Rgb base, Rgb dome);

Image8 RenderShip(const ShipDesign& ship);

}  // namespace assetgen
