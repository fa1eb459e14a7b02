// Polled keyboard and mouse, fed by the window's events, which every query takes in first;
// and, for tests and tools, real SDL events pushed into the window's queue.

#include "framework/input.h"

#include <array>
#include <cstring>
#include <deque>

#include "app/runtime.h"
#include "framework/testing.h"
#include "graphics/display_context.h"
#include "input/events.h"

namespace {

// Keys are indexed by virtual-key code; code 0 and codes of 256 or more are ignored.
constexpr int kKeyCount = 256;
constexpr std::size_t kTypedQueueLength = 256;
// Index 0 is unused, so button numbers index the arrays directly.
constexpr int kButtonCount = 4;  // 1 left, 2 right, 3 middle

// Besides the held flags, the state keeps a count of presses per key or button that each hit-count
// query reads and zeroes, plus the typed-character queue.
struct InputState {
  std::array<bool, kKeyCount> key_down{};
  std::array<int, kKeyCount> key_hits{};
  std::deque<int> typed;
  std::array<bool, kButtonCount> button_down{};
  std::array<int, kButtonCount> button_hits{};
  int mouse_x = 0;
  int mouse_y = 0;
  bool close_requested = false;
};

InputState input;

void SetKey(int vk, bool down, bool repeat) {
  if (vk <= 0 || vk >= kKeyCount) return;
  // A press counts only on a change from up to down and never on auto-repeat, so holding a key
  // through ten repeats counts once.
  if (down && !input.key_down[vk] && !repeat) ++input.key_hits[vk];
  input.key_down[vk] = down;
}

// Shift, Ctrl and Alt are held while either of their two keys is.
void SetModifierPair(int generic, int left, int right, bool repeat) {
  // Runs after SetKey has stored the side key, so releasing left Shift while right Shift is held
  // keeps Shift down.
  const bool down = input.key_down[left] || input.key_down[right];
  if (down != input.key_down[generic]) SetKey(generic, down, repeat);
}

void Type(int code) {
  // Once 256 characters wait, further ones are dropped until the queue is read.
  if (code < 1 || code > 255 || input.typed.size() >= kTypedQueueLength) return;
  input.typed.push_back(code);
}

// Enter, Backspace and Tab type their control codes, auto-repeat included, as keyboard
// character input does on the desktop.
void TypeControlKey(int vk) {
  // Unlike presses, these are typed on auto-repeat events too, since `repeat` is not checked.
  if (vk == 13 || vk == 8 || vk == 9) Type(vk);
}

void OnKey(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  const bool repeat = key.repeat != 0;
  const int vk = VirtualKeyOf(key.keysym.scancode, key.keysym.sym);
  SetKey(vk, down, repeat);
  SetModifierPair(kVkShift, kVkLeftShift, kVkRightShift, repeat);
  SetModifierPair(kVkControl, kVkLeftControl, kVkRightControl, repeat);
  SetModifierPair(kVkAlt, kVkLeftAlt, kVkRightAlt, repeat);
  if (down) TypeControlKey(vk);
}

// Code points from UTF-8; a character beyond 255 has no byte to live in and is dropped,
// as are malformed sequences.
void OnText(const char* utf8) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    unsigned code = *p;
    // The lead byte gives the number of continuation bytes. A stray continuation byte, or a lead
    // byte of 0xF8 or above, gives -1 and is skipped on its own.
    int extra = code < 0x80         ? 0
                : (code >> 5) == 6  ? 1
                : (code >> 4) == 14 ? 2
                : (code >> 3) == 30 ? 3
                                    : -1;
    ++p;
    if (extra < 0) continue;
    // Keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for two, three or four bytes.
    // For example, C3 A9 gives (3 << 6) | 0x29 = 233.
    code &= extra == 0 ? 0x7f : (0x3f >> extra);
    bool valid = true;
    for (int i = 0; i < extra; ++i) {
      // A bad byte is not consumed, so it is read again as a possible lead byte. The terminating
      // NUL also fails this test, so a sequence cut short at the end stops there.
      if ((*p & 0xc0) != 0x80) {
        valid = false;
        break;
      }
      code = (code << 6) | (*p++ & 0x3f);
    }
    if (valid) Type(static_cast<int>(code));
  }
}

// SDL's button for each of ours, 1 left, 2 right, 3 middle.
constexpr Uint8 kSdlButtons[kButtonCount] = {0, SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT,
                                             SDL_BUTTON_MIDDLE};

// SDL buttons with no number of ours, such as the side buttons, give 0.
int ButtonOf(Uint8 sdl_button) {
  for (int b = 1; b < kButtonCount; ++b) {
    if (kSdlButtons[b] == sdl_button) return b;
  }
  return 0;
}

void OnButton(const SDL_MouseButtonEvent& button) {
  // The position is taken even from buttons that are otherwise ignored.
  input.mouse_x = button.x;
  input.mouse_y = button.y;
  const int b = ButtonOf(button.button);
  if (!b) return;
  const bool down = button.type == SDL_MOUSEBUTTONDOWN;
  if (down && !input.button_down[b]) ++input.button_hits[b];
  input.button_down[b] = down;
}

void ClearKeys() {
  input.key_down.fill(false);
  input.key_hits.fill(0);
  input.typed.clear();
}

void ClearMouse() {
  input.button_down.fill(false);
  input.button_hits.fill(0);
}

void OnWindow(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      input.close_requested = true;
      break;
    // Both focus changes forget held keys and buttons, so a key released while another window had
    // focus does not stay down. Pending presses and typed characters go too; the pointer position
    // stays.
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      ClearKeys();
      ClearMouse();
      break;
    default:
      break;
  }
}

void OnEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key);
      break;
    case SDL_TEXTINPUT:
      OnText(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      input.mouse_x = event.motion.x;
      input.mouse_y = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnButton(event.button);
      break;
    case SDL_WINDOWEVENT:
      OnWindow(event.window);
      break;
    case SDL_QUIT:
      input.close_requested = true;
      break;
    default:
      break;
  }
}

bool ValidKey(int key) {
  return key > 0 && key < kKeyCount;
}
bool ValidButton(int button) {
  return button > 0 && button < kButtonCount;
}

}  // namespace

void PumpEvents() {
  // Before SDL's events are set up nothing is polled, and queries return the state as it stands.
  if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) OnEvent(event);
}

bool TakeCloseRequest() {
  const bool requested = input.close_requested;
  input.close_requested = false;
  return requested;
}

int IsKeyDown(int key) {
  PumpEvents();
  return ValidKey(key) && input.key_down[key] ? 1 : 0;
}

// Reading the count zeroes it, so two calls in a row give the presses and then 0.
int KeyHitCount(int key) {
  PumpEvents();
  if (!ValidKey(key)) return 0;
  const int hits = input.key_hits[key];
  input.key_hits[key] = 0;
  return hits;
}

int NextTypedChar() {
  PumpEvents();
  if (input.typed.empty()) return 0;
  const int code = input.typed.front();
  input.typed.pop_front();
  return code;
}

// The resets take in what is pending first: everything that happened up to now is forgotten.
void ResetKeys() {
  PumpEvents();
  ClearKeys();
}

int IsMouseDown(int button) {
  PumpEvents();
  return ValidButton(button) && input.button_down[button] ? 1 : 0;
}

int MouseHitCount(int button) {
  PumpEvents();
  if (!ValidButton(button)) return 0;
  const int hits = input.button_hits[button];
  input.button_hits[button] = 0;
  return hits;
}

void ResetMouse() {
  PumpEvents();
  ClearMouse();
}

int MousePosX() {
  PumpEvents();
  return input.mouse_x;
}

int MousePosY() {
  PumpEvents();
  return input.mouse_y;
}

// ---- Injected events ----

namespace {

// Pushed button events carry the position of the last pushed motion, as real ones carry
// the pointer's.
int pushed_x = 0, pushed_y = 0;

void Push(SDL_Event& event) {
  // SDL is set up first so that events can be pushed before the window opens. Each event is
  // stamped with the current tick count, as real events are.
  EnsureSdlCore();
  event.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&event);
}

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  // The window id is 0 while there is no window.
  event.window.windowID = DisplayWindowId();
  event.window.event = id;
  Push(event);
}

}  // namespace

void PushKeyEvent(int vk, bool down, bool repeat) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = DisplayWindowId();
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  // The key is the one a US layout would give; the receiving side maps it back with VirtualKeyOf.
  event.key.keysym = KeysymOfVirtualKey(vk);
  Push(event);
}

// Split into events of whole characters, as many as the event's text field holds.
void PushTextEvent(const std::string& utf8) {
  // The field's size includes the terminating NUL, and the event starts zeroed, so each event
  // carries at most size - 1 bytes. With a size of 32, a three-byte character that would reach
  // byte 32 starts the next event.
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = start;
    for (;;) {
      std::size_t next = end + 1;
      while (next < utf8.size() && (static_cast<unsigned char>(utf8[next]) & 0xc0) == 0x80) ++next;
      if (next - start >= SDL_TEXTINPUTEVENT_TEXT_SIZE) break;
      end = next;
      if (end >= utf8.size()) break;
    }
    // Without this, a run of continuation bytes longer than the field would never advance `start`.
    if (end == start) end = start + 1;  // a malformed run longer than the field
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = DisplayWindowId();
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
  // The relative motion is measured from the last pushed position, not from the real pointer.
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
  // A button outside 1..3 becomes SDL button 0, which ButtonOf maps to 0, so only its position is
  // taken in.
  event.button.button = button > 0 && button < kButtonCount ? kSdlButtons[button] : 0;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = pushed_x;
  event.button.y = pushed_y;
  Push(event);
}

void PushCloseRequest() {
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
}

void PushFocusEvent(bool gained) {
  PushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}
