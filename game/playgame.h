#pragma once
// One game: its start state, the frame loop of 26 steps, pause, music restart, the loss
// and win tests and the clean-up.

void playgame();
// A press of P pauses until the next press: the music holds, the frame counter stands
// still, and keys and clicks made meanwhile are forgotten.
void checkpause();
// Every due wave turns its spawns into enemies above the field and leaves `waves`.
void spawnwaves();
// Starts the in-game music again from its start when it has ended.
void restartmusic();
