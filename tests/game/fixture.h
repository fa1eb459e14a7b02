#pragma once
// Test support: the real program's start-up on the headless framework, and the seams that
// let a test run the game's own loops for a few frames and stop them.

#include <functional>
#include <string>

// Thrown from EndProgram while a test runs.
struct ProgramEnded {
  int code;
};
// Thrown by a test's present hook to leave the game's loops.
struct StopLoop {};

// Runs every start-up step but the title loop, once per test binary, headless with
// drawing on, in a fresh temporary working folder. Later calls do nothing.
void BootGame();
// The temporary folder BootGame made the working directory.
const std::string& TestFolder();

// Calls hook(n, sync) after the n-th present (n counts from 1 for this call) until body
// returns or the hook throws StopLoop, which RunFrames swallows. Returns the presents made.
int RunFrames(const std::function<void()>& body, const std::function<void(int n, int sync)>& hook);

// Puts the game state as a new game's start leaves it, through the game's own end and
// start of a game, with every list emptied, `waves` and `bursts` too, and without running
// the frame loop.
void ResetGameState();
