#pragma once

#include <string>

// Composes, renders and encodes the two music tracks into `dir`: intro.ogg (title screen) and
// "boss battle.ogg" (in game). Each file is decoded again afterwards and must give back its
// exact frame count; throws when it does not, or on an I/O failure.
void WriteMusic(const std::string& dir);
