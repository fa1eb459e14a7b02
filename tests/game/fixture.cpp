/*
 * Boots the real program once on the headless framework inside a temporary folder, with program
 * exit turned into a thrown ProgramEnded; RunFrames then drives a game loop through a present hook
 * that numbers each present, and ResetGameState restarts the game state between tests.
 */
#include "tests/game/fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "framework/app.h"
#include "framework/testing.h"
#include "game/objects.h"
#include "game/playgame.h"
#include "game/startup.h"
#include "tests/support/folders.h"

namespace {
std::string folder;
}

void BootGame() {
  // Function-local flag, so every call after the first returns at once.
  static bool booted = false;
  if (booted) return;
  booted = true;
  folder = MakeTempFolder("test");
  if (chdir(folder.c_str()) != 0) throw std::runtime_error("cannot enter temporary folder");
  UseHeadless(HeadlessOptions{});
  SetEndProgramHandler([](int code) { throw ProgramEnded{code}; });
  InitRuntimeCore();
  startupsteps();
}

const std::string& TestFolder() {
  return folder;
}

int RunFrames(const std::function<void()>& body, const std::function<void(int n, int sync)>& hook) {
  int presents = 0;
  // The hook refers to this call's locals: take it away however the body is left.
  struct HookGuard {
    ~HookGuard() { SetPresentHook(nullptr); }
  } guard;
  // The lambda captures presents and hook by reference; the guard clears it before they leave
  // scope.
  SetPresentHook([&](int sync) { hook(++presents, sync); });
  try {
    body();
  } catch (const StopLoop&) {
  }
  return presents;
}

void ResetGameState() {
  endgame();
  startgame();
  // Emptied after startgame, so these lists start empty.
  Clear(waves);
  Clear(bursts);
}
