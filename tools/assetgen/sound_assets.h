#pragma once

#include <string>

// Synthesises the four sound effects and writes them into `dir` as shot.wav, shot2.wav,
// explode.wav and hit.wav (16-bit mono 44,100 Hz WAV). Throws on an I/O failure.
void WriteSounds(const std::string& dir);
