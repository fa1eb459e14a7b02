/*
 * Defines the content globals and fills them at start-up: registercontent hands each compiled-in
 * file to the embedded file table, after which the loaders open the files by their incbin:: names.
 */
#include "game/content.h"

#include <string>

#include "framework/files.h"
#include "game/content_table.h"

ImageRef stars, pshot, eshot1, eshot2, eshot3, eshot6, eshot7, eshot11, eshot14, bmask, bang, pship,
    streak, shieldimg;
SoundRef introsound, shotsound, shot2sound, explodesound, hitsound, musicsound;
ChannelRef introchannel, musicchannel;

namespace {

SoundRef loadsound(const char* name) {
  return LoadSound(std::string("incbin::") + name, 0);
}

// The handle moves to the image's centre, so a draw at a shot's or ship's position centres the
// sprite there.
ImageRef loadcentred(const char* name) {
  ImageRef image = LoadImageResource(std::string("incbin::") + name, -1);
  CentreImageHandle(image);
  return image;
}

}  // namespace

void registercontent() {
  for (const ContentFile& file : kContentFiles) {
    // Each file's size is end minus begin, so end points one past the file's last byte.
    RegisterEmbeddedFile(file.name, file.begin, static_cast<std::size_t>(file.end - file.begin));
  }
}

void loadsounds() {
  introsound = loadsound("intro.ogg");
  // The intro is cued and then paused at once, so it waits on its channel until it is unpaused.
  introchannel = Cue(introsound);
  SetPaused(introchannel, 1);
  shot2sound = loadsound("shot2.wav");
  shotsound = loadsound("shot.wav");
  explodesound = loadsound("explode.wav");
  hitsound = loadsound("hit.wav");
  musicsound = loadsound("boss battle.ogg");
  musicchannel = Cue(musicsound);
}

void loadimages() {
  stars = LoadImageResource("incbin::stars.png", -1);  // drawn from its top-left corner
  pshot = loadcentred("pshot.png");
  eshot1 = loadcentred("eshot1.png");
  eshot2 = loadcentred("eshot2.png");
  eshot3 = loadcentred("eshot3.png");
  eshot6 = loadcentred("eshot6.png");
  eshot7 = loadcentred("eshot7.png");
  eshot11 = loadcentred("eshot11.png");
  eshot14 = loadcentred("eshot14.png");
  bmask = loadcentred("bmask.png");
  bang = loadcentred("bang.png");
  pship = loadcentred("pship.png");
  streak = loadcentred("streak.png");
  shieldimg = loadcentred("shield.png");
}
