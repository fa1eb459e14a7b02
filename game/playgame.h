#pragma once
// One game: its start state, the frame loop of 26 steps, pause, music restart, the loss
// and win tests and the clean-up.

void playgame();
// Step 1: a press of P pauses until the next press; the frame counter stands still.
void checkpause();
// Step 14: every due wave turns its spawns into enemies and leaves `waves`.
void spawnwaves();
// Step 5: starts the in-game music again when it has ended.
void restartmusic();
