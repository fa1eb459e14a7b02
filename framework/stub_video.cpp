// Temporary stand-ins so that everything links while the window, drawing, input and app
// facilities are written; delete this file when they land.
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/input.h"

namespace {
// Kept so that CurrentAppTitle returns exactly what AppTitle last set.
std::string title;
// EndProgram calls it with code 0 before exiting, so a handler that throws or never returns keeps
// the process alive.
std::function<void(int)> end_handler;
std::function<void(int)> present_hook;
// The clock moves only here: 16.7 ms per PresentFrame plus whatever AdvanceVirtualClockMs adds.
// Sixty presents give 1002 ms.
double now_ms = 0;
}  // namespace

void AppTitle(const std::string& t) { title = t; }
const std::string& CurrentAppTitle() { return title; }
void OpenGraphics(int, int, int, int, int) {}
// The size is fixed at 1024x768, whatever OpenGraphics was given, matching the pixel count
// ReadPicture returns.
int ScreenWidth() { return 1024; }
int ScreenHeight() { return 768; }
void HidePointer() {}
int CloseRequested() { return 0; }
void EndProgram() {
  if (end_handler) end_handler(0);
  // The process exits with 0 whenever the handler returns or none is set.
  std::exit(0);
}
void SetColor(int, int, int) {}
void SetAlpha(double) {}
void SetBlend(int) {}
void SetDrawRotation(double) {}
void SetDrawScale(double, double) {}
void Cls() {}
void DrawRect(float, float, float, float) {}
void DrawOval(float, float, float, float) {}
// LoadImageResource builds these with zero size, so widths, heights and centred handles all come
// out 0.
struct TImage {
  int w = 0, h = 0;
  float hx = 0, hy = 0;
};
ImageRef LoadImageResource(const std::string&, int) { return std::make_shared<TImage>(); }
void SetDefaultImageFlags(int) {}
void CentreImageHandle(const ImageRef& i) {
  // The comma operator sets both handle coordinates under the one null check.
  if (i) i->hx = i->w * 0.5f, i->hy = i->h * 0.5f;
}
int GetImageWidth(const ImageRef& i) { return i ? i->w : 0; }
int GetImageHeight(const ImageRef& i) { return i ? i->h : 0; }
float ImageHandleX(const ImageRef& i) { return i ? i->hx : 0; }
float ImageHandleY(const ImageRef& i) { return i ? i->hy : 0; }
void DrawImageAt(const ImageRef&, float, float, int) {}
void DrawTextAt(const String&, float, float) {}
// Every byte counts 8 pixels, so "abc" gives 24.
int TextPixelWidth(const String& t) { return 8 * static_cast<int>(t.size()); }
void PresentFrame(int sync) {
  // The clock moves before the hook runs, so the hook sees the time of the new frame.
  now_ms += 16.7;
  if (present_hook) present_hook(sync);
}
int IsKeyDown(int) { return 0; }
int KeyHitCount(int) { return 0; }
int NextTypedChar() { return 0; }
void ResetKeys() {}
int IsMouseDown(int) { return 0; }
int MouseHitCount(int) { return 0; }
void ResetMouse() {}
int MousePosX() { return 0; }
int MousePosY() { return 0; }
void InitRuntimeCore() {}
void InitFrameworkServices() {}
void UseHeadless(const HeadlessOptions&) {}
// Headless is reported whatever UseHeadless was given.
bool IsHeadless() { return true; }
void SetEndProgramHandler(std::function<void(int)> h) { end_handler = std::move(h); }
void SetPresentHook(std::function<void(int)> h) { present_hook = std::move(h); }
// Every pixel is 0, alpha included.
std::vector<std::uint32_t> ReadPicture() { return std::vector<std::uint32_t>(1024 * 768); }
std::uint32_t PicturePixel(int, int) { return 0; }
void PushKeyEvent(int, bool, bool) {}
void PushTextEvent(const std::string&) {}
void PushMouseMotion(int, int) {}
void PushMouseButton(int, bool) {}
void PushCloseRequest() {}
void PushFocusEvent(bool) {}
double ClockNowMs() { return now_ms; }
void AdvanceVirtualClockMs(double ms) { now_ms += ms; }
