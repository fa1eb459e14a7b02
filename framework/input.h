#pragma once
// Polled keyboard and mouse. Every query first takes in the window's pending events.
// Keys are Windows virtual-key codes (letters as upper-case ASCII, digits as ASCII,
// Space 32, Escape 27, Enter 13, Backspace 8, Tab 9); buttons are 1 left, 2 right, 3 middle.

// The keys and buttons the game asks for.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyA = 65;
constexpr int kKeyD = 68;
constexpr int kKeyP = 80;
constexpr int kKeyS = 83;
constexpr int kKeyW = 87;
constexpr int kMouseLeft = 1;
constexpr int kMouseRight = 2;

int IsKeyDown(int key);
// Presses since this key's last such query or the last reset, then 0.
int KeyHitCount(int key);
// The next typed character code (1..255) from a queue of 256, or 0 when it is empty.
int NextTypedChar();
// Clears held keys, key presses and the typed-character queue.
void ResetKeys();

int IsMouseDown(int button);
int MouseHitCount(int button);
// Clears held buttons and button presses; the pointer position stays.
void ResetMouse();
int MousePosX();
int MousePosY();
