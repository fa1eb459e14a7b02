/*
 * Tests of updateshots, the shot step. It moves each shot along its angle, removes shots more than
 * 100 pixels outside the 1024 by 768 window, lets enemy shots hit the ship and player shots hit
 * enemies, and draws each shot. Most tests build their world by hand on the ShipsTest fixture,
 * swapping in solid images so that hit radii and drawn pixels are known. They then call
 * updateshots one or more times and read the shots, enemies, particles, bursts, score, heat, flash
 * and picture. The argument is 0 except in the shield test, where 1 spares the heat and the glow.
 */
#include "game/shots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/maths.h"
#include "framework/testing.h"
#include "game/kinds.h"
#include "tests/game/ships_support.h"

namespace {

// Player shots carry the pshot image itself; enemy shots any other.
class ShotsTest : public ShipsTest {
 protected:
  // The base SetUp has already saved these globals, so TearDown puts them back after this swap.
  void SetUp() override {
    ShipsTest::SetUp();
    // The 60 by 30 player shot lets the drawing test see which way it was turned.
    pshot = SolidImage(60, 30);
    eshot1 = SolidImage(8, 8);
    bmask = SolidImage(40, 40);
    bang = SolidImage(4, 4);
  }

  // Appends a shot with the given position, angle in degrees, speed and heat. Whether it is the
  // player's shot depends only on its image being pshot.
  static Ref<shot> AddShot(const ImageRef& image, float x, float y, float ang = 0, float vel = 0,
                           int heat = 0) {
    Ref<shot> s = NewObject<shot>();
    s->x = x;
    s->y = y;
    s->ang = ang;
    s->vel = vel;
    s->image = image;
    s->heat = heat;
    AddLast(shots, s);
    return s;
  }
  static Ref<shot> PlayerShot(float x, float y) { return AddShot(pshot, x, y); }
  // Enemy shots default to heat 85, which a ship hit without the shield adds to playerheat.
  static Ref<shot> EnemyShot(float x, float y, int heat = 85) {
    return AddShot(eshot1, x, y, 0, 0, heat);
  }

  // A kind whose image is w pixels wide.
  static Ref<etype> Kind(int width, int hits, int score = 50) {
    // The image is square, so the hit radius depends on the width alone.
    Ref<etype> kind = NewObject<etype>();
    kind->hits = hits;
    kind->score = score;
    kind->ai = 1;
    kind->image = SolidImage(width, width);
    return kind;
  }
};

struct DistanceCase {
  int x1, y1, x2, y2, d;
};

// distance returns the Euclidean distance truncated to an int: 14,14 gives 19.79 and so 19, and
// 1000,1000 gives 1414.2 and so 1414.
TEST(DistanceTest, IntegerDistanceTruncated) {
  const DistanceCase cases[] = {
      {0, 0, 3, 4, 5},    {3, 4, 0, 0, 5},     {0, 0, 1, 1, 1},   {5, 5, 5, 5, 0},
      {0, 0, 14, 14, 19}, {0, 0, 16, 12, 20},  {-3, -4, 0, 0, 5}, {300, 500, 300, 520, 20},
      {0, 0, 0, 19, 19},  {10, 0, -10, 0, 20}, {0, 0, 44, 1, 44}, {0, 0, 1000, 1000, 1414},
  };
  for (const DistanceCase& c : cases) {
    EXPECT_EQ(distance(c.x1, c.y1, c.x2, c.y2), c.d)
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

// ---- Flight and leaving ----

TEST_F(ShotsTest, ShotsFlyAlongTheirAngleWithFloatStorage) {
  // The expected position advances as the step must: cosine and sine in double, times the float
  // speed widened to double, then stored back as float. The exact equality catches any other
  // rounding order.
  for (float ang : {30.0f, 90.0f, 180.0f, 306.87f, -45.5f}) {
    SCOPED_TRACE(ang);
    Clear(shots);
    Ref<shot> s = AddShot(pshot, 500.25f, 400.75f, ang, 5.4f);
    float x = 500.25f, y = 400.75f;
    for (int f = 0; f < 5; ++f) {
      updateshots(0);
      x = float(double(x) + CosDegrees(double(ang)) * double(5.4f));
      y = float(double(y) + SinDegrees(double(ang)) * double(5.4f));
      EXPECT_EQ(s->x, x);
      EXPECT_EQ(s->y, y);
    }
  }
}

struct LeaveCase {
  float x, y;
  bool stays;
};

TEST_F(ShotsTest, ShotsLeaveOnlyWhenMoreThan100PixelsOutsideTheWindow) {
  // The limits are -100 and 1124 across and -100 and 868 down. A shot exactly 100 pixels out
  // stays, and one half a pixel further is removed in the same step.
  const LeaveCase cases[] = {
      {-100, 300, true}, {-100.5f, 300, false}, {1124, 300, true}, {1124.5f, 300, false},
      {500, -100, true}, {500, -100.5f, false}, {500, 868, true},  {500, 868.5f, false},
      {100, 300, true},  {900, 300, true},  // over the side panels
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    Clear(shots);
    PlayerShot(c.x, c.y);
    updateshots(0);
    EXPECT_EQ(ListCount(shots), c.stays ? 1u : 0u);
  }
}

// ---- Hits on the ship ----

struct ShipCase {
  const char* name;
  float x, y;  // the shot, standing still
  int shipx, shipy;
  bool hit;
};

TEST_F(ShotsTest, EnemyShotsHitTheShipBelowDistance20OfTruncatedPoints) {
  const ShipCase cases[] = {
      {"14 and 14 away: 19", 414, 564, 400, 550, true},
      {"16 and 12 away: exactly 20", 416, 562, 400, 550, false},
      {"truncated first: 300.9, 500.9 is 20 from 300, 520", 300.9f, 500.9f, 300, 520, false},
      {"300.9, 501 is 19 away", 300.9f, 501, 300, 520, true},
      {"19.9 right truncates to 19", 419.9f, 550, 400, 550, true},
      {"19.9 left truncates to 20 (toward zero)", 380.1f, 550, 400, 550, false},
      {"on the centre", 400, 550, 400, 550, true},
  };
  // ResetGameState clears the previous case's shot and particle. A hit removes the enemy shot and
  // leaves exactly one particle.
  for (const ShipCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameState();
    playerx = c.shipx;
    playery = c.shipy;
    EnemyShot(c.x, c.y);
    updateshots(0);
    EXPECT_EQ(ListCount(shots), c.hit ? 0u : 1u);
    EXPECT_EQ(ListCount(particles), c.hit ? 1u : 0u);
  }
}

TEST_F(ShotsTest, AHitOnTheShipAddsHeatGlowFlashParticleAndCostsFivePoints) {
  // Heat rises by the shot's 180 to 280, flash rises by 1.25 from the 0.8 that a reset game holds,
  // and the score drops by 5. The bang particle sits where the shot was and lives 18.
  playerheat = 100;
  playerscore = 1000;
  EnemyShot(410, 545, 180);
  updateshots(0);
  EXPECT_TRUE(ListEmpty(shots));
  EXPECT_EQ(playerheat, 280);
  EXPECT_EQ(flash, float(double(0.8f) + 1.25));
  EXPECT_EQ(playerscore, 995);
  ASSERT_EQ(ListCount(particles), 1u);
  const particle& p = *ListFirst(particles);
  EXPECT_EQ(p.image, bang);
  EXPECT_EQ(p.x, 410.0f);
  EXPECT_EQ(p.y, 545.0f);
  EXPECT_EQ(p.life, 18.0f);
  EXPECT_EQ(RedAt(400, 550), 255);  // the glow on the ship's centre
  // The glow reaches at least 15 pixels down and right of the centre, on the black picture that
  // SetUp cleared.
  EXPECT_EQ(RedAt(400 + 15, 550 + 15), 255);
}

TEST_F(ShotsTest, TheShieldStopsOnlyTheHeatAndTheGlow) {
  playerheat = 100;
  playerscore = 1000;
  EnemyShot(410, 545, 180);
  // Passing 1 keeps playerheat at 100 and draws no glow, while flash, score and particle change as
  // they do without it.
  updateshots(1);
  EXPECT_TRUE(ListEmpty(shots));
  EXPECT_EQ(playerheat, 100);
  EXPECT_EQ(RedAt(400, 550), 0);
  EXPECT_EQ(flash, float(double(0.8f) + 1.25));
  EXPECT_EQ(playerscore, 995);
  ASSERT_EQ(ListCount(particles), 1u);
  EXPECT_EQ(ListFirst(particles)->life, 18.0f);
}

TEST_F(ShotsTest, SidesNeverHitTheirOwn) {
  const Ref<enemy> e = AddEnemy(Kind(64, 12), 600, 300);
  PlayerShot(400, 550);  // a player shot on the ship's centre
  EnemyShot(600, 300);   // an enemy shot on an enemy
  updateshots(0);
  EXPECT_EQ(ListCount(shots), 2u);
  EXPECT_EQ(e->hits, 12.0f);
  EXPECT_EQ(playerheat, 0);
  EXPECT_TRUE(ListEmpty(particles));
}

// ---- Hits on enemies ----

struct RadiusCase {
  int dx, dy;
  bool hit;
};

// Width 64: radius 64 / 1.43539 = 44.587, so whole distances up to 44 hit.
TEST_F(ShotsTest, PlayerShotsHitWithinTheImageWidthOver1_43539) {
  // 31,31 is 43.84 away and truncates to 43, inside 44.587; 32,32 is 45.25 away and truncates to
  // 45, outside.
  const RadiusCase cases[] = {{44, 0, true},  {45, 0, false},  {0, -44, true}, {-45, 0, false},
                              {31, 31, true}, {32, 32, false}, {0, 0, true}};
  const Ref<etype> kind = Kind(64, 100);
  for (const RadiusCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    Clear(enemies);
    Clear(shots);
    Ref<enemy> e = AddEnemy(kind, 600, 300);
    PlayerShot(float(600 + c.dx), float(300 + c.dy));
    updateshots(0);
    // A hit takes 4 hit points and removes the shot; a miss leaves both untouched.
    EXPECT_EQ(e->hits, c.hit ? 96.0f : 100.0f);
    EXPECT_EQ(ListCount(shots), c.hit ? 0u : 1u);
  }
}

struct KillCase {
  int hits;
  int shotstokill;
};

// Each hit takes 4 and leaves a particle of life 8; the last, at 0 or below, one of life 15,
// the kind's score and a burst scaled by the kind's full hit points.
TEST_F(ShotsTest, EnemiesAreDestroyedByTheHitThatTakesThemToZero) {
  // 13 hit points need four shots, because three shots leave 1, which is above zero, and the
  // fourth takes it to -3. 4 hit points die on the first shot, which reaches exactly 0.
  const KillCase cases[] = {{3, 1}, {12, 3}, {13, 4}, {4, 1}, {5, 2}};
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.hits);
    ResetGameState();
    const Ref<etype> kind = Kind(34, c.hits, 50);
    const Ref<enemy> e = AddEnemy(kind, 600.5f, 300.25f);
    // flash is accumulated in float one 0.85 at a time, matching the step's rounding after each
    // addition.
    float flashwant = flash;
    for (int n = 1; n <= c.shotstokill; ++n) {
      PlayerShot(600, 310);
      updateshots(0);
      flashwant = float(double(flashwant) + double(0.85f));
      EXPECT_EQ(flash, flashwant);
      EXPECT_EQ(e->hits, float(c.hits - 4 * n));
      // Particles are not cleared between shots here, so the count grows to n and ListFirst stays
      // the first hit's particle. Its life is 15 only when that first hit was also the kill.
      ASSERT_EQ(ListCount(particles), std::size_t(n));
      const bool last = n == c.shotstokill;
      EXPECT_EQ(ListFirst(particles)->life, c.shotstokill == 1 ? 15.0f : 8.0f);
      EXPECT_EQ(ListCount(enemies), last ? 0u : 1u);
      EXPECT_EQ(playerscore, last ? 50 : 0);
    }
    std::vector<float> lives;
    for (const Ref<particle>& p : *particles) lives.push_back(p->life);
    EXPECT_EQ(lives.back(), 15.0f);
    ASSERT_EQ(ListCount(bursts), 1u);
    const streaks& b = *ListFirst(bursts);
    EXPECT_EQ(b.x, 600.5f);
    EXPECT_EQ(b.y, 300.25f);
    EXPECT_EQ(b.time, 0);
    // The scale is the kind's hit points over 31, e.g. 12 / 31 = 0.387.
    EXPECT_EQ(b.scale, float(double(c.hits) / 31));
  }
}

TEST_F(ShotsTest, BurstScaleComesFromTheKindNotWhatWasLeft) {
  const Ref<enemy> e = AddEnemy(Kind(150, 150, 800), 500, 200);
  // Lowering hits to 2 makes one shot kill, yet the burst is still scaled by the kind's 150.
  e->hits = 2;
  PlayerShot(500, 200);
  updateshots(0);
  ASSERT_EQ(ListCount(bursts), 1u);
  EXPECT_EQ(ListFirst(bursts)->scale, float(150.0 / 31));
  EXPECT_NEAR(ListFirst(bursts)->scale, 4.839, 5e-4);
  EXPECT_EQ(playerscore, 800);
}

// One shot damages every enemy whose radius holds it, in the frame it is removed.
TEST_F(ShotsTest, StackedEnemiesAreBothHitByOneShot) {
  // Width 100 gives a radius of 69.67, and the shot is 14 from both enemies, so one shot hits both
  // before it is removed.
  const Ref<etype> kind = Kind(100, 25, 300);
  const Ref<enemy> a = AddEnemy(kind, 500, 200);
  const Ref<enemy> b = AddEnemy(kind, 500, 200);
  PlayerShot(510, 210);
  updateshots(0);
  EXPECT_TRUE(ListEmpty(shots));
  EXPECT_EQ(a->hits, 21.0f);
  EXPECT_EQ(b->hits, 21.0f);
  EXPECT_EQ(ListCount(particles), 2u);
  // Flash adds 0.85 for each enemy hit and is rounded to float after each addition: 0.8, then
  // 1.65, then 2.5.
  EXPECT_EQ(flash, float(double(float(double(0.8f) + double(0.85f))) + double(0.85f)));
  EXPECT_NEAR(flash, 0.8 + 1.7, 1e-6);
  // From 25 hit points each shot takes 4, so after six shots both hold 1. The seventh kills both
  // together, scoring 2 × 300 = 600 and making two bursts.
  for (int n = 2; n <= 7; ++n) {
    PlayerShot(510, 210);
    updateshots(0);
    EXPECT_EQ(ListCount(enemies), n < 7 ? 2u : 0u) << "hit " << n;
  }
  EXPECT_EQ(playerscore, 600);
  EXPECT_EQ(ListCount(bursts), 2u);
}

TEST_F(ShotsTest, AShotLeavingTheWindowStillHitsInThatFrame) {
  const Ref<enemy> e = AddEnemy(Kind(64, 12), 500, -120);
  AddShot(pshot, 500, -99, 270, 5.4f);  // moves to -104.4: out
  updateshots(0);
  // The shot is removed for leaving the window, yet the enemy 15.6 below its moved position still
  // loses 4. The particle's y at the moved position shows that the move comes before the hit test.
  EXPECT_TRUE(ListEmpty(shots));
  EXPECT_EQ(e->hits, 8.0f);
  ASSERT_EQ(ListCount(particles), 1u);
  EXPECT_EQ(ListFirst(particles)->y, float(-99.0 + std::sin(270 * M_PI / 180) * double(5.4f)));
}

// The score may dip below zero within the step; the floor comes after it.
TEST_F(ShotsTest, ScoreOfThreeWithAHitTakenAndAKill) {
  // Either order gives 3 - 5 + 50 = 48; if the score were floored at zero between the two, the
  // ship-first order would give 50.
  for (bool shipfirst : {true, false}) {
    SCOPED_TRACE(shipfirst ? "ship hit first" : "kill first");
    ResetGameState();
    playerscore = 3;
    AddEnemy(Kind(34, 3, 50), 600, 200);
    if (shipfirst) EnemyShot(400, 550);
    PlayerShot(600, 200);
    if (!shipfirst) EnemyShot(400, 550);
    updateshots(0);
    EXPECT_EQ(playerscore, 48);
  }
}

// ---- The fifteen kinds ----

struct KindRow {
  int kind, width, reach, hitstokill;
  double scale;
};

TEST_F(ShotsTest, HitRadiiAndBurstScalesOfTheFifteenKinds) {
  // reach is the largest whole distance that hits, the width over 1.43539 truncated (100 → 69.67 →
  // 69). hitstokill is the kind's hit points over 4 rounded up, and scale is those hit points over
  // 31 (kind 6: 150 → 38 shots and 4.839).
  const KindRow rows[] = {
      {1, 64, 44, 3, 0.387},   {2, 100, 69, 7, 0.806},  {3, 48, 33, 2, 0.161},
      {4, 78, 54, 4, 0.484},   {5, 68, 47, 10, 1.258},  {6, 150, 104, 38, 4.839},
      {7, 34, 23, 1, 0.097},   {8, 84, 58, 17, 2.194},  {9, 64, 44, 5, 0.613},
      {10, 58, 40, 5, 0.548},  {11, 72, 50, 6, 0.677},  {12, 66, 45, 14, 1.774},
      {13, 70, 48, 19, 2.419}, {14, 50, 34, 17, 2.097}, {15, 180, 125, 53, 6.839},
  };
  for (const KindRow& r : rows) {
    SCOPED_TRACE(r.kind);
    const Ref<etype>& kind = kindnumber(r.kind);
    ASSERT_TRUE(kind);
    ASSERT_TRUE(kind->image) << "kind " << r.kind << " has no picture";
    EXPECT_EQ(GetImageWidth(kind->image), r.width);
    // At reach the shot takes 4; one pixel further it misses and the hits stay at the kind's
    // value.
    for (int d : {r.reach, r.reach + 1}) {
      ResetGameState();
      const Ref<enemy> e = AddEnemy(kind, 500, 300);
      PlayerShot(float(500 + d), 300);
      updateshots(0);
      EXPECT_EQ(e->hits, float(kind->hits - (d == r.reach ? 4 : 0))) << "distance " << d;
    }
    ResetGameState();
    AddEnemy(kind, 500, 300);
    int shotsfired = 0;
    // The 100-shot cap ends the loop for a kind that never dies, so the count check fails instead
    // of hanging.
    while (!ListEmpty(enemies) && shotsfired < 100) {
      PlayerShot(500, 300);
      updateshots(0);
      ++shotsfired;
    }
    EXPECT_EQ(shotsfired, r.hitstokill);
    ASSERT_EQ(ListCount(bursts), 1u);
    EXPECT_NEAR(ListFirst(bursts)->scale, r.scale, 5e-4);
  }
}

// ---- Drawing ----

// A shot is drawn turned to its angle where it stood before its move, and the step leaves
// rotation 0 and scale 1.
TEST_F(ShotsTest, ShotsAreDrawnTurnedToTheirAngleBeforeTheyMove) {
  AddShot(pshot, 600, 400, 90, 5.4f);  // 60 by 30, its long side turned downwards
  updateshots(0);
  // Turned 90 degrees, the 60 by 30 image spans 30 up and down and 15 across, so 27 above the
  // centre is lit and 20 to the right is dark.
  EXPECT_EQ(RedAt(600, 400 - 27), 255);
  EXPECT_EQ(RedAt(600 + 20, 400), 0);
  // Drawn after the move, the image would centre on 405.4 and reach 435.4, covering 433.4; drawn
  // before the move, it ends at 430.
  EXPECT_EQ(RedAt(600, 400 + 5.4 + 28), 0);  // not at the moved position

  // The empty step must still restore scale 1 and rotation 0, so pshot then draws 60 wide and
  // level: 27 right is lit, while 33 right and 20 down are dark.
  SetDrawScale(2, 2);
  Clear(shots);
  updateshots(0);  // no shots: the state is still put back
  DrawImageAt(pshot, 300, 200);
  EXPECT_EQ(RedAt(300 + 27, 200), 255);
  EXPECT_EQ(RedAt(300 + 33, 200), 0);
  EXPECT_EQ(RedAt(300, 200 + 20), 0);
}

}  // namespace
