#include "game/title.h"

#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/highscores.h"
#include "game/nameentry.h"
#include "game/playgame.h"
#include "game/startup.h"

namespace {

// Space: the intro stops for one game, then starts over while the name is entered.
void playonegame() {
  Stop(introchannel);
  ResetKeys();
  playgame();
  introchannel = Cue(introsound);
  SetPaused(introchannel, 0);
  Stop(musicchannel);
  entername(playerscore);
}

// The table stands on its foot: the last row at y 700 whatever the count.
void drawscoretable() {
  for (int i = 0; i < hscount; i++) {
    const int y = 730 - 30 * hscount + 30 * i;
    DrawTextAt(titlerow(i), static_cast<float>(760), static_cast<float>(y));
  }
  const int heading = 700 - 30 * hscount;
  DrawTextAt("High Scores", static_cast<float>(760), static_cast<float>(heading));
}

}  // namespace

String titlerow(int i) {
  String index = StringFromInt(i);
  if (index.size() < 2) index = ConcatStrings("0", index);
  String row = ConcatStrings(index, ":  ");
  row = ConcatStrings(row, hsnames[i]);
  row = ConcatStrings(row, "   ");
  return ConcatStrings(row, StringFromInt(hsscores[i]));
}

void titleloop() {
  SetPaused(introchannel, 0);
  for (;;) {
    Cls();
    SetColor(255, 255, 255);
    DrawTextAt("Press space to begin", 20, 20);
    DrawTextAt(ConcatStrings("Score: ", StringFromInt(playerscore)), 20, 40);
    // After a game the table goes over the picture the game or the name entry left.
    if (KeyHitCount(kKeySpace) != 0) playonegame();
    drawscoretable();
    PresentFrame(kPresentScheduled);
    checkquit();
  }
}
