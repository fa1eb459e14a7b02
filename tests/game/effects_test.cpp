/*
 * Tests the effect drawing steps: the bursts of eight streaks, the particles, the heat tint and
 * the white flash. Each case adds objects to the shared lists `bursts` or `particles`, or sets
 * `playerheat`, `maxheat` and `flash`, and then runs one draw step. It then reads pixels back and
 * probes the drawing state that step leaves for the next one. Where streaks should land is worked
 * out on its own by `StreaksCovering`, not read from the game. The last case runs `playgame`
 * through two games to follow a burst from one game into the next.
 */
#include "game/effects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/testing.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/objects.h"
#include "game/playgame.h"
#include "tests/game/fixture.h"
#include "tests/game/screen_probe.h"

namespace {

// Each case starts from a booted game with its state reset and a fresh picture. `TearDown` resets
// again, so bursts or particles a case leaves in the shared lists never reach the next case.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BootGame();
    ResetGameState();
    frame = 1;
    flash = 0;
    FreshPicture();
  }
  void TearDown() override { ResetGameState(); }
};

// `time` is the burst's age in frames. `scale` is stored as made; the draw step clamps it and
// writes it back.
Ref<streaks> AddBurst(float x, float y, int time, float scale) {
  Ref<streaks> b = NewObject<streaks>();
  b->x = x;
  b->y = y;
  b->time = time;
  b->scale = scale;
  AddLast(bursts, b);
  return b;
}

// `life` counts the frames left. The draw step counts it down and drops the particle at zero.
Ref<particle> AddParticle(const ImageRef& image, float x, float y, float life) {
  Ref<particle> p = NewObject<particle>();
  p->image = image;
  p->x = x;
  p->y = y;
  p->life = life;
  AddLast(particles, p);
  return p;
}

// ---- Bursts ----

struct ClampCase {
  // `made` is the scale the burst is given, and `drawn` what `drawbursts` must store back after
  // clamping to 0.4 through 2.3.
  float made;
  float drawn;
};
void PrintTo(const ClampCase& c, std::ostream* out) {
  *out << "made " << c.made << ", drawn " << c.drawn;
}

class BurstClampTest : public EffectsTest, public ::testing::WithParamInterface<ClampCase> {};

// A single draw is enough: 3/31 ≈ 0.097 must come back as 0.4, and 212/31 ≈ 6.84 as 2.3.
TEST_P(BurstClampTest, ScaleIsClampedAndStoredBack) {
  Ref<streaks> b = AddBurst(512, 384, 0, GetParam().made);
  drawbursts();
  EXPECT_EQ(b->scale, GetParam().drawn);
}

constexpr float kInf = std::numeric_limits<float>::infinity();

// Infinities clamp like any other scale out of range. Zero falls below the lower bound and takes
// 0.4.
INSTANTIATE_TEST_SUITE_P(
    Scales, BurstClampTest,
    ::testing::Values(ClampCase{3.0f / 31, 0.4f},    // kind 7
                      ClampCase{212.0f / 31, 2.3f},  // kind 15
                      ClampCase{1.0f, 1.0f}, ClampCase{0.4f, 0.4f}, ClampCase{2.3f, 2.3f},
                      ClampCase{0.0f, 0.4f}, ClampCase{-kInf, 0.4f}, ClampCase{kInf, 2.3f},
                      // Compares with nothing: the upper bound's test catches it first.
                      ClampCase{std::numeric_limits<float>::quiet_NaN(), 2.3f}));

// Whether a pixel centre lies inside a burst's streaks, each a 42 by 17 rectangle centred
// on its own point and turned to its own ray; pixels within `margin` of an edge are left
// undecided, for the filtering and rounding at edges.
struct Cover {
  // `inside` counts the streaks that hold the pixel centre with room to spare. `undecided` marks a
  // pixel near the edge of any streak, and the caller skips such pixels even when another streak
  // holds them firmly.
  int inside = 0;
  bool undecided = false;
};
// Streak i points at (45·i + 1.4·age) degrees, and its centre moves 1.5·age along that ray. The
// pixel's offset is turned into the streak's own frame: `along` is its distance along the ray and
// `across` its distance across it. For example, at age 20 streak 0 lies at 28 degrees, 30 pixels
// out, with its centre near (538.5, 398.1).
Cover StreaksCovering(double cx, double cy, int age, double scale, double px, double py) {
  constexpr double margin = 1.5;
  Cover cover;
  for (int i = 0; i < 8; ++i) {
    const double a = (i * 45 + age * 1.4) * std::numbers::pi / 180;
    const double sx = cx + std::cos(a) * age * 1.5;
    const double sy = cy + std::sin(a) * age * 1.5;
    const double dx = px - sx;
    const double dy = py - sy;
    const double along = std::abs(dx * std::cos(a) + dy * std::sin(a));
    const double across = std::abs(-dx * std::sin(a) + dy * std::cos(a));
    // These are the half sizes of the 42 by 17 streak image at the drawn scale.
    const double hw = 21 * scale;
    const double hh = 8.5 * scale;
    if (along < hw - margin && across < hh - margin) {
      ++cover.inside;
    } else if (along < hw + margin && across < hh + margin) {
      cover.undecided = true;
    }
  }
  return cover;
}

struct GeometryCase {
  int age;
  float scale;
  // `drawnscale` is the scale after clamping, which decides where the streak edges fall.
  double drawnscale;
};
void PrintTo(const GeometryCase& c, std::ostream* out) {
  *out << "age " << c.age << ", scale " << c.scale;
}

class BurstGeometryTest : public EffectsTest, public ::testing::WithParamInterface<GeometryCase> {};

// Eight streaks fly out 1.5 pixels per frame of age along rays that turn clockwise by
// 1.4 degrees per frame, and fade from alpha 1 at age 0 to 0 at age 80.
TEST_P(BurstGeometryTest, StreaksLieOnTheirTurningRays) {
  const GeometryCase& c = GetParam();
  ImageSwap swap(streak, SolidImage(42, 17, 0xFFFFFFFF));
  const float cx = 512, cy = 384;
  AddBurst(cx, cy, c.age, c.scale);
  drawbursts();
  // One streak's level over black at alpha (80 − age)/80. At age 40 this is the level for alpha
  // 0.5.
  const int single = WhiteOverBlack((80 - c.age) / 80.0);
  int covered = 0;
  // The scan covers a 360-pixel square around the centre. At age 79 the streak centres are 118.5
  // pixels out and about 29 pixels long at scale 1, so the whole burst lies inside.
  for (int y = 384 - 180; y < 384 + 180; ++y) {
    for (int x = 512 - 180; x < 512 + 180; ++x) {
      const Cover cover = StreaksCovering(cx, cy, c.age, c.drawnscale, x + 0.5, y + 0.5);
      if (cover.undecided) continue;
      const Rgb p = PixelAt(x, y);
      if (cover.inside == 0) {
        ASSERT_EQ(p, Rgb{}) << "outside every streak: " << x << ", " << y;
      } else if (cover.inside == 1) {
        ASSERT_TRUE(Near(p, {single, single, single})) << x << ", " << y << " " << p;
        ++covered;
      } else if (single == 255) {
        ASSERT_EQ(p, (Rgb{255, 255, 255})) << x << ", " << y;
        ++covered;
      }
    }
  }
  // This guards against a pass in which nearly every pixel was skipped as undecided.
  EXPECT_GT(covered, 100);
}

INSTANTIATE_TEST_SUITE_P(Ages, BurstGeometryTest,
                         ::testing::Values(GeometryCase{0, 1.0f, 1.0},  // all on the centre
                                           GeometryCase{20, 1.0f, 1.0},
                                           GeometryCase{40, 1.0f, 1.0},  // 60 out, 56 degrees
                                           GeometryCase{40, 2.3f, 2.3f},
                                           GeometryCase{40, 0.1f, 0.4f},   // clamped
                                           GeometryCase{79, 1.0f, 1.0}));  // the last visible

// Each call draws at the current age and then adds one. The draw at age 80 is at alpha 0, leaves
// the picture black and removes the burst, so the count ends at 81 draws with `time` 81.
TEST_F(EffectsTest, BurstIsDrawnAtEveryAgeFromZeroToEightyThenLeaves) {
  ImageSwap swap(streak, SolidImage(42, 17, 0xFFFFFFFF));
  Ref<streaks> b = AddBurst(512, 384, 0, 1);
  int draws = 0;
  for (int age = 0; age <= 80; ++age) {
    ASSERT_FALSE(ListEmpty(bursts)) << "age " << age;
    ASSERT_EQ(b->time, age);
    Cls();
    drawbursts();
    ++draws;
    // Streak 0 runs along its ray; its middle shows at every age but the last.
    const double a = age * 1.4 * std::numbers::pi / 180;
    const Rgb middle = PixelAt(static_cast<int>(std::floor(512 + std::cos(a) * age * 1.5)),
                               static_cast<int>(std::floor(384 + std::sin(a) * age * 1.5)));
    if (age < 80) {
      EXPECT_GT(middle.r, 0) << "age " << age;
    } else {
      for (std::uint32_t p : ReadPicture()) ASSERT_EQ(RgbOf(p), Rgb{}) << "alpha 0 at age 80";
    }
  }
  EXPECT_EQ(draws, 81);
  EXPECT_TRUE(ListEmpty(bursts));
  EXPECT_EQ(b->time, 81);
}

// The old burst is drawn at age 80 and removed in the same walk. The young one after it must still
// be drawn and aged, to 6.
TEST_F(EffectsTest, BurstRemovedMidWalkDoesNotSkipTheNext) {
  Ref<streaks> old = AddBurst(300, 300, 80, 1);
  Ref<streaks> young = AddBurst(600, 300, 5, 1);
  drawbursts();
  EXPECT_EQ(old->time, 81);
  EXPECT_EQ(young->time, 6);
  ASSERT_EQ(ListCount(bursts), 1u);
  EXPECT_EQ(ListFirst(bursts), young);
}

// The probe shows that the colour set before the step is still current and, going by the name,
// that turn, alpha and scale are back at rest.
TEST_F(EffectsTest, BurstsLeaveTheColourAndResetTurnAlphaAndScale) {
  ImageSwap swap(streak, SolidImage(42, 17, 0xFFFFFFFF));
  AddBurst(700, 600, 40, 2);
  SetColor(0, 255, 255);  // the bursts step sets no colour of its own
  drawbursts();
  const Probe probe = ProbeDrawingState();
  EXPECT_EQ(probe.inside, (Rgb{0, 255, 255}));
  EXPECT_TRUE(probe.square);
}

// ---- Particles ----

TEST_F(EffectsTest, ParticleIsDrawnInAsManyFramesAsItsLife) {
  const ImageRef image = SolidImage(10, 10, 0xFFFFFFFF);
  // The four particles sit 100 pixels apart, at x 200, 300, 400 and 500, so each can be read at
  // its own centre.
  const std::vector<float> lives = {18, 8, 15, 1};  // the short ones leave mid-walk
  std::vector<Ref<particle>> made;
  for (std::size_t i = 0; i < lives.size(); ++i) {
    made.push_back(AddParticle(image, 200.0f + 100 * i, 300, lives[i]));
  }
  std::vector<int> drawn(lives.size(), 0);
  for (int f = 1; f <= 25; ++f) {
    Cls();
    drawparticles();
    for (std::size_t i = 0; i < lives.size(); ++i) {
      const Rgb p = PixelAt(200 + 100 * static_cast<int>(i), 300);
      if (p.r == 0) continue;
      EXPECT_EQ(p, (Rgb{255, 255, 255})) << "alpha 1 below a life of 40";
      // Each particle must be drawn from frame 1 with no gaps. A frame missed in the middle would
      // show here as a count that lags behind.
      EXPECT_EQ(drawn[i], f - 1) << "particle " << i << " missed a frame";
      ++drawn[i];
    }
  }
  for (std::size_t i = 0; i < lives.size(); ++i) {
    EXPECT_EQ(drawn[i], static_cast<int>(lives[i])) << "particle " << i;
    EXPECT_EQ(made[i]->life, 0.0f);
  }
  EXPECT_TRUE(ListEmpty(particles));
}

TEST_F(EffectsTest, ParticleIsDrawnAtScaleOnePointEightOnItsCentre) {
  // 50 · 1.8 = 90 pixels, centred on 400, covers 355 through 445. The probes sit one or two pixels
  // inside and outside each edge.
  AddParticle(SolidImage(50, 50, 0xFFFFFFFF), 400, 300, 8);  // 90 across: 355..445
  drawparticles();
  const Rgb white{255, 255, 255};
  for (auto [x, y] : {std::pair{356, 300}, {443, 300}, {400, 256}, {400, 343}, {400, 300}}) {
    EXPECT_EQ(PixelAt(x, y), white) << x << ", " << y;
  }
  for (auto [x, y] : {std::pair{353, 300}, {446, 300}, {400, 253}, {400, 346}}) {
    EXPECT_EQ(PixelAt(x, y), Rgb{}) << x << ", " << y;
  }
  const Probe probe = ProbeDrawingState();
  EXPECT_EQ(probe.inside, white);
  EXPECT_TRUE(probe.square);
}

// Each draw first counts `life` down and then uses alpha 40/life, capped at 1. A life of 50 is
// drawn at 40/49, then 40/48, and reaches full alpha at 40.
TEST_F(EffectsTest, LongLivedParticleFadesInAsFortyOverItsLife) {
  Ref<particle> p = AddParticle(SolidImage(10, 10, 0xFFFFFFFF), 400, 300, 50);
  for (float life : {49.0f, 48.0f, 41.0f, 40.0f}) {
    Cls();
    drawparticles();
    ASSERT_EQ(p->life, life);
    const int level = WhiteOverBlack(40.0 / life);
    EXPECT_TRUE(Near(PixelAt(400, 300), {level, level, level})) << "life " << life;
    if (life == 48.0f) {
      for (int i = 0; i < 6; ++i) drawparticles();  // on to 42, unchecked
    }
  }
  EXPECT_EQ(ProbeDrawingState().inside, (Rgb{255, 255, 255}));
}

// ---- Heat tint and flash ----

struct TintCase {
  const char* name;
  int heat;
  float flash;
  Rgb seen;           // over black
  int tolerance = 0;  // for partial alphas, which blending may round either way
  // `limit` goes into `maxheat`, so the heat is measured as a share of it.
  int limit = 1400;
};
void PrintTo(const TintCase& c, std::ostream* out) {
  *out << c.name;
}

class TintTest : public EffectsTest, public ::testing::WithParamInterface<TintCase> {};

// The tint step runs before the flash, which draws in whatever colour the tint left.
TEST_P(TintTest, HeatColourTintsTheWindowAndTheFlash) {
  // 770/1400 is exactly 0.55, and the flash stays white. At 771 it takes the heat colour
  // (140,114,50). QuarterOver is 1750/1400 = 1.25, which the case pairs with alpha 0.45, and
  // (255,0,50) · 0.45 rounds to (114,0,22).
  const TintCase& c = GetParam();
  playerheat = c.heat;
  maxheat = c.limit;
  flash = c.flash;
  SetColor(255, 255, 255);  // the score step's white
  drawheattint();
  drawflash();
  // The corners and the centre show that the tint and the flash cover the whole window.
  for (auto [x, y] : {std::pair{0, 0}, {512, 384}, {1023, 767}}) {
    EXPECT_TRUE(Near(PixelAt(x, y), c.seen, c.tolerance)) << x << ", " << y << " " << PixelAt(x, y);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Heats, TintTest,
    ::testing::Values(
        TintCase{"Cool", 0, 0, {0, 0, 0}}, TintCase{"CoolFlash", 0, 9, {255, 255, 255}},
        TintCase{"JustBelowThreshold", 770, 9, {255, 255, 255}},
        TintCase{"JustAboveThresholdNoTint", 771, 0, {0, 0, 0}},
        TintCase{"JustAboveThresholdFlash", 771, 9, {140, 114, 50}},
        TintCase{"AtTheLimit", 1400, 0, {0, 0, 0}},
        TintCase{"AtTheLimitFlash", 1400, 9, {255, 0, 50}},
        TintCase{"TenPercentOver", 1540, 0, {0, 0, 0}},
        TintCase{"QuarterOver", 1750, 0, {114, 0, 22}, 1},  // alpha 0.45
        // The threshold is the float nearest 0.55, a little above it.
        TintCase{"BetweenPointFiveFiveAndItsFloat", 55000001, 9, {255, 255, 255}, 0, 100000000},
        TintCase{"Opaque", 2007, 0, {255, 0, 50}}, TintCase{"OpaqueFlash", 2007, 9, {255, 0, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FlashCase {
  const char* name;
  float start;
  std::vector<double> alphas;  // of the frames that draw, in order
};
void PrintTo(const FlashCase& c, std::ostream* out) {
  *out << c.name;
}

class FlashTest : public EffectsTest, public ::testing::WithParamInterface<FlashCase> {};

// Each frame draws at alpha min(flash/4.5, 1) and then takes 0.4 off, never going below 0. For
// example, 1.25 gives 0.278, then 0.85 gives 0.189, 0.45 gives 0.1 and 0.05 gives 0.011, and then
// the flash rests at 0.
TEST_P(FlashTest, FlashFadesByPointFourAFrame) {
  const FlashCase& c = GetParam();
  flash = c.start;
  std::size_t frames = 0;
  for (int f = 0; f < 8; ++f) {
    // Both values are read before the draw, because `drawflash` lowers `flash`.
    const bool draws = flash > 0;
    const double alpha = std::min(flash / 4.5, 1.0);
    Cls();
    SetColor(255, 255, 255);
    drawflash();
    const Rgb p = PixelAt(512, 384);
    EXPECT_GE(flash, 0.0f);
    if (!draws) {
      EXPECT_EQ(p, Rgb{}) << "frame " << f;
      EXPECT_EQ(flash, 0.0f);
      continue;
    }
    // This stops the case before an extra frame could index past `alphas`.
    ASSERT_LT(frames, c.alphas.size()) << "an extra frame at alpha " << alpha;
    EXPECT_NEAR(alpha, c.alphas[frames], 0.0006) << "frame " << frames;
    const int level = WhiteOverBlack(c.alphas[frames]);
    EXPECT_TRUE(Near(p, {level, level, level})) << "frame " << frames << " " << p;
    ++frames;
  }
  EXPECT_EQ(frames, c.alphas.size());
  EXPECT_EQ(flash, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FlashTest,
    ::testing::Values(FlashCase{"GameStart", 0.8f, {0.178, 0.089}},
                      FlashCase{"EnemyHit", 0.85f, {0.189, 0.1, 0.011}},
                      FlashCase{"ShipHit", 1.25f, {0.278, 0.189, 0.1, 0.011}},
                      FlashCase{
                          "ShipHitAndEnemyHit", 2.1f, {0.467, 0.378, 0.289, 0.2, 0.111, 0.022}},
                      FlashCase{"Tiny", 0.05f, {0.011}}, FlashCase{"Zero", 0.0f, {}},
                      FlashCase{"Negative", -3.0f, {}},
                      FlashCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// 6/4.5 is capped at alpha 1, so the blue ground is fully covered. The expected `flash` does the
// same sum: float 0.4 widened to double, taken from 6, then rounded to float. This makes the exact
// comparison hold.
TEST_F(EffectsTest, FlashAboveFourPointFiveIsOpaque) {
  FillPicture(0, 0, 255);
  SetColor(255, 255, 255);
  flash = 6;
  drawflash();
  EXPECT_EQ(PixelAt(512, 384), (Rgb{255, 255, 255}));
  EXPECT_EQ(flash, static_cast<float>(6 - static_cast<double>(0.4f)));
}

// ---- Across games ----

// A game lost while a burst runs leaves the burst in its list; the next game picks it up at
// the age it had reached and finishes it within its first 80 frames.
TEST_F(EffectsTest, BurstsOfALostGameFinishInTheNextGame) {
  Ref<streaks> b;
  // The first game adds the burst in frame 1 and is lost in frame 4. The stop after frame 10 only
  // ends the loop if the loss never comes.
  RunFrames(playgame, [&](int n, int) {
    if (n == 1) b = AddBurst(512, 300, 0, 1);  // as if an enemy died in frame 1
    if (n == 3) playerheat = 100000;           // lost at frame 4's loss test
    if (n > 10) throw StopLoop{};
  });
  ASSERT_TRUE(b);
  ASSERT_EQ(ListCount(bursts), 1u) << "the lost game kept its burst";
  const int age = b->time;
  EXPECT_EQ(age, 2);  // drawn in frames 2 and 3
  std::vector<int> times;
  // `times[n-1]` records the burst's age after frame n, or -1 once it is gone. With age 2, `last`
  // is 79: that frame draws it at age 80 and removes it.
  RunFrames(playgame, [&](int n, int) {
    times.push_back(ListEmpty(bursts) ? -1 : b->time);
    // The run stops at frame 90, ten frames past the latest point the burst may end.
    if (n == 90) throw StopLoop{};
  });
  ASSERT_EQ(times.size(), 90u);
  const int last = 80 - age + 1;  // the frame that draws it at age 80
  for (int n = 1; n < last; ++n) EXPECT_EQ(times[n - 1], age + n) << "frame " << n;
  for (int n = last; n <= 90; ++n) EXPECT_EQ(times[n - 1], -1) << "frame " << n;
  EXPECT_LE(last, 80);
}

}  // namespace
