#pragma once
// Private to the framework: embedded content decoded ahead of its loading.
//
// Start-up registers the embedded files, then brings the framework up, opens the window and
// only then loads the sounds and images one by one. The Ogg Vorbis and PNG files registered
// by then are decoded on background threads from the moment the framework comes up, all at
// once, while the window opens; a load of those very bytes then waits for its result
// instead of decoding them again. The results are what decoding at load time gives.

#include <cstddef>

#include "framework/image.h"
#include "framework/sound_decoder.h"

// Starts decoding every Ogg Vorbis and PNG file registered so far. Once per process: files
// registered later are decoded when they are loaded.
void StartDecodingAhead();

// For bytes decoded ahead and not yet taken: waits for the result, hands it over with `ok`
// as decoding gave it, and returns true. False when the bytes were not decoded ahead.
bool TakeSoundDecodedAhead(const unsigned char* data, std::size_t size, bool& ok,
                           DecodedSound& out);
bool TakeImageDecodedAhead(const unsigned char* data, std::size_t size, bool& ok,
                           DecodedImage& out);
