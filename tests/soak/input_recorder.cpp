/*
 * Delivers each input as a real event and records it as a script line in one step. Key, Button and
 * Mouse remember the held keys, buttons and pointer position, so an unchanged state produces
 * neither an event nor a line, and Apply can be called every frame. Each line starts with the
 * present number last given to SetPresent. Script adds an end line to a copy of the text, so the
 * recording can carry on.
 */
#include "tests/soak/input_recorder.h"

#include "framework/app.h"
#include "framework/testing.h"

void InputRecorder::Line(const std::string& event) {
  script_ += std::to_string(present_) + " " + event + "\n";
}

void InputRecorder::Key(int vk, bool down) {
  if (keys_[vk] == down) return;
  keys_[vk] = down;
  PushKeyEvent(vk, down);
  Line("key " + std::to_string(vk) + (down ? " down" : " up"));
}

// Both lines carry the same present number, so the replay sees the press and the release before
// the same frame.
void InputRecorder::Tap(int vk) {
  Key(vk, true);
  Key(vk, false);
}

void InputRecorder::Button(int button, bool down) {
  if (buttons_[button] == down) return;
  buttons_[button] = down;
  PushMouseButton(button, down);
  Line("button " + std::to_string(button) + (down ? " down" : " up"));
}

void InputRecorder::Mouse(int x, int y) {
  if (x == mouse_x_ && y == mouse_y_) return;
  mouse_x_ = x;
  mouse_y_ = y;
  PushMouseMotion(x, y);
  Line("mouse " + std::to_string(x) + " " + std::to_string(y));
}

void InputRecorder::Text(const std::string& chars) {
  PushTextEvent(chars);
  Line("text " + chars);
}

void InputRecorder::Close() {
  PushCloseRequest();
  Line("close");
}

void InputRecorder::Apply(const BotIntent& intent) {
  Key(65, intent.left);
  Key(68, intent.right);
  Key(87, intent.up);
  Key(83, intent.down);
  Button(1, intent.fire);
  Button(2, intent.shield);
  Mouse(intent.mouse_x, intent.mouse_y);
}

void InputRecorder::ReleaseAll() {
  // Releasing every key code is cheap because Key skips the ones not held; button 0 is never
  // touched.
  for (int vk = 0; vk < 256; ++vk) Key(vk, false);
  for (int button = 1; button <= 3; ++button) Button(button, false);
}

std::string InputRecorder::Script(long last_present) const {
  return script_ + std::to_string(last_present) + " end\n";
}
