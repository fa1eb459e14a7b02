// The drawing state, clearing, rectangles and ellipses, and the batching of the triangles
// they all come down to: consecutive draws with the same texture and blend mode reach the
// renderer as one SDL_RenderGeometry call.

#include <cmath>
#include <numbers>
#include <vector>

#include "framework/graphics.h"
#include "framework/testing.h"
#include "graphics/display_context.h"

namespace {

DrawState state;
bool shortcuts = true;

// Enough segments that a 36-pixel disc shows no flat sides.
constexpr int kOvalSegments = 64;

Uint8 ClampChannel(int v) {
  return static_cast<Uint8>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

void RebuildTransform() {
  const double radians = state.rotation * (std::numbers::pi / 180.0);
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  state.ix = c * state.scale_x;
  state.iy = -s * state.scale_y;
  state.jx = s * state.scale_x;
  state.jy = c * state.scale_y;
}

struct Batch {
  SDL_Texture* texture = nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

Batch& Pending() {
  static Batch* batch = new Batch;  // lives to the very end of the process
  return *batch;
}

// Queues triangles; consecutive submissions with the same texture and blend mode go to
// the renderer in one call.
void QueueTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                    int vertex_count, const int* indices, int index_count) {
  Batch& batch = Pending();
  if (!batch.indices.empty() && (batch.texture != texture || batch.blend != blend)) {
    FlushDrawing();
  }
  batch.texture = texture;
  batch.blend = blend;
  const int base = static_cast<int>(batch.vertices.size());
  batch.vertices.insert(batch.vertices.end(), vertices, vertices + vertex_count);
  for (int i = 0; i < index_count; ++i) batch.indices.push_back(base + indices[i]);
}

// The local rectangle as two triangles of one colour and blend mode.
void QueueQuad(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color colour, double x0, double y0,
               double x1, double y1, float u0, float v0, float u1, float v1, double tx, double ty) {
  SDL_Vertex vertices[4];
  LocalQuadCorners(colour, x0, y0, x1, y1, u0, v0, u1, v1, tx, ty, vertices);
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  QueueTriangles(texture, blend, vertices, 4, kIndices, 6);
}

}  // namespace

void LocalQuadCorners(SDL_Color colour, double x0, double y0, double x1, double y1, float u0,
                      float v0, float u1, float v1, double tx, double ty, SDL_Vertex out[4]) {
  out[0] = {TransformPoint(state, x0, y0, tx, ty), colour, {u0, v0}};
  out[1] = {TransformPoint(state, x1, y0, tx, ty), colour, {u1, v0}};
  out[2] = {TransformPoint(state, x1, y1, tx, ty), colour, {u1, v1}};
  out[3] = {TransformPoint(state, x0, y1, tx, ty), colour, {u0, v1}};
}

const DrawState& CurrentDrawState() {
  return state;
}

void ResetDrawingState() {
  FlushDrawing();
  state = DrawState{};
}

SDL_BlendMode CurrentSdlBlend() {
  return state.blend == kBlendSolid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Solid drawing replaces what lies below whatever the alpha.
SDL_Color CurrentVertexColour() {
  const Uint8 alpha = state.blend == kBlendSolid ? 255 : state.alpha;
  return SDL_Color{state.red, state.green, state.blue, alpha};
}

void SetColor(int r, int g, int b) {
  state.red = ClampChannel(r);
  state.green = ClampChannel(g);
  state.blue = ClampChannel(b);
}

void SetAlpha(double a) {
  if (!(a > 0)) a = 0;  // NaN too
  if (a > 1) a = 1;
  state.alpha = static_cast<Uint8>(a * 255.0);
}

void SetBlend(int mode) {
  if (mode >= kBlendMask && mode <= kBlendAlpha) state.blend = mode;
}

void SetDrawRotation(double degrees) {
  state.rotation = degrees;
  RebuildTransform();
}

void SetDrawScale(double sx, double sy) {
  state.scale_x = sx;
  state.scale_y = sy;
  RebuildTransform();
}

void ClearPicture() {
  FlushDrawing();
  if (!DrawingToPixels()) return;
  SDL_SetRenderDrawColor(Display().renderer, 0, 0, 0, 255);
  SDL_RenderClear(Display().renderer);
}

void Cls() {
  ClearPicture();
}

void DrawLocalQuad(SDL_Texture* texture, double x0, double y0, double x1, double y1, float u0,
                   float v0, float u1, float v1, double tx, double ty) {
  if (!DrawingToPixels()) return;
  QueueQuad(texture, CurrentSdlBlend(), CurrentVertexColour(), x0, y0, x1, y1, u0, v0, u1, v1, tx,
            ty);
}

namespace {

// True for the translucent black layers that fade the picture.
bool IsFadingLayer() {
  return state.red == 0 && state.green == 0 && state.blue == 0 && state.alpha > 0 &&
         state.alpha < 255 && CurrentSdlBlend() == SDL_BLENDMODE_BLEND;
}

// The same rectangle again, taking 1/255 off every channel it covers.
void SubtractFadeStep(float x, float y, float w, float h) {
  QueueQuad(nullptr, Display().subtract_blend, SDL_Color{1, 1, 1, 255}, 0, 0, w, h, 0, 0, 1, 1, x,
            y);
}

// The darkening layer and the subtraction in one pass (see DisplayContext::fade_blend).
void DarkenAndSubtract(float x, float y, float w, float h) {
  QueueQuad(nullptr, Display().fade_blend, SDL_Color{1, 1, 1, state.alpha}, 0, 0, w, h, 0, 0, 1, 1,
            x, y);
}

}  // namespace

void UseDrawingShortcuts(bool on) {
  shortcuts = on;
}
bool DrawingShortcuts() {
  return shortcuts;
}

void DrawRect(float x, float y, float w, float h) {
  if (shortcuts && DrawingToPixels() && FillOnPicture(x, y, w, h)) return;
  const bool corrected = DrawingToPixels() && Display().fade_subtracts && IsFadingLayer();
  if (corrected && Display().fade_in_one_pass) return DarkenAndSubtract(x, y, w, h);
  DrawLocalQuad(nullptr, 0, 0, w, h, 0, 0, 1, 1, x, y);
  if (corrected) SubtractFadeStep(x, y, w, h);
}

void DrawOval(float x, float y, float w, float h) {
  if (!DrawingToPixels()) return;
  const SDL_Color colour = CurrentVertexColour();
  const double rx = w * 0.5, ry = h * 0.5;
  SDL_Vertex vertices[kOvalSegments + 1];
  int indices[kOvalSegments * 3];
  vertices[0] = {TransformPoint(state, rx, ry, x, y), colour, {0, 0}};
  for (int i = 0; i < kOvalSegments; ++i) {
    const double t = 2.0 * std::numbers::pi * i / kOvalSegments;
    vertices[i + 1] = {
        TransformPoint(state, rx + rx * std::cos(t), ry + ry * std::sin(t), x, y), colour, {0, 0}};
    indices[i * 3] = 0;
    indices[i * 3 + 1] = i + 1;
    indices[i * 3 + 2] = (i + 1) % kOvalSegments + 1;
  }
  QueueTriangles(nullptr, CurrentSdlBlend(), vertices, kOvalSegments + 1, indices,
                 kOvalSegments * 3);
}

// ---- Batching ----

void FlushDrawing() {
  Batch& batch = Pending();
  if (batch.indices.empty()) return;
  SDL_Renderer* renderer = Display().renderer;
  if (renderer) {
    if (batch.texture) {
      SDL_SetTextureBlendMode(batch.texture, batch.blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, batch.blend);
    }
    SDL_RenderGeometry(renderer, batch.texture, batch.vertices.data(),
                       static_cast<int>(batch.vertices.size()), batch.indices.data(),
                       static_cast<int>(batch.indices.size()));
  }
  batch.vertices.clear();
  batch.indices.clear();
}
