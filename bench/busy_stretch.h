#pragma once
// The busiest stretch of a game, for bench_frames and bench_window: a bot that weaves,
// sweeps its aim and holds fire, the schedule jumped to a late frame, and the ship's heat
// kept at 0 so that it never stops firing. From frame 38000 it takes the busiest 3000
// frames of a whole game this bot plays from frame 1: 47 shots and their glows a frame on
// average, up to 125 at once.

#include "framework/input.h"
#include "framework/testing.h"
#include "game/gamestate.h"
#include "game/objects.h"

constexpr int kBusiestStretch = 38000;

// In the game's first frame: the schedule jumped to `start`, fire held.
inline void SkipToBusyStretch(int start) {
  frame = start - 1;
  for (const Ref<wave>& w : *waves) {
    if (w->time < start) Remove(waves, w);
  }
  PushMouseButton(1, true);
}

// Every frame of the stretch, the `n`th: the heat taken off, then the bot's keys and aim.
inline void SteerThroughBusyStretch(int n) {
  playerheat = 0;
  const int phase = n % 240;
  if (phase == 0) PushKeyEvent(65, true);
  if (phase == 60) PushKeyEvent(65, false);
  if (phase == 120) PushKeyEvent(68, true);
  if (phase == 180) PushKeyEvent(68, false);
  PushMouseMotion(300 + (n * 7) % 420, 100 + (n * 3) % 200);
}
