// Seams for tests and tools: real SDL events pushed into the window's queue, and the
// persistent picture read back.

#include <cstring>

#include "framework/testing.h"
#include "framework/app.h"
#include "framework/drawing.h"
#include "framework/keymap.h"
#include "framework/lifecycle.h"
#include "framework/sdl_context.h"

namespace {

// Pushed button events carry the position of the last pushed motion, as real ones carry
// the pointer's.
int pushed_x = 0, pushed_y = 0;

// SDL's core is brought up first, because the event queue needs it. The timestamp is set as SDL
// sets it on its own events.
void Push(SDL_Event& event) {
  EnsureSdlCore();
  event.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&event);
}

// Buttons 1, 2 and 3 map to left, right and middle; any other number gives 0, which is no SDL
// button.
Uint8 SdlButtonOf(int button) {
  switch (button) {
    case 1:
      return SDL_BUTTON_LEFT;
    case 2:
      return SDL_BUTTON_RIGHT;
    case 3:
      return SDL_BUTTON_MIDDLE;
    default:
      return 0;
  }
}

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  // The event is tied to the display window, or to 0 while none is open.
  event.window.windowID = DisplayWindowId();
  event.window.event = id;
  Push(event);
}

}  // namespace

std::vector<std::uint32_t> ReadPicture() {
  DisplayContext& display = Display();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(display.width) * display.height, 0);
  // Pending drawing is flushed first, so the read sees every draw made so far. Without a renderer
  // the all-zero vector is returned.
  FlushDrawing();
  if (!display.renderer || pixels.empty()) return pixels;
  // This leaves the picture as the render target after the read.
  SDL_SetRenderTarget(display.renderer, display.picture);
  SDL_RenderReadPixels(display.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       display.width * 4);
  // Alpha is forced to 255, so 0x00102030 reads back as 0xff102030.
  for (std::uint32_t& p : pixels) p |= 0xff000000u;
  return pixels;
}

std::uint32_t PicturePixel(int x, int y) {
  DisplayContext& display = Display();
  // Off-picture or without a renderer the result is 0; inside it always carries alpha 255, so 0
  // marks a miss.
  if (!display.renderer || x < 0 || y < 0 || x >= display.width || y >= display.height) {
    return 0;
  }
  FlushDrawing();
  std::uint32_t pixel = 0;
  const SDL_Rect rect{x, y, 1, 1};
  SDL_SetRenderTarget(display.renderer, display.picture);
  SDL_RenderReadPixels(display.renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  return pixel | 0xff000000u;
}

void PushKeyEvent(int vk, bool down, bool repeat) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = DisplayWindowId();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  // The keysym comes from the same virtual-key mapping the input queries use.
  event.key.keysym = KeysymOfVirtualKey(vk);
  Push(event);
}

// Split into events of whole characters, as many as the event's text field holds.
void PushTextEvent(const std::string& utf8) {
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = start;
    for (;;) {
      std::size_t next = end + 1;
      while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xc0) == 0x80) ++next;
      // A chunk stays below the field size, leaving room for the terminating zero. With a 32-byte
      // field, 40 ASCII bytes go as 31 and 9.
      if (next - start >= SDL_TEXTINPUTEVENT_TEXT_SIZE) break;
      end = next;
      if (end >= utf8.size()) break;
    }
    if (end == start) end = start + 1;  // a malformed run longer than the field
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = DisplayWindowId();
    // The rest of the field stays zero from the zero-initialised event, so the text is terminated.
    std::memcpy(event.text.text, utf8.data() + start, end - start);
    Push(event);
    start = end;
  }
}

void PushMouseMotion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = DisplayWindowId();
  event.motion.x = x;
  event.motion.y = y;
  // The motion is relative to the previous pushed motion, not the real pointer; the first push is
  // relative to 0,0.
  event.motion.xrel = x - pushed_x;
  event.motion.yrel = y - pushed_y;
  pushed_x = x;
  pushed_y = y;
  Push(event);
}

void PushMouseButton(int button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = DisplayWindowId();
  event.button.button = SdlButtonOf(button);
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Every pushed press is a single click.
  event.button.clicks = 1;
  event.button.x = pushed_x;
  event.button.y = pushed_y;
  Push(event);
}

void PushCloseRequest() {
  // Closing goes through a window event, the way the window's own close button reports it.
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
}

void PushFocusEvent(bool gained) {
  PushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}
