#include "game/player.h"

#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/list.h"
#include "framework/maths.h"
#include "framework/sound.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/objects.h"

namespace {

constexpr int kSideStep = 6;
constexpr int kUpDownStep = 2;
constexpr int kLeftMargin = 44;
constexpr int kRightMargin = 45;
constexpr int kBottomMargin = 30;

constexpr int kShieldCost = 5;
constexpr int kShieldHeat = 2;
constexpr double kShieldScale = 1.25;
constexpr int kRecharge = 2;

constexpr int kHeldFireEvery = 8;
constexpr float kShotSpeed = 5.4f;
constexpr double kMuzzle = 19;
constexpr int kShotHeat = 22;
constexpr int kCooling = 2;

// Held fire shoots on every eighth frame; a fresh click shoots at once. The click count is
// only read when held fire has not already fired, so the two never make two shots.
bool firerequested() {
  if (IsMouseDown(kMouseLeft) && frame % kHeldFireEvery == 0) return true;
  return MouseHitCount(kMouseLeft) > 0;
}

// Firing stops at four fifths of the heat limit, so shots alone never lose the game.
bool coolenoughtofire() {
  return double(playerheat) < double(maxheat) / 5 * 4;
}

// A shot 19 pixels out from the ship's centre, flying towards the pointer.
void fireshot() {
  Ref<shot> s = NewObject<shot>();
  s->x = float(playerx);
  s->y = float(playery);
  s->vel = kShotSpeed;
  const int pointerx = MousePosX();
  const int pointery = MousePosY();
  s->ang = float(ATan2Degrees(double(playery - pointery), double(playerx - pointerx)) + 180);
  s->x = float(double(s->x) + CosDegrees(s->ang) * kMuzzle);
  s->y = float(double(s->y) + SinDegrees(s->ang) * kMuzzle);
  s->image = pshot;
  AddLast(shots, s);
  playerheat += kShotHeat;
  Play(shotsound);
}

void raiseshield() {
  playerheat += kShieldHeat;
  SetDrawScale(kShieldScale, kShieldScale);
  SetColor(255, 255, 255);
  DrawImageAt(shieldimg, float(playerx), float(playery), 0);
  shield -= kShieldCost;
  SetDrawScale(1, 1);
}

}  // namespace

// Drawn where the ship stood before this frame's move.
void drawship() {
  DrawImageAt(pship, float(playerx), float(playery), 0);
}

void moveship() {
  if (IsKeyDown(kKeyA)) playerx -= kSideStep;
  if (IsKeyDown(kKeyD)) playerx += kSideStep;
  if (IsKeyDown(kKeyW)) playery -= kUpDownStep;
  if (IsKeyDown(kKeyS)) playery += kUpDownStep;
  if (playerx < fieldleft + kLeftMargin) playerx = fieldleft + kLeftMargin;
  if (playerx > fieldright - kRightMargin) playerx = fieldright - kRightMargin;
  if (playery < screenheight / 2) playery = screenheight / 2;
  if (playery > screenheight - kBottomMargin) playery = screenheight - kBottomMargin;
}

// The shield takes the frame when it can be raised: nothing fires behind it. The energy is
// tested only while the right button is held.
int shieldorfire() {
  if (IsMouseDown(kMouseRight) && shield > 0) {
    raiseshield();
    return 1;
  }
  if (firerequested() && coolenoughtofire()) fireshot();
  return 0;
}

void rechargeshield() {
  if (!IsMouseDown(kMouseRight) && shield < maxshield) shield += kRecharge;
  if (shield < 0) shield = 0;
  if (shield > maxshield) shield = maxshield;
}

// A click that step 9 did not use is dropped, so clicks are never saved up.
void discardclicks() {
  MouseHitCount(kMouseLeft);
}

void cooldown() {
  playerheat -= kCooling;
  if (playerheat < 0) playerheat = 0;
}
