#pragma once
// The drawing state and the one geometry path every primitive goes through
// (framework-private).

#include <SDL.h>

#include <cstdint>

struct DrawState {
  Uint8 red = 255, green = 255, blue = 255;
  Uint8 alpha = 255;  // trunc(a * 255) of the last SetAlpha
  int blend = 1;
  double rotation = 0;  // degrees
  double scale_x = 1, scale_y = 1;
  // The 2x2 transform built from rotation and scale.
  double ix = 1, iy = 0, jx = 0, jy = 1;
};

const DrawState& CurrentDrawState();
// The state of a new display: white, alpha 1, rotation 0, scale 1, mask blending.
void ResetDrawingState();
// Fills the picture with black (Cls).
void ClearPicture();
// Finds out how the renderer rounds blended values and sets DisplayContext's fade
// correction accordingly (once, when the display is made).
void ChooseFadeCorrection();

// Where a local point lands for the drawing position (tx, ty).
inline SDL_FPoint TransformPoint(const DrawState& s, double x, double y, double tx, double ty) {
  return SDL_FPoint{static_cast<float>(x * s.ix + y * s.iy + tx),
                    static_cast<float>(x * s.jx + y * s.jy + ty)};
}

// Draws the local rectangle (x0, y0)..(x1, y1) at (tx, ty) through the transform, with
// texture coordinates (u0, v0)..(u1, v1), in the current colour, alpha and blend.
// A null texture draws a flat quad.
void DrawLocalQuad(SDL_Texture* texture, double x0, double y0, double x1, double y1, float u0,
                   float v0, float u1, float v1, double tx, double ty);

// False once a test has turned the fast paths off (UseDrawingShortcuts in testing.h).
bool DrawingShortcuts();

// Software renderer: a large axis-aligned rectangle with whole-pixel corners, blended into
// the picture by the framework itself, exactly as SDL would; false (nothing drawn) for any
// other rectangle.
bool FillOnPicture(float x, float y, float w, float h);
// Software renderer: the pixels `from` of an RGBA image `width` pixels wide, copied to
// (to_x, to_y) with the colour and alpha modulation `mod` and alpha blending,
// blended into the picture by the framework itself exactly as SDL would; false (nothing
// drawn) where it cannot.
bool BlendImageOnPicture(const std::uint8_t* rgba, int width, SDL_Rect from, int to_x, int to_y,
                         SDL_Color mod);

// Queues triangles; consecutive submissions with the same texture and blend mode go to
// the renderer in one call.
void QueueTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices,
                    int vertex_count, const int* indices, int index_count);
// Sends whatever is queued to the renderer (before presents, clears and read-backs).
void FlushDrawing();
// The SDL blend mode of the current state.
SDL_BlendMode CurrentSdlBlend();
// The current colour and alpha as a vertex colour.
SDL_Color CurrentVertexColour();
