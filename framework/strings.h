#pragma once
// The game's strings: sequences of character codes 0 to 255, one byte each, so that a
// name byte such as 0xE9 stays the character 233 from the file to the screen and back.

#include <string>

using String = std::string;

String StringFromInt(int n);
// The one-character string of code c (0 to 255; higher codes keep their low 8 bits).
String StringFromCharCode(int c);
String ConcatStrings(const String& a, const String& b);
// The first or last min(n, length) characters.
String LeftOf(const String& s, int n);
String RightOf(const String& s, int n);
// The 1-based position of sub in s from position start, or 0.
int FindInString(const String& s, const String& sub, int start);
// a to z become A to Z; every other code is unchanged.
String UpperCaseAscii(const String& s);
