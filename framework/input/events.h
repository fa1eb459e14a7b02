#pragma once
// Private to the framework: the window's events taken in by the input facility, and the
// Windows virtual-key codes of SDL keys.

#include <SDL.h>

// Takes in the window's pending events (every input query starts with this).
void PumpEvents();
// True once after a close request arrived (consumes it).
bool TakeCloseRequest();

constexpr int kVkShift = 16, kVkControl = 17, kVkAlt = 18;
constexpr int kVkLeftShift = 160, kVkRightShift = 161;
constexpr int kVkLeftControl = 162, kVkRightControl = 163;
constexpr int kVkLeftAlt = 164, kVkRightAlt = 165;

// The virtual-key code of a key (0 when it has none). Letters, digits and punctuation
// follow the key's meaning in the active layout; other keys their position.
int VirtualKeyOf(SDL_Scancode scancode, SDL_Keycode sym);

// A key that yields `vk` on a US layout (scancode SDL_SCANCODE_UNKNOWN when none does).
SDL_Keysym KeysymOfVirtualKey(int vk);
