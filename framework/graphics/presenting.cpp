// Showing the persistent picture, paced by the software schedule or the vertical blank.

#include <cstring>
#include <functional>

#include "app/runtime.h"
#include "framework/graphics.h"
#include "framework/testing.h"
#include "graphics/display_context.h"
#include "input/events.h"

namespace {

FrameSchedule schedule;
double refresh_ms = 1000.0 / 60.0;
double last_blank_ms = 0;
std::function<void(int)> present_hook;

// A window surface of the picture's size whose pixels are the picture's bytes, the alpha
// byte aside (X11's is XRGB8888): row copies then do what SDL's converting blit does, at a
// fifth of its cost.
bool TakesPictureRows(const SDL_Surface* screen, const SDL_Surface* picture) {
  const Uint32 format = screen->format->format;
  return (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) &&
         screen->w == picture->w && screen->h == picture->h && !SDL_MUSTLOCK(screen);
}

// Copies the picture to the window and shows it; drawing goes on into the picture.
void ShowPicture() {
  DisplayContext& display = Display();
  if (display.surface) {
    SDL_RenderFlush(display.renderer);
    SDL_Surface* screen = SDL_GetWindowSurface(display.window);
    if (!screen) return;
    const SDL_Surface* picture = display.surface;
    if (TakesPictureRows(screen, picture)) {
      for (int y = 0; y < picture->h; ++y) {
        std::memcpy(static_cast<Uint8*>(screen->pixels) + y * screen->pitch,
                    static_cast<const Uint8*>(picture->pixels) + y * picture->pitch,
                    picture->w * 4);
      }
    } else {
      SDL_BlitSurface(display.surface, nullptr, screen, nullptr);
    }
    SDL_UpdateWindowSurface(display.window);
    return;
  }
  SDL_SetRenderTarget(display.renderer, nullptr);
  SDL_RenderCopy(display.renderer, display.picture, nullptr, nullptr);
  SDL_RenderPresent(display.renderer);
  SDL_SetRenderTarget(display.renderer, display.picture);
}

// The next vertical blank on the clock: one refresh period after the last one, or now
// when that moment has passed.
void WaitForBlankOnClock() {
  Clock& clock = ActiveClock();
  const double now = clock.NowMs();
  double next = last_blank_ms + refresh_ms;
  if (next < now) next = now + refresh_ms;
  clock.WaitUntilMs(next);
  last_blank_ms = next;
}

// A real accelerated display waits in the driver; the software renderer and the virtual
// clock wait on the clock instead.
void PresentAtBlank(bool drawing) {
  DisplayContext& display = Display();
  const bool driver_sync = drawing && !display.software && !UsingVirtualClock();
  if (!driver_sync) {
    WaitForBlankOnClock();
    if (drawing) ShowPicture();
    return;
  }
  SDL_RenderSetVSync(display.renderer, 1);
  ShowPicture();
  SDL_RenderSetVSync(display.renderer, 0);
  // Some drivers accept the interval and still do not wait (virtual X servers): the clock
  // then keeps a pause loop from spinning.
  Clock& clock = ActiveClock();
  if (clock.NowMs() - last_blank_ms < refresh_ms * 0.5)
    clock.WaitUntilMs(last_blank_ms + refresh_ms);
  last_blank_ms = clock.NowMs();
}

}  // namespace

void StartFramePacing(int hertz) {
  refresh_ms = 1000.0 / (hertz > 0 ? hertz : 60);
  schedule = FrameSchedule{};
  schedule.Restart(ActiveClock().NowMs());
  last_blank_ms = ActiveClock().NowMs();
}

void PresentFrame(int sync) {
  FlushDrawing();
  const bool drawing = DrawingToPixels();
  if (sync == 1) {
    PresentAtBlank(drawing);
  } else {
    Clock& clock = ActiveClock();
    clock.WaitUntilMs(schedule.NextSlot(clock.NowMs()));
    if (drawing) ShowPicture();
  }
  PumpEvents();
  if (present_hook) present_hook(sync);
}

void SetPresentHook(std::function<void(int sync)> hook) {
  present_hook = std::move(hook);
}

void FrameSchedule::Restart(double now_ms) {
  scheduled_ms_ = now_ms;
  started_ = true;
}

double FrameSchedule::NextSlot(double now_ms) {
  if (!started_) Restart(now_ms);
  // Two calls in every three take 17 ms: 40 of 60 calls, 20 x 16 + 40 x 17 = 1000.
  const int step = (call_ % 3 == 2) ? 16 : 17;
  call_ = (call_ + 1) % 60;
  const double slot = scheduled_ms_ + step;
  scheduled_ms_ = slot < now_ms ? now_ms : slot;
  return scheduled_ms_;
}
