#pragma once
// Name entry after a game whose score qualifies for the table.

#include "framework/strings.h"

void entername(int score);
// Draws text with its horizontal middle at x and its top at y.
void centretext(const String& text, int x, int y);
