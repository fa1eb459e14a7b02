#pragma once
// Bringing SDL up and down, and ending the process (framework-private).

// Brings up SDL's event and timer subsystems once, with the dummy drivers when headless,
// and arranges for everything to be shut down at exit.
void EnsureSdlCore();

// Ends the program with `code` through the end-program handler when one is set.
[[noreturn]] void ExitWithCode(int code);

// The options UseHeadless chose (defaults when the program runs for real).
struct HeadlessOptions;
const HeadlessOptions* ActiveHeadlessOptions();
