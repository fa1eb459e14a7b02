#pragma once
// Delivers the soak bot's input as real events and writes each one down as a line of a
// replay script, so that the same games can be played again by brivanta-replay.

#include <string>

#include "tests/soak/bot_policy.h"

class InputRecorder {
 public:
  // Every event is tagged with the number of presents completed before it is delivered.
  void SetPresent(long present) { present_ = present; }

  void Key(int vk, bool down);
  void Tap(int vk);  // down and up before the next frame: one press
  void Button(int button, bool down);
  void Mouse(int x, int y);
  void Text(const std::string& chars);
  void Close();
  // Brings the held keys, buttons and the pointer to what the intent asks for.
  void Apply(const BotIntent& intent);
  // Lets go of everything held.
  void ReleaseAll();

  // The script so far, ending with an end line after the given present.
  std::string Script(long last_present) const;

 private:
  void Line(const std::string& event);

  long present_ = 0;
  std::string script_;
  bool keys_[256] = {};
  bool buttons_[4] = {};
  int mouse_x_ = -1, mouse_y_ = -1;
};
