// Signed distance fields for the drawn shapes: negative inside, positive
// outside, in the units of the points given. Shapes combine by min/max.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "image_canvas.h"

namespace assetgen {

using Sdf = std::function<double(Vec2)>;

Sdf Circle(Vec2 centre, double radius);
Sdf Ellipse(Vec2 centre, Vec2 radii);
Sdf Box(Vec2 centre, Vec2 half, double rounding = 0.0);
Sdf Capsule(Vec2 a, Vec2 b, double radius);
// A capsule whose radius changes from ra at a to rb at b.
Sdf TaperedCapsule(Vec2 a, Vec2 b, double ra, double rb);
// Any simple polygon, points in order.
Sdf Polygon(std::vector<Vec2> points);
// A polygon symmetric about x = 0, given by its right half from top to bottom;
// points on the axis are kept once.
Sdf SymPolygon(std::vector<Vec2> rightHalf);
// Thin lines: the distance to the nearest of the segments.
Sdf Lines(std::vector<std::pair<Vec2, Vec2>> segments);

Sdf Union(std::initializer_list<Sdf> parts);
Sdf Union(std::vector<Sdf> parts);
Sdf SmoothUnion(Sdf a, Sdf b, double k);
Sdf Subtract(Sdf from, Sdf cut);
Sdf Intersect(Sdf a, Sdf b);
Sdf Grow(Sdf s, double amount);    // rounds and fattens by `amount`
Sdf Outline(Sdf s, double halfWidth);  // a band along the border of s
Sdf Translate(Sdf s, Vec2 offset);

double SegmentDistance(Vec2 p, Vec2 a, Vec2 b);

}  // namespace assetgen
