#pragma once
// Program start-up and the single way out of the program.

// Called once by the program's entry; never returns.
int gameentry();
// Every start-up step before the title loop: content, framework, lists, window, field,
// drawing defaults, high scores, sounds, images, kinds, shield.
void startupsteps();
// Ends the program when Escape is held or a close request is pending; otherwise 0.
int checkquit();
