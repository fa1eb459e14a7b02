#pragma once
// The window, the drawing state and the 2D primitives the game draws with.
//
// All drawing goes to a persistent 1024x768 picture that only Cls clears; PresentFrame
// shows a copy of it, so the next frame draws over the picture just shown.
//
// Drawing state: colour, alpha (held as trunc(a * 255) / 255), blend, rotation and scale,
// with the 2x2 transform ix = cos(rot) * sx, iy = -sin(rot) * sy, jx = sin(rot) * sx,
// jy = cos(rot) * sy. A local point (x, y) lands at (x*ix + y*iy + tx, x*jx + y*jy + ty).

#include <cstdint>
#include <memory>
#include <string>

#include "framework/strings.h"

struct TImage;
using ImageRef = std::shared_ptr<TImage>;

// The program's title, read once by OpenGraphics for the window caption.
void AppTitle(const std::string& title);

// Opens the fixed-size window (depth 0: windowed). A window that cannot be opened at all
// prints one line on stderr and exits with code 1.
void OpenGraphics(int width, int height, int depth, int hertz, int flags);
int ScreenWidth();
int ScreenHeight();
void HidePointer();

// 1 once after the user asked to close the window, then 0 until the next request.
int CloseRequested();

// Alpha blending: dst = src * a + dst * (1 - a), a being the pixel's alpha times the
// drawing alpha. Solid drawing replaces what lies below. Mask blending, a new display's
// mode, draws as alpha blending does.
constexpr int kBlendMask = 1;
constexpr int kBlendSolid = 2;
constexpr int kBlendAlpha = 3;

// Each channel clamped to 0..255.
void SetColor(int r, int g, int b);
// Clamped to [0, 1] (NaN gives 0) and held as trunc(a * 255) / 255.
void SetAlpha(double a);
void SetBlend(int mode);
void SetDrawRotation(double degrees);
void SetDrawScale(double sx, double sy);

// Fills the picture with black.
void Cls();
// Local corners (0, 0) and (w, h), placed at (x, y) through the transform.
void DrawRect(float x, float y, float w, float h);
// A filled ellipse inscribed in the rectangle.
void DrawOval(float x, float y, float w, float h);

constexpr int kImageFlagFiltered = 2;

// A PNG recognised by content; flags -1 take the default flags. Null when undecodable.
ImageRef LoadImageResource(const std::string& url, int flags);
void SetDefaultImageFlags(int flags);
void CentreImageHandle(const ImageRef& image);
int GetImageWidth(const ImageRef& image);
int GetImageHeight(const ImageRef& image);
float ImageHandleX(const ImageRef& image);
float ImageHandleY(const ImageRef& image);
// An image made from pixels given as 0xAARRGGBB, row by row (as ReadPicture gives them);
// flags as for LoadImageResource. Null for an empty size.
ImageRef CreateImageFromPixels(int width, int height, const std::uint32_t* argb, int flags = -1);
// Draws the image with its handle on (x, y) through the current state.
void DrawImageAt(const ImageRef& image, float x, float y, int frame = 0);

// The built-in 8x16 font: codes 32..127 draw a glyph and advance 8 pixels along the
// transform; any other code draws nothing and takes no room.
void DrawTextAt(const String& text, float x, float y);
int TextPixelWidth(const String& text);

// PresentFrame's sync: the software schedule of 60 frames a second, or the vertical blank.
constexpr int kPresentScheduled = -1;
constexpr int kPresentAtVerticalBlank = 1;
void PresentFrame(int sync);
