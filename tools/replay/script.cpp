/*
 * Turns a replay script's text into a list of timed input events and later hands each one to the
 * framework as a pushed event. ParseReplayScript skips blank and '#' lines, parses each remaining
 * line with ParseLine, and stops at the first error, naming its line number. Present counts may
 * repeat but never fall.
 */
#include "tools/replay/script.h"

#include <cstdlib>
#include <sstream>

#include "framework/testing.h"

namespace {

// The whole word must be the number: one with a NUL byte in it is none.
bool ParseNumber(const std::string& word, long lo, long hi, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  // strtol stops at any non-digit or NUL, so end must reach word.size(). '12x' fails, and an
  // overflowing value fails the hi bound.
  if (end != word.c_str() + word.size() || value < lo || value > hi) return false;
  out = value;
  return true;
}

bool ParseUpDown(const std::string& word, bool& down) {
  if (word == "down")
    down = true;
  else if (word == "up")
    down = false;
  else
    return false;
  return true;
}

// A word of the script as an error message quotes it: its first 40 characters.
std::string Quoted(const std::string& word) {
  constexpr std::size_t kMost = 40;
  std::string quoted = "'";
  quoted += word.substr(0, kMost);
  // A 50-character word is shown as its first 40 characters followed by "...".
  quoted += word.size() > kMost ? "...'" : "'";
  return quoted;
}

// One event line (comments and blank lines already skipped).
bool ParseLine(const std::string& line, ReplayEvent& event, std::string& why) {
  std::istringstream in(line);
  std::string count, word;
  in >> count >> word;
  long n = 0;
  if (!ParseNumber(count, 0, 1L << 40, n)) return why = "expected a present count", false;
  event.after_presents = n;
  std::string a, b, c, extra;
  long value = 0;
  if (word == "key" || word == "button") {
    in >> a >> b;
    const bool key = word == "key";
    if (!ParseNumber(a, key ? 0 : 1, key ? 255 : 3, value))
      return why = key ? "key code must be 0..255" : "button must be 1..3", false;
    if (!ParseUpDown(b, event.down)) return why = "expected down or up", false;
    event.kind = key ? ReplayEvent::Kind::Key : ReplayEvent::Kind::Button;
    event.code = static_cast<int>(value);
  } else if (word == "mouse") {
    in >> a >> b;
    long x = 0, y = 0;
    if (!ParseNumber(a, -100000, 100000, x) || !ParseNumber(b, -100000, 100000, y))
      return why = "expected mouse X Y", false;
    event.kind = ReplayEvent::Kind::Mouse;
    event.x = static_cast<int>(x);
    event.y = static_cast<int>(y);
  } else if (word == "text") {
    // The rest of the line after the one blank that follows the word.
    const std::size_t at = line.find("text");
    std::string rest = line.substr(at + 4);
    if (rest.empty() || rest[0] != ' ' || rest.size() < 2)
      return why = "text needs characters", false;
    event.kind = ReplayEvent::Kind::Text;
    event.text = rest.substr(1);
    // Returns early to skip the trailing-word check, since the text owns the rest of the line.
    return true;
  } else if (word == "close") {
    event.kind = ReplayEvent::Kind::Close;
  } else if (word == "end") {
    event.kind = ReplayEvent::Kind::End;
  } else {
    return why = "unknown event " + Quoted(word), false;
  }
  // Any word left over, such as a third number after mouse, makes the line an error.
  if (in >> extra) return why = "unexpected " + Quoted(extra), false;
  return true;
}

}  // namespace

bool ParseReplayScript(const std::string& text, ReplayScript& script, std::string& error) {
  // Reset first, so a failed parse leaves only the events before the bad line.
  script = ReplayScript{};
  std::istringstream in(text);
  std::string line;
  long number = 0;
  long previous = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    ReplayEvent event;
    std::string why;
    if (!ParseLine(line.substr(first), event, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    if (event.after_presents < previous) {
      error = "line " + std::to_string(number) + ": present counts must not decrease";
      return false;
    }
    previous = event.after_presents;
    // last_present follows each event until the first end line and then stays put; events at 3, 5
    // (end) and 9 leave it at 5 with has_end set.
    if (!script.has_end) script.last_present = event.after_presents;
    if (event.kind == ReplayEvent::Kind::End) script.has_end = true;
    script.events.push_back(event);
  }
  return true;
}

void DeliverReplayEvent(const ReplayEvent& e) {
  switch (e.kind) {
    case ReplayEvent::Kind::Key:
      PushKeyEvent(e.code, e.down);
      break;
    case ReplayEvent::Kind::Mouse:
      PushMouseMotion(e.x, e.y);
      break;
    case ReplayEvent::Kind::Button:
      PushMouseButton(e.code, e.down);
      break;
    case ReplayEvent::Kind::Text:
      PushTextEvent(e.text);
      break;
    case ReplayEvent::Kind::Close:
      PushCloseRequest();
      break;
    case ReplayEvent::Kind::End:
      // End carries no input; its effect lies in has_end and last_present, set while parsing.
      break;
  }
}
