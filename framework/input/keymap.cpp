// Windows virtual-key codes for SDL keys, and keys for virtual-key codes.

#include "input/events.h"

namespace {

// One entry of the table matched by what a key means: an SDL key symbol and the code it yields.
struct SymCode {
  SDL_Keycode sym;
  int vk;
};

// Keys whose code follows their meaning (VK_OEM_* for punctuation).
constexpr SymCode kSymCodes[] = {
    {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187},       {SDLK_COMMA, 188},     {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},    {SDLK_SLASH, 191},        {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},     {SDLK_SPACE, 32},
    {SDLK_ESCAPE, 27},     {SDLK_RETURN, 13},        {SDLK_BACKSPACE, 8},   {SDLK_TAB, 9},
};

// One entry of the table matched by where a key sits: an SDL scancode and the code it yields.
struct ScanCode {
  SDL_Scancode scancode;
  int vk;
};

// Keys whose code follows their position.
constexpr ScanCode kScanCodes[] = {
    {SDL_SCANCODE_RETURN, 13},
    {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_SPACE, 32},
    {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},
    {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},
    {SDL_SCANCODE_INSERT, 45},
    {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_LGUI, 91},
    {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
    {SDL_SCANCODE_LSHIFT, kVkLeftShift},
    {SDL_SCANCODE_RSHIFT, kVkRightShift},
    {SDL_SCANCODE_LCTRL, kVkLeftControl},
    {SDL_SCANCODE_RCTRL, kVkRightControl},
    {SDL_SCANCODE_LALT, kVkLeftAlt},
    {SDL_SCANCODE_RALT, kVkRightAlt},
    {SDL_SCANCODE_KP_MULTIPLY, 106},
    {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},
    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},
    {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},
    {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},
    {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},
};

// Letters give their capital ('a' yields 'A'), digits give their own character, and the rest are
// looked up in kSymCodes; 0 means the symbol has no code here, which VirtualKeyOf takes as a cue
// to fall back on the scancode.
int CodeOfSym(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
  for (const SymCode& entry : kSymCodes) {
    if (entry.sym == sym) return entry.vk;
  }
  return 0;
}

int CodeOfScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  // SDL numbers the digit row 1 to 9 and then 0, so 0 is handled on its own.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return '0';
  // F3, for example, is two past F1 and yields 114.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 124 + (sc - SDL_SCANCODE_F13);
  // Keypad digits: KP_5 yields 101, KP_0 yields 96.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
  if (sc == SDL_SCANCODE_KP_0) return 96;
  for (const ScanCode& entry : kScanCodes) {
    if (entry.scancode == sc) return entry.vk;
  }
  return 0;
}

// The US-layout meaning of a key, for events made up from a virtual-key code.
SDL_Keycode UsSymOf(SDL_Scancode scancode, int vk) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return SDLK_a + (scancode - SDL_SCANCODE_A);
  }
  // The digit row's range from 1 through 0 covers all ten keys; the result equals vk.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return '0' + (vk - '0');
  // The first kSymCodes entry with this code wins.
  for (const SymCode& entry : kSymCodes) {
    if (entry.vk == vk) return entry.sym;
  }
  // Anything else keeps the symbol SDL derives from the scancode itself.
  return SDL_SCANCODE_TO_KEYCODE(scancode);
}

}  // namespace

int VirtualKeyOf(SDL_Scancode scancode, SDL_Keycode sym) {
  // The keypad keeps its own codes whatever its keys mean.
  const bool keypad = scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
  // Elsewhere the symbol wins, so a key follows the active layout; a 0 from CodeOfSym falls
  // through to the key's position.
  if (!keypad) {
    if (const int vk = CodeOfSym(sym)) return vk;
  }
  return CodeOfScancode(scancode);
}

SDL_Keysym KeysymOfVirtualKey(int vk) {
  // The side-neutral modifier codes become their left-hand key, since only sided keys have
  // scancodes in kScanCodes.
  if (vk == kVkShift) vk = kVkLeftShift;
  if (vk == kVkControl) vk = kVkLeftControl;
  if (vk == kVkAlt) vk = kVkLeftAlt;
  SDL_Keysym keysym{};
  keysym.scancode = SDL_SCANCODE_UNKNOWN;
  // Scancodes are tried in ascending order and the first match wins, so code 13 yields RETURN
  // rather than KP_ENTER. A code no scancode yields leaves the scancode UNKNOWN and the symbol 0.
  for (int sc = SDL_SCANCODE_A; sc < SDL_NUM_SCANCODES; ++sc) {
    const auto scancode = static_cast<SDL_Scancode>(sc);
    if (CodeOfScancode(scancode) == vk) {
      keysym.scancode = scancode;
      keysym.sym = UsSymOf(scancode, vk);
      return keysym;
    }
  }
  return keysym;
}
