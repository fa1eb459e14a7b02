#include "game/playgame.h"

#include <cstdint>

#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "game/content.h"
#include "game/display.h"
#include "game/effects.h"
#include "game/enemies.h"
#include "game/gamestate.h"
#include "game/objects.h"
#include "game/player.h"
#include "game/schedule.h"
#include "game/shots.h"
#include "game/startup.h"

namespace {

constexpr std::int32_t kWinFrame = 41250;  // "WIN" only after this frame
constexpr std::int32_t kEndFrame = 43660;  // a won game ends after this frame
constexpr float kSpawnBase = 79.4f;        // every enemy starts this far above the top edge

bool heatoverlimit() {
  return playerheat > maxheat;
}

// Step 16: "WIN" once the schedule is outlasted and the field is clear; true when the game
// is over.
bool wintest(int won) {
  SetAlpha(1);
  if (!won) return false;
  SetDrawScale(4, 4);
  DrawTextAt("WIN", 450, 340);
  SetDrawScale(1, 1);
  return frame > kEndFrame;
}

// A press of P pauses until the next press: the music holds, the frame counter stands
// still, and keys and clicks made meanwhile are forgotten.
void checkpause() {
  if (KeyHitCount(kKeyP) <= 0) return;
  ResetKeys();
  SetPaused(musicchannel, 1);
  // Nothing is drawn: the window keeps showing the last frame of play.
  do {
    checkquit();
    PresentFrame(kPresentAtVerticalBlank);
  } while (KeyHitCount(kKeyP) <= 0);
  SetPaused(musicchannel, 0);
  ResetKeys();  // a click made during the pause fires nothing afterwards
  ResetMouse();
}

// Starts the in-game music again from its start when it has ended.
void restartmusic() {
  if (Playing(musicchannel)) return;
  Stop(musicchannel);
  musicchannel = Cue(musicsound);
  SetPaused(musicchannel, 0);
}

}  // namespace

// The state every game starts from, then the schedule queued afresh.
void startgame() {
  playerx = 400;
  playery = 550;
  frame = 0;
  playerscore = 0;
  playerheat = 0;
  maxheat = 1400;
  shield = maxshield;
  flash = 0.8f;  // a white flash opens every game
  ResetMouse();
  ResetKeys();  // presses and clicks made before the game are forgotten
  buildschedule();
}

// Lost or won alike. Bursts are kept: the next game draws the ones still running.
void endgame() {
  SetDrawRotation(0);
  Clear(waves);
  Clear(particles);
  Clear(shots);
  Clear(enemies);
  ResetKeys();
}

void spawnwaves() {
  for (const Ref<wave>& w : *waves) {
    if (w->time > frame) continue;
    for (const Ref<spawn>& s : *w->contain) {
      Ref<enemy> e = NewObject<enemy>();
      e->x = static_cast<float>(s->x + fieldleft);
      e->y = static_cast<float>(-static_cast<double>(s->offset) - static_cast<double>(kSpawnBase));
      e->parent = s->enemytype;
      e->hits = static_cast<float>(s->enemytype->hits);
      AddLast(enemies, e);
    }
    Remove(waves, w);
  }
}

void playgame() {
  startgame();
  for (;;) {
    checkpause();                         // 1
    frame += 1;                           // 2
    drawbackground();                     // 3, 4
    restartmusic();                       // 5
    drawship();                           // 6
    moveship();                           // 7
    drawbars();                           // 8
    int shieldon = shieldorfire();        // 9
    rechargeshield();                     // 10
    discardclicks();                      // 11
    cooldown();                           // 12
    if (heatoverlimit()) break;           // 13: lost, not presented
    spawnwaves();                         // 14
    int won = frame > kWinFrame ? 1 : 0;  // 15
    updateenemies(won);                   // every enemy visited clears won
    if (wintest(won)) break;              // 16: won, not presented
    drawglows();                          // 17
    updateshots(shieldon);                // 18
    drawbursts();                         // 19
    drawparticles();                      // 20
    drawscore();                          // 21
    drawheattint();                       // 22
    drawflash();                          // 23
    drawclosing();                        // 24, 25
    PresentFrame(kPresentScheduled);      // 26
    checkquit();
  }
  endgame();
}
