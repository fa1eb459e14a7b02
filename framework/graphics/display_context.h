#pragma once
// Private to the graphics facility: the SDL objects behind the window and the picture, the
// drawing state, the one geometry path every primitive goes through, the framework's own
// blending on the software picture, and the pacing of presents. Nothing the game includes
// sees SDL.

#include <SDL.h>

#include <cstdint>
#include <string>

struct DisplayContext {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The persistent picture every drawing goes to; only Cls clears it. With SDL's software
  // renderer the picture is `surface`, the renderer's own target (picture stays null), so
  // that the framework can reach its pixels too (see software_picture.cpp).
  SDL_Texture* picture = nullptr;
  SDL_Surface* surface = nullptr;
  int width = 0;
  int height = 0;
  // True when the renderer is SDL's software renderer.
  bool software = false;
  // Set where blending rounds to nearest, so that a translucent black layer alone never
  // takes a dark pixel down to black: such layers then also subtract 1/255 (see
  // DrawRect).
  bool fade_subtracts = false;
  SDL_BlendMode subtract_blend = SDL_BLENDMODE_INVALID;
  // Where the renderer gives the same values: the darkening and the subtraction as one
  // layer, dst * (1 - a) - 1/255, of colour (1, 1, 1)/255 and alpha a.
  bool fade_in_one_pass = false;
  SDL_BlendMode fade_blend = SDL_BLENDMODE_INVALID;
  // Changes whenever a renderer goes away, so textures made for it are known to be gone.
  unsigned generation = 1;
};

DisplayContext& Display();

// True when drawing operations should touch pixels: a renderer exists and the headless
// no-draw mode is off.
bool DrawingToPixels();

// The window id that pushed window events carry.
Uint32 DisplayWindowId();

// ---- Which renderer shows the picture (window.cpp) ----
// An accelerated renderer is only worth it on a GPU: on one of Mesa's CPU rasterisers a GL
// renderer costs the CPU many times what SDL's software renderer drawing into a picture of
// ours does (bench_window has the figures).

// True for the names that CPU rasterisers give as GL_RENDERER ("llvmpipe (LLVM 15.0.6, 256
// bits)", "softpipe", "Software Rasterizer"). A driver that names nothing is taken to be
// the GPU it says it is.
bool IsCpuRasteriser(const std::string& gl_renderer);

// What one of SDL's GL renderers runs on, as its driver names it ("" for other renderers
// and where the driver cannot be asked). Right after the renderer is made, or after it
// last drew: its context must be the current one.
std::string GlRendererName(SDL_Renderer* renderer);

// ---- The drawing state and the geometry path (drawing.cpp) ----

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

// Where a local point lands for the drawing position (tx, ty).
inline SDL_FPoint TransformPoint(const DrawState& s, double x, double y, double tx, double ty) {
  return SDL_FPoint{static_cast<float>(x * s.ix + y * s.iy + tx),
                    static_cast<float>(x * s.jx + y * s.jy + ty)};
}

// The corners of the local rectangle (x0, y0)..(x1, y1) at (tx, ty) through the transform,
// with texture coordinates (u0, v0)..(u1, v1), in the colour `colour`: the two triangles
// (0, 1, 2) and (0, 2, 3).
void LocalQuadCorners(SDL_Color colour, double x0, double y0, double x1, double y1, float u0,
                      float v0, float u1, float v1, double tx, double ty, SDL_Vertex out[4]);

// Draws the local rectangle (x0, y0)..(x1, y1) at (tx, ty) through the transform, with
// texture coordinates (u0, v0)..(u1, v1), in the current colour, alpha and blend.
// A null texture draws a flat quad.
void DrawLocalQuad(SDL_Texture* texture, double x0, double y0, double x1, double y1, float u0,
                   float v0, float u1, float v1, double tx, double ty);

// False once a test has turned the fast paths off (UseDrawingShortcuts in testing.h).
bool DrawingShortcuts();

// Sends whatever is queued to the renderer (before presents, clears and read-backs).
void FlushDrawing();
// The SDL blend mode of the current state.
SDL_BlendMode CurrentSdlBlend();
// The current colour and alpha as a vertex colour.
SDL_Color CurrentVertexColour();

// ---- The software picture (software_picture.cpp) ----

// Software renderer: a large axis-aligned rectangle with whole-pixel corners, blended into
// the picture by the framework itself, exactly as SDL would; false (nothing drawn) for any
// other rectangle.
bool FillOnPicture(float x, float y, float w, float h);
// Software renderer: the pixels `from` of an RGBA image `width` pixels wide, copied to
// (to_x, to_y) with the colour and alpha modulation `mod` and alpha blending,
// blended into the picture by the framework itself exactly as SDL would; false (nothing
// drawn) where it cannot.
// With `tinted` the pixels are the image tinted ahead for `mod` (TintForPicture).
bool BlendImageOnPicture(const std::uint8_t* rgba, int width, SDL_Rect from, int to_x, int to_y,
                         SDL_Color mod, bool tinted = false);

// Software renderer: the pixels of the picture ours to blend into, everything drawn
// before gone into it first (TakeSoftwarePicture), until GiveBackSoftwarePicture.
void TakeSoftwarePicture();
void GiveBackSoftwarePicture();

// ---- Turned and scaled image quads on the software picture (software_triangles.cpp) ----

// Software renderer: the quad of the four corners `v` (in QueueQuad's order, one colour)
// of an RGBA image width x height, blended into the picture by the framework exactly as
// SDL draws its two triangles (0, 1, 2) and (0, 2, 3) with alpha blending; false (nothing
// drawn) where SDL would take it for a rectangle or where it cannot.
bool BlendQuadOnPicture(const std::uint8_t* rgba, int width, int height, const SDL_Vertex* v);

// ---- Presenting (presenting.cpp) ----

// Starts the software schedule afresh at the current time, for a display of `hertz`.
void StartFramePacing(int hertz);

// The software schedule of PresentFrame(-1): slots 16 ms apart, 17 ms on 40 of every 60,
// so that 60 frames take exactly 1000 ms. A frame that comes after its slot restarts the
// schedule from that moment instead of being made up for.
class FrameSchedule {
 public:
  // Starts the schedule at `now_ms`.
  void Restart(double now_ms);
  // The moment the next present should wait for, given the time now; moves the schedule on.
  // Returns `now_ms` itself when the slot has already passed (the schedule restarts there).
  double NextSlot(double now_ms);

 private:
  double scheduled_ms_ = 0;
  int call_ = 0;
  bool started_ = false;
};
