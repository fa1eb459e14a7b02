// Polled keyboard and mouse, driven by real SDL events through the window's queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/input/events.h"
#include "framework/testing.h"
#include "tests/framework/headless_display.h"

namespace {

// Each test opens the headless display in SetUp before pushing any events.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenHeadlessDisplay(); }
};

// One full press: a key-down followed by a key-up.
void Tap(int vk) {
  PushKeyEvent(vk, true);
  PushKeyEvent(vk, false);
}

// NextTypedChar returns 0 when the queue is empty, which ends the loop. A typed code of 0
// therefore cannot be told apart from an empty queue.
std::vector<int> DrainTyped() {
  std::vector<int> codes;
  while (const int c = NextTypedChar()) codes.push_back(c);
  return codes;
}

// Three downs and two ups give a hit count of 3, and the third down leaves the key held.
TEST_F(InputTest, PressesAreCountedUntilAsked) {
  Tap(65);
  Tap(65);
  PushKeyEvent(65, true);
  EXPECT_EQ(IsKeyDown(65), 1);
  EXPECT_EQ(KeyHitCount(65), 3);
  EXPECT_EQ(KeyHitCount(65), 0) << "asking clears the count";
  EXPECT_EQ(IsKeyDown(65), 1) << "but not the held state";
  PushKeyEvent(65, false);
  EXPECT_EQ(IsKeyDown(65), 0);
  EXPECT_EQ(KeyHitCount(66), 0);
}

// The third argument of PushKeyEvent marks an event as an auto-repeat.
TEST_F(InputTest, AutoRepeatAddsNoPress) {
  PushKeyEvent(32, true);
  for (int i = 0; i < 5; ++i) PushKeyEvent(32, true, true);
  EXPECT_EQ(KeyHitCount(32), 1);
  EXPECT_EQ(IsKeyDown(32), 1);
  // A second down without an up between is no new press either.
  PushKeyEvent(32, true);
  EXPECT_EQ(KeyHitCount(32), 0);
}

// The codes are virtual-key codes: 16/17/18 for shift/control/alt, 37–40 for the arrows, 112 and
// 123 for F1 and F12, and 186–222 for punctuation. Letters use their uppercase ASCII codes and
// digits their ASCII digits.
TEST_F(InputTest, KeysArriveUnderTheirVirtualKeyCodes) {
  std::vector<int> codes = {32,  27,  13,  8,   9,   37,  38,  39,  40,  16,  17,  18, 112,
                            123, 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222};
  for (int c = 'A'; c <= 'Z'; ++c) codes.push_back(c);
  for (int c = '0'; c <= '9'; ++c) codes.push_back(c);
  for (int vk : codes) {
    PushKeyEvent(vk, true);
    EXPECT_EQ(IsKeyDown(vk), 1) << "vk " << vk;
    EXPECT_EQ(KeyHitCount(vk), 1) << "vk " << vk;
    PushKeyEvent(vk, false);
    EXPECT_EQ(IsKeyDown(vk), 0) << "vk " << vk;
  }
}

TEST(KeyMapTest, SdlKeysMapToVirtualKeyCodes) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode sym;
    int vk;
  };
  // Letters map by their keycode, which is the symbol in the current layout. Keypad keys map by
  // their scancode. A key with no virtual code, such as the extra key beside left shift, maps to
  // 0.
  const Case cases[] = {
      {SDL_SCANCODE_A, SDLK_a, 65},
      {SDL_SCANCODE_Q, SDLK_a, 65},  // an AZERTY A: the meaning counts, as on the desktop
      {SDL_SCANCODE_Z, SDLK_z, 90},
      {SDL_SCANCODE_0, SDLK_0, 48},
      {SDL_SCANCODE_9, SDLK_9, 57},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
      {SDL_SCANCODE_KP_5, SDLK_KP_5, 101},
      {SDL_SCANCODE_KP_5, SDLK_5, 101},  // a keypad key keeps its own code
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
      {SDL_SCANCODE_P, SDLK_p, 80},
      {SDL_SCANCODE_F1, SDLK_F1, 112},
      {SDL_SCANCODE_F12, SDLK_F12, 123},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, 37},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, kVkRightShift},
      {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 186},
      {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 222},
      {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 192},
      {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyOf(c.scancode, c.sym), c.vk) << SDL_GetScancodeName(c.scancode);
  }
}

// Generic shift (16) stays down while either side is held. Its hit count is only 1, because the
// right shift went down while shift was already held.
TEST_F(InputTest, ShiftIsHeldWhileEitherShiftKeyIs) {
  PushKeyEvent(kVkLeftShift, true);
  PushKeyEvent(kVkRightShift, true);
  PushKeyEvent(kVkLeftShift, false);
  EXPECT_EQ(IsKeyDown(16), 1);
  EXPECT_EQ(IsKeyDown(kVkLeftShift), 0);
  PushKeyEvent(kVkRightShift, false);
  EXPECT_EQ(IsKeyDown(16), 0);
  EXPECT_EQ(KeyHitCount(16), 1);
}

// Characters from successive text events join one queue in arrival order.
TEST_F(InputTest, TypedCharactersQueueInOrder) {
  PushTextEvent("aB3");
  PushTextEvent("-");
  EXPECT_EQ(DrainTyped(), (std::vector<int>{'a', 'B', '3', '-'}));
  EXPECT_EQ(NextTypedChar(), 0);
}

TEST_F(InputTest, TextKeepsOnlyCodesThatFitAByte) {
  // "é" is 233; the euro sign and the emoji have no byte and are dropped.
  PushTextEvent("x\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80y\xc3\xbf");
  // The text is decoded as UTF-8. é (233) and ÿ (255) are kept, while code points above 255 are
  // skipped.
  EXPECT_EQ(DrainTyped(), (std::vector<int>{'x', 233, 'y', 255}));
  // A lead byte followed by a non-continuation byte is dropped alone, so '(' still arrives.
  PushTextEvent("\xc3(z");  // a broken sequence drops only itself
  EXPECT_EQ(DrainTyped(), (std::vector<int>{'(', 'z'}));
}

// 300 characters are typed. The first 256 are kept and the overflow is dropped, not the oldest
// ones.
TEST_F(InputTest, TheQueueHolds256Characters) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
  PushTextEvent(text);
  const std::vector<int> typed = DrainTyped();
  ASSERT_EQ(typed.size(), 256u);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(typed[i], 'a' + i % 26) << i;
}

// Enter, backspace and tab add their codes to the typed queue from key events. Tab's repeat adds a
// second 9 even though repeats add no hit. Letters add nothing from their key events.
TEST_F(InputTest, EnterBackspaceAndTabTypeTheirCodes) {
  Tap(13);
  Tap(8);
  PushKeyEvent(9, true);
  PushKeyEvent(9, true, true);  // held: the desktop repeats the character
  PushKeyEvent(9, false);
  Tap(65);  // a letter types through text input, not its key
  EXPECT_EQ(DrainTyped(), (std::vector<int>{13, 8, 9, 9}));
}

TEST_F(InputTest, ResetKeysForgetsHeldKeysPressesAndTyping) {
  PushKeyEvent(87, true);
  Tap(68);
  PushTextEvent("abc");
  EXPECT_EQ(IsKeyDown(87), 1);
  ResetKeys();
  EXPECT_EQ(IsKeyDown(87), 0);
  EXPECT_EQ(KeyHitCount(87), 0);
  EXPECT_EQ(KeyHitCount(68), 0);
  EXPECT_EQ(NextTypedChar(), 0);
}

// Hits are counted per button: button 1 went down twice.
TEST_F(InputTest, TheMouseReportsPositionButtonsAndPresses) {
  PushMouseMotion(300, 400);
  EXPECT_EQ(MousePosX(), 300);
  EXPECT_EQ(MousePosY(), 400);
  PushMouseButton(1, true);
  PushMouseButton(1, false);
  PushMouseButton(1, true);
  PushMouseButton(2, true);
  PushMouseButton(3, true);
  EXPECT_EQ(IsMouseDown(1), 1);
  EXPECT_EQ(IsMouseDown(2), 1);
  EXPECT_EQ(IsMouseDown(3), 1);
  EXPECT_EQ(MouseHitCount(1), 2);
  EXPECT_EQ(MouseHitCount(1), 0);
  EXPECT_EQ(MouseHitCount(2), 1);
  PushMouseButton(2, false);
  EXPECT_EQ(IsMouseDown(2), 0);
  EXPECT_EQ(MousePosX(), 300) << "buttons report where the pointer is";
  // Button numbers outside 1–3 report 0.
  EXPECT_EQ(IsMouseDown(0), 0);
  EXPECT_EQ(MouseHitCount(4), 0);
}

TEST_F(InputTest, ResetMouseKeepsThePosition) {
  PushMouseMotion(12, 34);
  PushMouseButton(1, true);
  PushMouseButton(2, true);
  ResetMouse();
  EXPECT_EQ(IsMouseDown(1), 0);
  EXPECT_EQ(MouseHitCount(1), 0);
  EXPECT_EQ(MouseHitCount(2), 0);
  EXPECT_EQ(MousePosX(), 12);
  EXPECT_EQ(MousePosY(), 34);
}

// Losing focus and gaining focus both clear held keys, hits, typed text and mouse buttons, but
// keep the pointer position.
TEST_F(InputTest, LosingOrGainingFocusResetsKeysAndMouse) {
  for (bool gained : {false, true}) {
    PushMouseMotion(50, 60);
    PushKeyEvent(65, true);
    PushTextEvent("q");
    PushMouseButton(1, true);
    PushFocusEvent(gained);
    EXPECT_EQ(IsKeyDown(65), 0) << gained;
    EXPECT_EQ(KeyHitCount(65), 0) << gained;
    EXPECT_EQ(NextTypedChar(), 0) << gained;
    EXPECT_EQ(IsMouseDown(1), 0) << gained;
    EXPECT_EQ(MouseHitCount(1), 0) << gained;
    EXPECT_EQ(MousePosX(), 50) << gained;
    // Events after the focus change count again.
    PushKeyEvent(65, false);
    Tap(65);
    EXPECT_EQ(KeyHitCount(65), 1) << gained;
  }
}

// CloseRequested reports a pending request once and then clears it.
TEST_F(InputTest, ACloseRequestIsReportedOnce) {
  EXPECT_EQ(CloseRequested(), 0);
  PushCloseRequest();
  EXPECT_EQ(CloseRequested(), 1);
  EXPECT_EQ(CloseRequested(), 0);
  // Taken in by another query first, the request still waits for CloseRequested.
  PushCloseRequest();
  // IsKeyDown and PresentFrame also read queued events, so they take in the request. It is held
  // until CloseRequested is called.
  EXPECT_EQ(IsKeyDown(27), 0);
  PresentFrame(-1);
  EXPECT_EQ(CloseRequested(), 1);
  EXPECT_EQ(CloseRequested(), 0);
  // A system quit request counts the same way.
  SDL_Event quit{};
  // An SDL_QUIT pushed directly into SDL's queue is counted as a close request too.
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(CloseRequested(), 1);
  EXPECT_EQ(CloseRequested(), 0);
}

}  // namespace
