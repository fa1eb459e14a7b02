// The game's byte strings.

#include "framework/strings.h"

#include <algorithm>

String StringFromInt(int n) {
  return std::to_string(n);
}

// Only the low 8 bits count: 0x1E9 gives the character 0xE9.
String StringFromCharCode(int c) {
  return String(1, static_cast<char>(c & 0xFF));
}

String ConcatStrings(const String& a, const String& b) {
  return a + b;
}

String LeftOf(const String& s, int n) {
  if (n <= 0) return String();
  return s.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), s.size()));
}

String RightOf(const String& s, int n) {
  if (n <= 0) return String();
  // n past the length is clamped, so the whole string comes back.
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n), s.size());
  return s.substr(s.size() - count);
}

// start is 1-based, and anything below 1 counts as 1. For example, "abcabc", "c", 4 searches from
// index 3, finds 5 and returns 6. A start beyond length + 1 returns 0.
int FindInString(const String& s, const String& sub, int start) {
  const std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start - 1);
  if (from > s.size()) return 0;
  const std::size_t at = s.find(sub, from);
  return at == String::npos ? 0 : static_cast<int>(at) + 1;
}

String UpperCaseAscii(const String& s) {
  String out = s;
  for (char& c : out) {
    // Bytes from 0x80 upward, such as 0xE9, fall outside 'a'..'z' and stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}
