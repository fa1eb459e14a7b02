#pragma once
// The embedded content: registration of the 35 files and the images, sounds and channels
// that start-up loads from them.

#include "framework/graphics.h"
#include "framework/sound.h"

extern ImageRef stars, pshot, eshot1, eshot2, eshot3, eshot6, eshot7, eshot11, eshot14, bmask,
    bang, pship, streak, shieldimg;
extern SoundRef introsound, shotsound, shot2sound, explodesound, hitsound, musicsound;
extern ChannelRef introchannel, musicchannel;

// Registers the 35 files in table order under their names.
void registercontent();
// Loads the six sounds in order and cues the two music channels paused.
void loadsounds();
// Loads the fourteen images in order, centring every handle but the stars'.
void loadimages();
