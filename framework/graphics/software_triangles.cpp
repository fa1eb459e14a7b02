// The framework's own drawing of turned and scaled image quads on the software picture,
// pixel for pixel what SDL's software renderer makes of the quad's two triangles.
//
// SDL takes each corner to whole pixels, truncating, and works in half pixels: a corner is
// (2 * x, 2 * y), a pixel's centre (2 * x + 1, 2 * y + 1). A pixel is drawn when its centre
// lies inside all three edges of the triangle, counting the edges on its top and left as
// inside and the others as outside (the edge functions w0, w1, w2 stepped pixel by pixel,
// each of them nonnegative inside, adding to twice the triangle's area). Its texel is the
// corners' texels weighted by those functions, each coordinate
// (w0 * s0 + w1 * s1 + w2 * s2) / area truncated, where the corners' texels are their
// texture coordinates times the texture's size, truncated, and those on the largest column
// or row are moved in by one. The texel is then blended as SDL's generic blitter blends
// (the modulated row kernel). SDL divides twice a pixel; here each row's first pixel takes
// the divisions and the others step quotient and remainder on.
//
// SDL first looks whether two triangles make an axis-aligned rectangle (and copies it as
// one); quads with two corners on one column or row are left to it for that reason.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "graphics/blend_rows.h"
#include "graphics/display_context.h"

namespace {

// Corners and textures beyond this are left to SDL: its int arithmetic is then near its
// limits.
constexpr float kNear = 4096;
constexpr int kLargestTexture = 4096;

struct Point {
  std::int64_t x = 0, y = 0;
};

// (b - a) x (c - a).
std::int64_t Cross(Point a, Point b, Point c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether the edge a -> b is a top or a left edge of its triangle.
bool TopOrLeft(Point a, Point b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// floor(n / d) for d > 0.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  const std::int64_t q = n / d;
  return q * d > n ? q - 1 : q;
}

// One edge function along a row: at the row's first pixel and its step a pixel, with the
// bias that takes edges that are not top or left out.
struct Edge {
  std::int64_t at = 0, step = 0, row_step = 0, bias = 0;
};

// The pixels x in [first, last) of [0, width) where at + bias + x * step >= 0.
void KeepInside(const Edge& e, std::int64_t& first, std::int64_t& last) {
  const std::int64_t v = e.at + e.bias;
  if (e.step == 0) {
    if (v < 0) last = first;
  } else if (e.step > 0) {
    if (v < 0) first = std::max(first, -FloorDiv(v, e.step));
  } else {
    last = std::min(last, v < 0 ? std::int64_t{0} : FloorDiv(v, -e.step) + 1);
  }
}

// A texel coordinate along a row: (w0 * d0 + w1 * d1 + corner * area) / area as a
// quotient and a remainder in [0, area), stepped a pixel at a time.
struct Stepper {
  std::int64_t quotient = 0, remainder = 0, step_quotient = 0, step_remainder = 0, area = 1;
  void Start(std::int64_t numerator, std::int64_t step, std::int64_t whole) {
    area = whole;
    quotient = FloorDiv(numerator, area);
    remainder = numerator - quotient * area;
    step_quotient = FloorDiv(step, area);
    step_remainder = step - step_quotient * area;
  }
  void Next() {
    quotient += step_quotient;
    remainder += step_remainder;
    if (remainder >= area) {
      remainder -= area;
      ++quotient;
    }
  }
};

struct Triangle {
  Point d[3];  // corners in half pixels
  Point s[3];  // corners' texels
};

// Everything SDL works out for one triangle before its loop.
struct Setup {
  int x = 0, y = 0, w = 0, h = 0;  // the pixels looked at
  std::int64_t area = 0;
  Edge edges[3];
  std::int64_t s2s0_x = 0, s2s1_x = 0, s2s0_y = 0, s2s1_y = 0, s2_x = 0, s2_y = 0;
};

// The largest texel column (or row) of the three moved in by one, as SDL does.
void MoveInLargest(std::int64_t& a, std::int64_t& b, std::int64_t& c) {
  const std::int64_t lo = std::min({a, b, c}), hi = std::max({a, b, c});
  if (hi <= lo) return;
  for (std::int64_t* v : {&a, &b, &c}) {
    if (*v == hi) --*v;
  }
}

// The triangle's box of pixels within the picture (w or h 0 or less when none).
void ClipBox(const Triangle& t, int width, int height, Setup& out) {
  const std::int64_t min_x = std::min({t.d[0].x, t.d[1].x, t.d[2].x});
  const std::int64_t max_x = std::max({t.d[0].x, t.d[1].x, t.d[2].x});
  const std::int64_t min_y = std::min({t.d[0].y, t.d[1].y, t.d[2].y});
  const std::int64_t max_y = std::max({t.d[0].y, t.d[1].y, t.d[2].y});
  const std::int64_t x = min_x / 2, y = min_y / 2;  // corners are even
  const std::int64_t right = x + (max_x - min_x) / 2, bottom = y + (max_y - min_y) / 2;
  out.x = static_cast<int>(std::max<std::int64_t>(x, 0));
  out.y = static_cast<int>(std::max<std::int64_t>(y, 0));
  out.w = static_cast<int>(std::min<std::int64_t>(right, width) - out.x);
  out.h = static_cast<int>(std::min<std::int64_t>(bottom, height) - out.y);
}

// False for a flat triangle (nothing drawn).
bool SetUp(Triangle t, int width, int height, Setup& out) {
  const std::int64_t area = Cross(t.d[0], t.d[1], t.d[2]);
  if (area == 0) return false;
  ClipBox(t, width, height, out);
  MoveInLargest(t.s[0].x, t.s[1].x, t.s[2].x);
  MoveInLargest(t.s[0].y, t.s[1].y, t.s[2].y);
  const bool clockwise = area > 0;
  const std::int64_t sign = clockwise ? 1 : -1;
  out.area = area * sign;
  const Point p{2 * std::int64_t{out.x} + 1, 2 * std::int64_t{out.y} + 1};
  for (int i = 0; i < 3; ++i) {
    const Point a = t.d[(i + 1) % 3], b = t.d[(i + 2) % 3];
    out.edges[i] = {Cross(a, b, p) * sign, (a.y - b.y) * 2 * sign, (b.x - a.x) * 2 * sign,
                    TopOrLeft(a, b, clockwise) ? 0 : -1};
  }
  out.s2s0_x = t.s[0].x - t.s[2].x;
  out.s2s1_x = t.s[1].x - t.s[2].x;
  out.s2s0_y = t.s[0].y - t.s[2].y;
  out.s2s1_y = t.s[1].y - t.s[2].y;
  out.s2_x = t.s[2].x;
  out.s2_y = t.s[2].y;
  return true;
}

// One row of the triangle: its pixels inside gathered from the texture, then blended.
void DrawRow(const Setup& t, const std::uint8_t* rgba, int tex_width, SDL_Color colour,
             std::uint8_t* row, std::uint8_t* texels) {
  std::int64_t first = 0, last = t.w;
  for (const Edge& e : t.edges) KeepInside(e, first, last);
  if (last <= first) return;
  const std::int64_t w0 = t.edges[0].at + first * t.edges[0].step;
  const std::int64_t w1 = t.edges[1].at + first * t.edges[1].step;
  const std::int64_t step0 = t.edges[0].step, step1 = t.edges[1].step;
  Stepper u, v;
  u.Start(w0 * t.s2s0_x + w1 * t.s2s1_x + t.s2_x * t.area, step0 * t.s2s0_x + step1 * t.s2s1_x,
          t.area);
  v.Start(w0 * t.s2s0_y + w1 * t.s2s1_y + t.s2_y * t.area, step0 * t.s2s0_y + step1 * t.s2s1_y,
          t.area);
  const int count = static_cast<int>(last - first);
  auto* out = reinterpret_cast<std::uint32_t*>(texels);
  const auto* texture = reinterpret_cast<const std::uint32_t*>(rgba);
  for (int i = 0; i < count; ++i) {
    out[i] = texture[v.quotient * tex_width + u.quotient];
    u.Next();
    v.Next();
  }
  PictureRowKernels().modulated(texels, row + (t.x + first) * 4, count, colour);
}

void DrawTriangle(const Setup& t, const std::uint8_t* rgba, int tex_width, SDL_Color colour,
                  SDL_Surface* picture, std::uint8_t* texels) {
  Setup row = t;
  for (int y = 0; y < t.h; ++y) {
    std::uint8_t* pixels = static_cast<std::uint8_t*>(picture->pixels) +
                           static_cast<std::size_t>(t.y + y) * picture->pitch;
    DrawRow(row, rgba, tex_width, colour, pixels, texels);
    for (Edge& e : row.edges) e.at += e.row_step;
  }
}

// True when the four corners share no column and no row, so SDL draws them as triangles.
bool AllApart(const SDL_Vertex* v) {
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      if (v[i].position.x == v[j].position.x || v[i].position.y == v[j].position.y) return false;
    }
  }
  return true;
}

// The corner as SDL takes it: its position truncated and doubled, its texture coordinates
// times the texture's size, truncated.
bool TakeCorner(const SDL_Vertex& v, int width, int height, Point& d, Point& s) {
  if (!(std::fabs(v.position.x) < kNear && std::fabs(v.position.y) < kNear)) return false;
  if (!(v.tex_coord.x >= 0 && v.tex_coord.x <= 1 && v.tex_coord.y >= 0 && v.tex_coord.y <= 1))
    return false;
  d = {2 * static_cast<std::int64_t>(static_cast<int>(v.position.x)),
       2 * static_cast<std::int64_t>(static_cast<int>(v.position.y))};
  s = {static_cast<int>(v.tex_coord.x * static_cast<float>(width)),
       static_cast<int>(v.tex_coord.y * static_cast<float>(height))};
  return true;
}

// SDL keeps a corner's texel times the area in an int.
bool WithinSdlsInts(const Triangle& t, std::int64_t area) {
  for (const Point& s : t.s) {
    if (std::max(s.x, s.y) * area > std::numeric_limits<int>::max()) return false;
  }
  return true;
}

}  // namespace

bool BlendQuadOnPicture(const std::uint8_t* rgba, int width, int height, const SDL_Vertex* v) {
  SDL_Surface* picture = Display().surface;
  if (!picture || width <= 0 || height <= 0 || width > kLargestTexture ||
      height > kLargestTexture || !AllApart(v)) {
    return false;
  }
  const SDL_Color colour = v[0].color;
  static constexpr int kCorners[2][3] = {{0, 1, 2}, {0, 2, 3}};
  Triangle triangles[2];
  for (int t = 0; t < 2; ++t) {
    for (int i = 0; i < 3; ++i) {
      const SDL_Vertex& corner = v[kCorners[t][i]];
      if (!TakeCorner(corner, width, height, triangles[t].d[i], triangles[t].s[i])) return false;
      const SDL_Color c = corner.color;
      if (c.r != colour.r || c.g != colour.g || c.b != colour.b || c.a != colour.a) return false;
    }
  }
  Setup setups[2];
  bool drawn[2];
  for (int t = 0; t < 2; ++t) {
    drawn[t] = SetUp(triangles[t], picture->w, picture->h, setups[t]);
    if (drawn[t] && !WithinSdlsInts(triangles[t], setups[t].area)) return false;
  }
  static std::vector<std::uint8_t> texels;
  texels.resize(static_cast<std::size_t>(picture->w) * 4);
  TakeSoftwarePicture();
  for (int t = 0; t < 2; ++t) {
    const Setup& setup = setups[t];
    if (drawn[t] && setup.w > 0 && setup.h > 0)
      DrawTriangle(setup, rgba, width, colour, picture, texels.data());
  }
  GiveBackSoftwarePicture();
  return true;
}
