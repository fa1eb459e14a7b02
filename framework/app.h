#pragma once
// The application: the program's entry (working folder included), bringing the framework
// up, and the end of the program.

// Makes the folder that holds the executable the working directory, then returns
// gameentry's result. The path comes from /proc/self/exe; an executable in / gives "/".
int RunProgram(int (*gameentry)());

// The runtime core, brought up by gameentry before start-up runs.
void InitRuntimeCore();
// Streams, audio, image and sound decoders, drawing drivers, input, fonts and timers.
// Start-up's second step; calling it again does nothing.
void InitFrameworkServices();

// Ends the program at once with exit code 0.
[[noreturn]] void EndProgram();
