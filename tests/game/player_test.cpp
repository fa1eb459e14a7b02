/*
 * Tests the player's per-frame steps, both called directly on the game's globals and through the
 * real `playgame` loop. `moveship` moves and clamps the ship from held keys. `shieldorfire`,
 * `rechargeshield`, `discardclicks` and `cooldown`, run in that order, decide between shield and
 * shot and update heat and shield. Input is pushed as events and released at the end of each case,
 * so the next case starts with nothing held.
 */
#include "game/player.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "framework/maths.h"
#include "framework/testing.h"
#include "game/playgame.h"
#include "tests/game/ships_support.h"

namespace {

// The ASCII codes of the capital letters A, D, W and S.
constexpr int kA = 65, kD = 68, kW = 87, kS = 83;

using PlayerTest = ShipsTest;

// ---- Movement and the four clamps ----

struct MoveCase {
  const char* name;
  int x, y;
  std::vector<int> keys;
  int expectx, expecty;
};

// A key moves the ship 6 pixels sideways or 2 up or down. The box is 300..723 by 384..738, and the
// clamp applies even with no key held, so a ship at (0, 0) snaps to (300, 384).
TEST_F(PlayerTest, KeysMoveTheShipInsideItsBox) {
  const MoveCase cases[] = {
      {"A left 6", 400, 550, {kA}, 394, 550},
      {"D right 6", 400, 550, {kD}, 406, 550},
      {"W up 2", 400, 550, {kW}, 400, 548},
      {"S down 2", 400, 550, {kS}, 400, 552},
      {"A and D cancel", 400, 550, {kA, kD}, 400, 550},
      {"W and S cancel", 400, 550, {kW, kS}, 400, 550},
      {"diagonal", 400, 550, {kD, kS}, 406, 552},
      {"left clamp at 300", 302, 550, {kA}, 300, 550},
      {"right clamp at 723", 720, 550, {kD}, 723, 550},
      {"right edge is 45 in, not 44", 723, 550, {kD}, 723, 550},
      {"top clamp at 384", 400, 385, {kW}, 400, 384},
      {"bottom clamp at 738", 400, 737, {kS}, 400, 738},
      {"far outside, no keys", 0, 0, {}, 300, 384},
      {"far outside the other way", 2000, 2000, {}, 723, 738},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    playerx = c.x;
    playery = c.y;
    // The keys go down before the step and up after it, so no key stays held into the next case.
    for (int k : c.keys) PushKeyEvent(k, true);
    moveship();
    for (int k : c.keys) PushKeyEvent(k, false);
    IsKeyDown(kA);
    EXPECT_EQ(playerx, c.expectx);
    EXPECT_EQ(playery, c.expecty);
  }
}

// Holding A from the start position: 400 - 6k until the clamp holds it at 300 on the 17th
// frame of holding.
TEST_F(PlayerTest, HoldingAReachesTheLeftEdgeOnTheSeventeenthFrame) {
  // The key goes down after frame 1, so callback frames 2..22 record 21 held frames. Frame k of
  // holding gives 400 - 6k: k = 16 gives 304, and k = 17 would give 298, which the clamp holds at
  // 300.
  std::vector<int> xs;  // x after each frame of holding
  RunFrames(playgame, [&](int n, int) {
    if (n == 1) {
      PushKeyEvent(kA, true);
      return;
    }
    xs.push_back(playerx);
    // Throwing `StopLoop` from the callback ends the frame loop after frame 22.
    if (n == 22) throw StopLoop{};
  });
  // Releases A so no later test starts with it held.
  PushKeyEvent(kA, false);
  ASSERT_EQ(xs.size(), 21u);
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(xs[k - 1], 400 - 6 * k) << "held frame " << k;
  for (int k = 17; k <= 21; ++k) EXPECT_EQ(xs[k - 1], 300) << "held frame " << k;
}

// ---- Fire: held fire, clicks, and the shield taking the frame ----

struct Press {
  int after;  // pushed after this present, so it counts from the next frame on
  int button;
  bool down;
};

// Button 1 is the fire button and button 2 raises the shield. `firingframes` are the callback
// frames that first see a new player shot.
struct FireCase {
  const char* name;
  std::vector<Press> presses;
  std::vector<int> firingframes;
};

// Runs the real frame loop for 33 frames with the pointer straight above the ship and
// returns the frames in which a player shot appeared.
std::vector<int> FramesThatFire(const std::vector<Press>& presses) {
  // The pointer is above the ship, and shots are told apart by the `pshot` image. Each shot's
  // address goes into `seen`, so a shot is reported only in the first frame it appears, not every
  // frame it lives.
  PushMouseMotion(400, 100);
  std::set<const shot*> seen;
  std::vector<int> firing;
  RunFrames(playgame, [&](int n, int) {
    bool fired = false;
    for (const Ref<shot>& s : *shots) {
      if (s->image == pshot && seen.insert(s.get()).second) fired = true;
    }
    if (fired) firing.push_back(n);
    for (const Press& p : presses) {
      if (p.after == n) PushMouseButton(p.button, p.down);
    }
    if (n == 33) throw StopLoop{};
  });
  // Releases both buttons so the next case does not start with one held.
  PushMouseButton(1, false);
  PushMouseButton(2, false);
  return firing;
}

// Taken together, the cases show that held fire shoots on frames that are multiples of 8 and a
// press shoots in the next frame. A press on a multiple of 8 gives one shot, not two. With button
// 2 down nothing fires, and a click made then is not kept for later.
TEST_F(PlayerTest, LeftButtonFiresOnClicksAndEveryEighthFrameWhileHeld) {
  // A known image lets `FramesThatFire` tell player shots from any other shot.
  pshot = SolidImage(60, 30);
  const FireCase cases[] = {
      {"the press fires, then every eighth frame while held", {{1, 1, true}}, {2, 8, 16, 24, 32}},
      {"a click fires in the next frame", {{4, 1, true}, {4, 1, false}}, {5}},
      {"two clicks, two frames",
       {{4, 1, true}, {4, 1, false}, {9, 1, true}, {9, 1, false}},
       {5, 10}},
      {"a fresh press between held shots fires at once",
       {{1, 1, true}, {10, 1, false}, {12, 1, true}},
       {2, 8, 13, 16, 24, 32}},
      {"a press landing on a held-fire frame gives one shot", {{7, 1, true}}, {8, 16, 24, 32}},
      {"a click under the shield is never saved up",
       {{2, 2, true}, {4, 1, true}, {4, 1, false}, {6, 2, false}},
       {}},
      {"held fire under the shield fires nothing", {{1, 2, true}, {1, 1, true}}, {}},
  };
  for (const FireCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The frame loop leaves shots, heat and the frame counter behind, so each case resets first.
    ResetGameState();
    EXPECT_EQ(FramesThatFire(c.presses), c.firingframes);
  }
}

// The starting heat, whether a click fires, heat after `shieldorfire`, and heat after the rest of
// the frame.
struct HeatCase {
  int heat;
  bool fires;
  int afterfire;
  int aftercooling;
};

// Firing stops at four fifths of the limit, compared as doubles.
TEST_F(PlayerTest, AClickFiresOnlyBelowTheFiringHeatLimit) {
  pshot = SolidImage(60, 30);
  const HeatCase cases[] = {
      {0, true, 22, 20},
      {1119, true, 1141, 1139},
      {1120, false, 1120, 1118},
      {1300, false, 1300, 1298},
  };
  for (const HeatCase& c : cases) {
    SCOPED_TRACE(c.heat);
    ResetGameState();
    // Frame 3 is not a multiple of 8, so only the click can fire here.
    frame = 3;
    playerheat = c.heat;
    Click();
    // `shieldorfire` returns 0 when the shield is not up and 1 when it is.
    EXPECT_EQ(shieldorfire(), 0);
    EXPECT_EQ(ListCount(shots), c.fires ? 1u : 0u);
    // A shot adds 22 heat and cooling takes away 2: 0 becomes 22, then 20. At 1120 no shot is
    // made, so heat only cools to 1118.
    EXPECT_EQ(playerheat, c.afterfire);
    rechargeshield();
    discardclicks();
    cooldown();
    EXPECT_EQ(playerheat, c.aftercooling);
  }
}

TEST_F(PlayerTest, MaxheatSetsTheFiringLimit) {
  maxheat = 1001;  // 1001 / 5 * 4 = 800.8 in double: 800 fires, 801 does not
  for (const auto& [heat, fires] : {std::pair{800, true}, std::pair{801, false}}) {
    Clear(shots);
    playerheat = heat;
    frame = 3;
    Click();
    shieldorfire();
    EXPECT_EQ(ListCount(shots), fires ? 1u : 0u) << heat;
    discardclicks();
  }
}

// A click refused for heat must be dropped by `discardclicks`. Even after heat falls to 0, the
// next `shieldorfire` makes no shot.
TEST_F(PlayerTest, AClickTooHotToFireIsDroppedNotSavedUp) {
  frame = 3;
  playerheat = 1120;
  Click();
  shieldorfire();
  discardclicks();
  playerheat = 0;
  shieldorfire();
  EXPECT_TRUE(ListEmpty(shots));
}

// ---- The shot: start point, speed, angle ----

struct AimCase {
  const char* name;
  int pointerx, pointery;
  float ang;  // 0 along +x, 90 down the window
};

// The expected angles fit atan2(ship y - pointer y, ship x - pointer x) + 180. Straight up, (400,
// 100) gives atan2(450, 0) = 90, plus 180 = 270. A pointer on the ship's centre gives 0 + 180 =
// 180, and one on the same row to the right gives 180 + 180 = 360. The shot starts 19 pixels along
// that angle from (400, 550) with speed 5.4.
TEST_F(PlayerTest, AShotStarts19PixelsOutTowardsThePointer) {
  pshot = SolidImage(60, 30);
  const AimCase cases[] = {
      {"pointer on the ship's centre: straight left", 400, 550, 180.0f},
      {"same row to the right: 360, straight right", 700, 550, 360.0f},
      {"same row to the left", 100, 550, 180.0f},
      {"straight up", 400, 100, 270.0f},
      {"straight down", 400, 700, 90.0f},
      {"3-4-5 up and right", 430, 510, float(ATan2Degrees(40, -30) + 180)},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState();
    frame = 5;
    PushMouseMotion(c.pointerx, c.pointery);
    Click();
    shieldorfire();
    ASSERT_EQ(ListCount(shots), 1u);
    const shot& s = *ListFirst(shots);
    EXPECT_EQ(s.ang, c.ang);
    // The expected point is worked in double and rounded to float once, so the exact comparison
    // sees the same rounding as the shot's own position.
    const float x = float(double(400.0f) + CosDegrees(c.ang) * 19);
    const float y = float(double(550.0f) + SinDegrees(c.ang) * 19);
    EXPECT_EQ(s.x, x);
    EXPECT_EQ(s.y, y);
    EXPECT_EQ(s.vel, 5.4f);
    EXPECT_EQ(s.image, pshot);
    EXPECT_EQ(s.heat, 0);
    EXPECT_EQ(playerheat, 22);
  }
  // The two axis cases land on whole pixels.
  ResetGameState();
  frame = 5;
  PushMouseMotion(400, 550);
  Click();
  shieldorfire();
  // cos 180 is -1, so x = 400 - 19 = 381, and sin 180 is 0, so y stays at 550.
  EXPECT_EQ(ListFirst(shots)->x, 381.0f);
  EXPECT_EQ(ListFirst(shots)->y, 550.0f);
}

// ---- Shield ----

TEST_F(PlayerTest, ShieldWithBothButtonsHeldShieldsAndNeverFires) {
  pshot = SolidImage(60, 30);
  frame = 8;
  PushMouseButton(2, true);
  PushMouseButton(1, true);
  Click();
  EXPECT_EQ(shieldorfire(), 1);
  EXPECT_TRUE(ListEmpty(shots));
  EXPECT_EQ(playerheat, 2);
  EXPECT_EQ(shield, 1995);
  rechargeshield();  // the right button is still held
  EXPECT_EQ(shield, 1995);
  discardclicks();
  cooldown();
  EXPECT_EQ(playerheat, 0);  // +2 from the shield, -2 cooling
}

// The expected `shieldorfire` result, the shield after recharge, and the running total of shots.
struct ShieldFrame {
  int shieldon;
  int shield;  // after the recharge step
  std::size_t shots;
};

// The shield runs out with both buttons held: firing resumes and the shield stays empty
// until the right button goes up.
TEST_F(PlayerTest, AShieldRunningOutWhileHeldLetsFiringResume) {
  pshot = SolidImage(60, 30);
  shield = 10;
  PushMouseButton(2, true);
  PushMouseButton(1, true);
  const ShieldFrame held[] = {{1, 5, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 2}};
  for (const ShieldFrame& f : held) {
    frame += 8;  // a held-fire frame every time
    EXPECT_EQ(shieldorfire(), f.shieldon);
    rechargeshield();
    discardclicks();
    EXPECT_EQ(shield, f.shield);
    EXPECT_EQ(ListCount(shots), f.shots);
  }
  PushMouseButton(2, false);
  frame += 8;
  EXPECT_EQ(shieldorfire(), 0);
  rechargeshield();
  EXPECT_EQ(shield, 2);
  PushMouseButton(1, false);
}

// `afterstep9` is the shield after `shieldorfire`, and `afterstep10` after `rechargeshield`.
struct RechargeCase {
  int shield;
  bool righthelddown;
  int afterstep9;
  int afterstep10;
};

// Draining may push the shield below zero (3 - 5 = -2), and `rechargeshield` lifts it back to 0.
// With the button up, recharge adds 2 but caps at 2000, so 1999 and 1998 both become 2000.
TEST_F(PlayerTest, ShieldIsKeptBetweenZeroAndFull) {
  const RechargeCase cases[] = {
      {3, true, -2, 0},          {5, true, 0, 0},           {0, true, 0, 0},
      {1999, false, 1999, 2000}, {2000, false, 2000, 2000}, {0, false, 0, 2},
      {1998, false, 1998, 2000},
  };
  for (const RechargeCase& c : cases) {
    SCOPED_TRACE(c.shield);
    ResetGameState();
    frame = 3;
    shield = c.shield;
    PushMouseButton(2, c.righthelddown);
    shieldorfire();
    EXPECT_EQ(shield, c.afterstep9);
    rechargeshield();
    EXPECT_EQ(shield, c.afterstep10);
    PushMouseButton(2, false);
  }
}

// `cooldown` takes away 2 and floors at 0: 1 gives 0, and 3 gives 1.
TEST_F(PlayerTest, CoolingStopsAtZero) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {1141, 1139}};
  for (const auto& [before, after] : cases) {
    playerheat = before;
    cooldown();
    EXPECT_EQ(playerheat, after) << before;
  }
}

// The shield is drawn white at 1.25 times its size around the moved ship, and the scale is
// back to 1 afterwards.
TEST_F(PlayerTest, ShieldIsDrawnWhiteAtOneAndAQuarterTimesItsSize) {
  shieldimg = SolidImage(60, 60);
  // Red is set first, yet the shield pixels come out pure white, so the shield draw sets its own
  // colour.
  SetColor(255, 0, 0);
  PushKeyEvent(kD, true);
  moveship();  // to 406
  PushKeyEvent(kD, false);
  PushMouseButton(2, true);
  shieldorfire();
  PushMouseButton(2, false);
  // A 60-pixel image at 1.25 times is 75 wide, 37.5 either side of the centre, so 35 is inside and
  // 40 outside.
  EXPECT_EQ(PicturePixel(406 + 35, 550), 0xFFFFFFFFu);  // inside 75 pixels
  EXPECT_EQ(PicturePixel(406 - 35, 550), 0xFFFFFFFFu);
  EXPECT_EQ(RedAt(406 + 40, 550), 0);  // outside
  EXPECT_EQ(RedAt(406 - 40, 550), 0);
  // Drawn again without scaling, the same image covers 30 pixels either side. Red at +27 and none
  // at +34 show the scale went back to 1.
  DrawImageAt(shieldimg, 700, 500);
  EXPECT_EQ(RedAt(700 + 34, 500), 0);  // unscaled: 30 pixels either side
  EXPECT_EQ(RedAt(700 + 27, 500), 255);
}

TEST_F(PlayerTest, ShipIsDrawnWhereItStands) {
  pship = SolidImage(48, 48);
  playerx = 500;
  playery = 600;
  drawship();
  // The 48-pixel image is centred, so it covers 24 pixels either side: +22 is inside, +27 outside.
  EXPECT_EQ(RedAt(500 + 22, 600 + 22), 255);
  EXPECT_EQ(RedAt(500 + 27, 600), 0);
}

}  // namespace
