/*
 * Builds distance fields as closures over their parameters. Primitives measure the signed distance
 * to a shape, and combinators wrap other Sdfs, so a drawn shape is a tree of std::function calls
 * evaluated per sample. Shapes that hold lists keep them in a shared_ptr, so copying the Sdf
 * shares the list instead of duplicating it.
 */
#include "image_sdf.h"

#include <algorithm>
#include <memory>

namespace assetgen {

// Projects p onto ab, clamps the parameter to the segment and measures to that point. A
// zero-length segment measures to a.
double SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const double len2 = Dot(ba, ba);
    const double h = len2 > 0.0 ? Clamp01(Dot(pa, ba) / len2) : 0.0;
    return Length(pa - ba * h);
}

Sdf Circle(Vec2 centre, double radius) {
    return [=](Vec2 p) { return Length(p - centre) - radius; };
}

// Not exact away from the border, but exact on it and smooth, which is all the
// shading needs.
Sdf Ellipse(Vec2 centre, Vec2 radii) {
    return [=](Vec2 p) {
        // Uses k0 (k0 - 1) / k1, with k0 the radius-scaled length and k1 scaled twice. Near the
        // centre k1 vanishes, so the result is set to minus the smaller radius.
        const Vec2 q = (p - centre) / radii;
        const double k0 = Length(q);
        const double k1 = Length(q / radii);
        if (k1 < 1e-12) return -std::min(radii.x, radii.y);
        return k0 * (k0 - 1.0) / k1;
    };
}

Sdf Box(Vec2 centre, Vec2 half, double rounding) {
    return [=](Vec2 p) {
        // Shrinking by rounding before the box distance and subtracting it after rounds the
        // corners with that radius while keeping the outer half size.
        const double qx = std::fabs(p.x - centre.x) - half.x + rounding;
        const double qy = std::fabs(p.y - centre.y) - half.y + rounding;
        const double outside = Length({std::max(qx, 0.0), std::max(qy, 0.0)});
        return outside + std::min(std::max(qx, qy), 0.0) - rounding;
    };
}

Sdf Capsule(Vec2 a, Vec2 b, double radius) {
    return [=](Vec2 p) { return SegmentDistance(p, a, b) - radius; };
}

Sdf TaperedCapsule(Vec2 a, Vec2 b, double ra, double rb) {
    return [=](Vec2 p) {
        const Vec2 ba = b - a;
        const double l2 = Dot(ba, ba);
        const double rr = ra - rb;
        const double a2 = l2 - rr * rr;
        const double il2 = 1.0 / l2;
        const Vec2 pa = p - a;
        const double y = Dot(pa, ba);
        const double z = y - l2;
        const Vec2 q = pa * l2 - ba * y;
        const double x2 = Dot(q, q);
        const double y2 = y * y * l2;
        const double z2 = z * z * l2;
        // k is sign(rr)·rr²·x2. The two tests below compare against it to pick the b cap, then the
        // a cap, and otherwise fall through to the straight tapered side.
        const double k = (rr > 0 ? 1.0 : (rr < 0 ? -1.0 : 0.0)) * rr * rr * x2;
        const double signZ = z > 0 ? 1.0 : (z < 0 ? -1.0 : 0.0);
        const double signY = y > 0 ? 1.0 : (y < 0 ? -1.0 : 0.0);
        if (signZ * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb;
        if (signY * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra;
        return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra;
    };
}

Sdf Polygon(std::vector<Vec2> points) {
    auto v = std::make_shared<const std::vector<Vec2>>(std::move(points));
    return [v](Vec2 p) {
        const std::vector<Vec2>& pts = *v;
        const size_t n = pts.size();
        double d = Dot(p - pts[0], p - pts[0]);
        double s = 1.0;
        // Each edge lowers the squared distance to the nearest edge point. A crossing test flips
        // the sign whenever an edge crosses the ray from p, so an odd number of flips gives
        // negative inside.
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const Vec2 e = pts[j] - pts[i];
            const Vec2 w = p - pts[i];
            const Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
            d = std::min(d, Dot(b, b));
            const bool c1 = p.y >= pts[i].y;
            const bool c2 = p.y < pts[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Sdf SymPolygon(std::vector<Vec2> rightHalf) {
    std::vector<Vec2> full = rightHalf;
    // Walks the right half backwards so the mirrored points continue the outline in order and
    // close back to the first point. Points with x = 0 are skipped so axis points are not
    // duplicated.
    for (size_t i = rightHalf.size(); i-- > 0;) {
        const Vec2 q = rightHalf[i];
        if (q.x == 0.0) continue;  // on the axis: already there
        full.push_back({-q.x, q.y});
    }
    return Polygon(std::move(full));
}

Sdf Lines(std::vector<std::pair<Vec2, Vec2>> segments) {
    auto segs = std::make_shared<const std::vector<std::pair<Vec2, Vec2>>>(std::move(segments));
    return [segs](Vec2 p) {
        // 1e9 stands for far away, so an empty list is outside everywhere and draws nothing.
        double d = 1e9;
        for (const auto& s : *segs) d = std::min(d, SegmentDistance(p, s.first, s.second));
        return d;
    };
}

Sdf Union(std::vector<Sdf> parts) {
    auto list = std::make_shared<const std::vector<Sdf>>(std::move(parts));
    return [list](Vec2 p) {
        double d = 1e9;
        for (const Sdf& s : *list) d = std::min(d, s(p));
        return d;
    };
}

Sdf Union(std::initializer_list<Sdf> parts) { return Union(std::vector<Sdf>(parts)); }

Sdf SmoothUnion(Sdf a, Sdf b, double k) {
    return [=](Vec2 p) {
        const double da = a(p);
        const double db = b(p);
        // A polynomial smooth minimum. h weights the two fields, and the k·h·(1-h) term rounds
        // their seam; where the fields differ by more than k it is a plain min.
        const double h = Clamp01(0.5 + 0.5 * (db - da) / k);
        return Lerp(db, da, h) - k * h * (1.0 - h);
    };
}

Sdf Subtract(Sdf from, Sdf cut) {
    // The max with the negated cut keeps only points that are inside from and outside cut.
    return [=](Vec2 p) { return std::max(from(p), -cut(p)); };
}

Sdf Intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Sdf Grow(Sdf s, double amount) {
    return [=](Vec2 p) { return s(p) - amount; };
}

Sdf Outline(Sdf s, double halfWidth) {
    // Negative within halfWidth of the border on either side, which gives a band of width
    // 2·halfWidth.
    return [=](Vec2 p) { return std::fabs(s(p)) - halfWidth; };
}

Sdf Translate(Sdf s, Vec2 offset) {
    return [=](Vec2 p) { return s(p - offset); };
}

}  // namespace assetgen
