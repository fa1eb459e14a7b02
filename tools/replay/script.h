#pragma once
// The replay script: one input event a line, each tagged with the number of presents
// completed before it is delivered.

#include <string>
#include <vector>

struct ReplayEvent {
  enum class Kind { Key, Mouse, Button, Text, Close, End };
  Kind kind = Kind::End;
  long after_presents = 0;  // delivered right after this present returns (0: before the first)
  int code = 0;             // virtual key or button
  bool down = false;
  int x = 0, y = 0;
  std::string text;
};

struct ReplayScript {
  std::vector<ReplayEvent> events;
  long last_present =
      0;  // the run stops after this present: the first end's, else the last event's
  bool has_end = false;
};

// Parses the script text; on a malformed line sets error to "line N: reason" and returns false.
bool ParseReplayScript(const std::string& text, ReplayScript& script, std::string& error);

// Hands the event to the framework as the real SDL event it stands for (an end is nothing).
void DeliverReplayEvent(const ReplayEvent& event);
