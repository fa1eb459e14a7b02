/*
 * Hands gameentry to RunProgram; its result becomes the process exit status.
 */
#include "framework/app.h"
#include "game/startup.h"

int main() { return RunProgram(gameentry); }
