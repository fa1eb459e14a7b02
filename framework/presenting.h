#pragma once
// Frame pacing (framework-private).

// Starts the software schedule afresh at the current time, for a display of `hertz`.
void StartFramePacing(int hertz);
