#pragma once
// One game: its start state, the frame loop of 26 steps, pause, music restart, the loss
// and win tests and the clean-up.

void playgame();
// The state every game starts from, with the schedule queued afresh.
void startgame();
// A game lost or won: the lists it fills are emptied but for the bursts, which outlast it,
// and the keys it saw are forgotten.
void endgame();
// Every due wave turns its spawns into enemies above the field and leaves `waves`.
void spawnwaves();
