#pragma once
// The title screen: the outermost loop of the program.

#include "framework/strings.h"

// Never returns.
void titleloop();
// Row i of the high-score table as the title screen shows it: "00:  ---   52000".
String titlerow(int i);
