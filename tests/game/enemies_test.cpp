#include "game/enemies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "framework/maths.h"
#include "framework/random.h"
#include "framework/testing.h"
#include "game/kinds.h"
#include "tests/game/ships_support.h"

namespace {

const int kBehaviours[] = {1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 14, 15};

Ref<etype> KindWithBehaviour(int ai, ImageRef image = nullptr) {
  Ref<etype> kind = NewObject<etype>();
  kind->hits = 10;
  kind->score = 100;
  kind->ai = ai;
  kind->image = std::move(image);
  return kind;
}

// Runs the enemy step for one frame and returns won as it left it.
int Step(int framenumber, int wonbefore = 1) {
  frame = framenumber;
  int won = wonbefore;
  updateenemies(won);
  return won;
}

// Each enemy shot image gets an image of its own, so that a shot's image tells which one
// it was given.
class EnemiesTest : public ShipsTest {
 protected:
  void SetUp() override {
    ShipsTest::SetUp();
    for (ImageRef* g : {&eshot1, &eshot2, &eshot3, &eshot6, &eshot7, &eshot11, &eshot14}) {
      *g = SolidImage(8, 8);
    }
  }
};

// ---- Movement ----

struct Start {
  float x, y;
  int frame;
};

struct Descent {
  int ai;
  Start start;
  int frames;        // until y first reaches 900
  float endx, endy;  // the position then
};

// Each behaviour followed from three starts down to y 900, the positions worked out from
// the movement rules with every result stored as a 32-bit float before the next formula
// reads it. A formula, a constant's precision or the storage slipping anywhere on the way
// shows in the end position.
TEST_F(EnemiesTest, EveryBehaviourDescendsToItsWorkedOutPosition) {
  const Descent descents[] = {
      {1, {376, -79.4f, 100}, 817, 376, 901.006104f},
      {1, {512.3f, 87, 2000}, 678, 512.3f, 900.60614f},
      {1, {700, 12.25f, 2710}, 740, 700, 900.256104f},
      {2, {376, -79.4f, 100}, 980, 376, 900.599976f},
      {2, {512.3f, 87, 2000}, 813, 512.3f, 900},
      {2, {700, 12.25f, 2710}, 888, 700, 900.25f},
      {3, {376, -79.4f, 100}, 327, 377.846191f, 901.599976f},
      {3, {512.3f, 87, 2000}, 271, 513.867615f, 900},
      {3, {700, 12.25f, 2710}, 296, 703.011536f, 900.25f},
      {4, {376, -79.4f, 100}, 980, 415.623718f, 900.599976f},
      {4, {512.3f, 87, 2000}, 813, 546.980347f, 900},
      {4, {700, 12.25f, 2710}, 888, 765.641479f, 900.25f},
      {6, {376, -79.4f, 100}, 1921, 376, 900.321106f},
      {6, {512.3f, 87, 2000}, 1595, 512.3f, 900.461121f},
      {6, {700, 12.25f, 2710}, 1741, 700, 900.171143f},
      {7, {376, -79.4f, 100}, 265, 360.468262f, 901.100342f},
      {7, {512.3f, 87, 2000}, 220, 499.143036f, 902.973999f},
      {7, {700, 12.25f, 2710}, 233, 689.531738f, 901.280457f},
      {9, {376, -79.4f, 100}, 307, 386.532227f, 902.491272f},
      {9, {512.3f, 87, 2000}, 267, 521.309265f, 900.927795f},
      {9, {700, 12.25f, 2710}, 273, 716.595581f, 901.925293f},
      {10, {376, -79.4f, 100}, 490, 411.700104f, 900.599976f},
      {10, {512.3f, 87, 2000}, 407, 512.3f, 901},
      {10, {700, 12.25f, 2710}, 444, 725.199707f, 900.25f},
      {11, {376, -79.4f, 100}, 2378, 376, 900.317322f},
      {11, {512.3f, 87, 2000}, 1974, 512.3f, 900.269226f},
      {11, {700, 12.25f, 2710}, 2155, 700, 900.091309f},
      {12, {376, -79.4f, 100}, 881, 431.318054f, 900.271606f},
      {12, {512.3f, 87, 2000}, 732, 430.660004f, 900.983643f},
      {12, {700, 12.25f, 2710}, 799, 430.886963f, 900.73761f},
      {14, {376, -79.4f, 100}, 1207, 377.97699f, 900.692444f},
      {14, {512.3f, 87, 2000}, 1002, 514.163208f, 900.632568f},
      {14, {700, 12.25f, 2710}, 1094, 700.385498f, 900.586487f},
      {15, {376, -79.4f, 100}, 3140, 376, 900.301941f},
      {15, {512.3f, 87, 2000}, 2606, 512.3f, 900.094238f},
      {15, {700, 12.25f, 2710}, 2846, 700, 900.22406f},
  };
  for (const Descent& d : descents) {
    SCOPED_TRACE(testing::Message() << "behaviour " << d.ai << " from " << d.start.x << ", "
                                    << d.start.y << " at frame " << d.start.frame);
    Clear(enemies);
    Ref<enemy> e = AddEnemy(KindWithBehaviour(d.ai), d.start.x, d.start.y);
    int frames = 0;
    for (int f = d.start.frame; e->y < 900 && frames < 4000; ++f, ++frames) {
      Step(f);
      Clear(shots);
    }
    EXPECT_EQ(frames, d.frames);
    EXPECT_EQ(e->x, d.endx);
    EXPECT_EQ(e->y, d.endy);
  }
}

struct Anchor {
  const char* name;
  int ai;
  float x, y;
  double expectx, expecty;
};

double SinDeg(double a) {
  return std::sin(a * M_PI / 180);
}

// Values worked out on paper, where the sines and cosines are whole numbers.
TEST_F(EnemiesTest, MovementAnchors) {
  const Anchor anchors[] = {
      {"2: one pixel a frame", 2, 300, -79.4f, 300, -78.4},
      {"3: falls 3, weaves by sin(90) x 0.08", 3, 500, 87, 500.08, 90},
      {"4: falls 1, weaves by sin(90) x 0.58", 4, 500, 89, 500.58, 90},
      {"4: no weave at y 180", 4, 500, 179, 500, 180},
      {"7: fastest where sin(y) is 1: 6.32", 7, 500, 90, 500 + SinDeg(96.32) * 0.28, 96.32},
      {"7: slowest where sin(y) is -1: 2", 7, 500, 270, 500 + SinDeg(272) * 0.28, 272},
      {"9: fastest where cos(x) is 1: 3.32", 9, 360, 10, 360 + SinDeg(13.32) * 0.48, 13.32},
      {"9: slowest where cos(x) is 0: 0.98", 9, 450, 10, 450 + SinDeg(10.98) * 0.48, 10.98},
      {"12: no sweep at y / 3 = 540", 12, 500, 1620 - 1.112f, 500, 1620},
  };
  for (const Anchor& a : anchors) {
    SCOPED_TRACE(a.name);
    Clear(enemies);
    Ref<enemy> e = AddEnemy(KindWithBehaviour(a.ai), a.x, a.y);
    Step(1);
    EXPECT_NEAR(e->x, a.expectx, 1e-4);
    EXPECT_NEAR(e->y, a.expecty, 1e-4);
  }
}

TEST_F(EnemiesTest, Behaviour10EndsItsCycleWhereItBegan) {
  Ref<enemy> e = AddEnemy(KindWithBehaviour(10), 500, -200);
  const int start = 67 * 30;
  std::vector<float> xs;
  for (int f = start; f < start + 67; ++f) {
    Step(f);
    xs.push_back(e->x);
  }
  EXPECT_NEAR(xs[16], 500 - 17 * 2.1, 1e-3);  // left while frame mod 67 is 0..16
  EXPECT_EQ(xs[33], xs[16]);                  // still from 17 to 33
  EXPECT_NEAR(xs[50], 500, 1e-3);             // right from 34 to 50
  EXPECT_EQ(xs[66], xs[50]);                  // still to the end
  Clear(shots);
}

TEST_F(EnemiesTest, Behaviours12And14StayInsideTheField) {
  for (int ai : {12, 14}) {
    SCOPED_TRACE(ai);
    for (float startx : {300.0f, 720.0f}) {
      Clear(enemies);
      Ref<enemy> e = AddEnemy(KindWithBehaviour(ai), startx, 100);
      Step(1);
      EXPECT_EQ(e->x, startx < 500 ? 316.0f : 708.0f);
    }
  }
  // A kind-12 enemy from field x 400 drifts left above the window, right down to y 540
  // where the edge holds it, and back left after that.
  Clear(enemies);
  Ref<enemy> e = AddEnemy(KindWithBehaviour(12), 656, -79.4f);
  float lowest = 1e9f, highest = -1e9f;
  bool held = false, backleft = false;
  for (int f = 1; e->y < 900; ++f) {
    const float before = e->x;
    Step(f);
    lowest = std::min(lowest, e->x);
    highest = std::max(highest, e->x);
    if (e->y < 0) {
      EXPECT_LE(e->x, before);
    }
    if (e->y > 0 && e->y < 500 && before < 708) {
      EXPECT_GT(e->x, before);
    }
    if (e->x == 708.0f) held = true;
    if (e->y > 600 && e->x < 708.0f) backleft = true;
    Clear(shots);
  }
  EXPECT_GE(lowest, 316.0f);
  EXPECT_LE(highest, 708.0f);
  EXPECT_TRUE(held);
  EXPECT_TRUE(backleft);
}

// ---- Firing ----

// Frames first, first + step, ... up to last.
struct FrameRun {
  int first, last, step;
};

struct FiringRow {
  int ai;
  int barrels;  // shots a firing frame makes
  std::vector<FrameRun> runs;
};

// The firing frames of each behaviour in frames 1 to 840, listed by hand from its rule.
// clang-format off
const FiringRow kFiring[] = {
    {1, 1, {{90, 810, 90}}},
    {2, 1, {{72, 792, 72}}},
    {3, 1, {{150, 750, 150}}},
    {4, 1, {{5, 175, 5}, {400, 575, 5}, {800, 840, 5}}},
    {6, 2, {{152, 760, 152}}},
    {7, 1, {{150, 750, 150}}},
    {9, 1, {{78, 780, 78}}},
    {10, 1, {{67, 804, 67}}},
    {11, 1, {{177, 708, 177}}},
    {12, 1, {{77, 770, 77}}},
    {14, 1, {{4, 76, 4}, {212, 284, 4}, {424, 496, 4}, {636, 708, 4}}},
    {15, 2, {{4, 52, 4}, {112, 164, 4}, {224, 276, 4}, {336, 388, 4},
             {448, 500, 4}, {560, 612, 4}, {672, 724, 4}, {784, 836, 4}}},
};
// clang-format on
constexpr int kFiringFrames = 840;

int FirstFiringFrame(int ai) {
  for (const FiringRow& row : kFiring) {
    if (row.ai == ai) return row.runs.front().first;
  }
  return 0;
}

// Shots made by one enemy of behaviour ai, held in place, in each of frames first..last.
std::vector<int> ShotsPerFrame(int ai, int first, int last) {
  Clear(enemies);
  Ref<enemy> e = AddEnemy(KindWithBehaviour(ai), 500, 100);
  std::vector<int> made;
  for (int f = first; f <= last; ++f) {
    e->x = 500;
    e->y = 100;
    Step(f);
    made.push_back(static_cast<int>(ListCount(shots)));
    Clear(shots);
  }
  return made;
}

TEST_F(EnemiesTest, EachBehaviourFiresInItsOwnFrames) {
  for (const FiringRow& row : kFiring) {
    SCOPED_TRACE(row.ai);
    std::vector<int> want(kFiringFrames, 0);
    for (const FrameRun& run : row.runs) {
      for (int f = run.first; f <= run.last; f += run.step) want[f - 1] = row.barrels;
    }
    const std::vector<int> made = ShotsPerFrame(row.ai, 1, kFiringFrames);
    for (int f = 1; f <= kFiringFrames; ++f) ASSERT_EQ(made[f - 1], want[f - 1]) << "frame " << f;
  }
}

int Total(const std::vector<int>& v, int from, int count) {
  int sum = 0;
  for (int i = from; i < from + count; ++i) sum += v[i];
  return sum;
}

TEST_F(EnemiesTest, ShotsPerCycle) {
  const std::vector<int> four = ShotsPerFrame(4, 1, 1600);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Total(four, c * 400, 400), 36) << "cycle " << c;

  const std::vector<int> fourteen = ShotsPerFrame(14, 1, 211 * 4);
  std::vector<int> counts;
  for (int c = 0; c < 4; ++c) counts.push_back(Total(fourteen, c * 211, 211));
  for (int n : counts) EXPECT_TRUE(n == 19 || n == 20) << n;
  EXPECT_NE(std::find(counts.begin(), counts.end(), 19), counts.end());
  EXPECT_NE(std::find(counts.begin(), counts.end(), 20), counts.end());

  const std::vector<int> fifteen = ShotsPerFrame(15, 1, 112 * 3);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(Total(fifteen, c * 112, 112), 28) << "cycle " << c;
}

struct ShotRow {
  int ai;
  float vel;
  double k;
  ImageRef* left;
  ImageRef* right;  // null for one-shot rows
  int heat;
  double dx;  // the two shots start dx either side; one-shot rows start on the aim point
  double dy;  // aim point and start points lie this far below the enemy
};

// Every shot of an event: start point, speed, image, heat, and the aim with its error drawn
// from the generator in order, left shot first.
TEST_F(EnemiesTest, ShotsStartFromTheMovedEnemyAimedAtTheShip) {
  const ShotRow rows[] = {
      {1, 5.4f, 12.9718f, &eshot1, nullptr, 85, 0, 0},
      {2, 4.2f, 2.9718f, &eshot2, nullptr, 180, 0, 0},
      {3, 4.2f, 6.9718f, &eshot3, nullptr, 35, 0, 0},
      {4, 5.9f, 3.9718f, &eshot3, nullptr, 29, 0, 0},
      {6, 7.82f, 1.9718f, &eshot6, &eshot6, 199, 26, 0},
      {7, 6.2f, 6.9718f, &eshot7, nullptr, 49, 0, 0},
      {9, 5.2f, 0.9718f, &eshot1, nullptr, 85, 0, 0},
      {10, 4.4f, 5.9718f, &eshot6, nullptr, 59, 0, 0},
      {11, 1.04f, 15.9718f, &eshot11, nullptr, 549, 0, 0},
      {12, 6.1534f, 5.9718f, &eshot3, nullptr, 79, 0, 0},
      {14, 5.9824f, 6.5718f, &eshot14, nullptr, 57, 0, 0},
      {15, 7.92f, 4.9718f, &eshot14, &eshot6, 49, 26, 60},
  };
  playerx = 431;
  playery = 602;
  for (const ShotRow& r : rows) {
    SCOPED_TRACE(r.ai);
    const int f = FirstFiringFrame(r.ai);
    Clear(enemies);
    Clear(shots);
    Ref<enemy> e = AddEnemy(KindWithBehaviour(r.ai), 487.3f, 133.6f);
    SetRandomState(99991);
    Step(f);
    const double ax = double(e->x), ay = double(e->y) + float(r.dy);
    const double base = ATan2Degrees(ay - playery, ax - playerx) + 180;

    SetRandomState(99991);
    struct Want {
      double dx;
      ImageRef* image;
    };
    std::vector<Want> wants;
    if (r.right) {
      wants = {{-r.dx, r.left}, {r.dx, r.right}};
    } else {
      wants = {{0, r.left}};
    }
    ASSERT_EQ(ListCount(shots), wants.size());
    std::size_t i = 0;
    for (const Ref<shot>& s : *shots) {
      const Want& w = wants[i++];
      const double k = double(float(r.k));
      const float ang = float(base + RandomRange(-k, k));
      EXPECT_EQ(s->x, float(double(e->x) + w.dx));
      EXPECT_EQ(s->y, float(ay));
      EXPECT_EQ(s->vel, r.vel);
      EXPECT_EQ(s->ang, ang);
      EXPECT_GE(s->ang, base - k - 1e-4);
      EXPECT_LT(s->ang, base + k + 1e-4);
      EXPECT_EQ(s->image, *w.image);
      EXPECT_EQ(s->heat, r.heat);
    }
  }
}

TEST_F(EnemiesTest, ErrorsAreDrawnInListOrder) {
  // Three behaviour-6 enemies firing together make six shots, errors drawn enemy by enemy.
  const Ref<etype> kind = KindWithBehaviour(6);
  const float xs[] = {350, 500, 650};
  for (float x : xs) AddEnemy(kind, x, 100);
  SetRandomState(4660);
  Step(152);
  ASSERT_EQ(ListCount(shots), 6u);
  SetRandomState(4660);
  const double k = double(1.9718f);
  auto it = shots->begin();
  for (const Ref<enemy>& e : *enemies) {
    const double base = ATan2Degrees(double(e->y) - playery, double(e->x) - playerx) + 180;
    for (int barrel = 0; barrel < 2; ++barrel, ++it) {
      EXPECT_EQ((*it)->ang, float(base + RandomRange(-k, k)));
    }
  }
  EXPECT_EQ(RandomState(), [] {
    SetRandomState(4660);
    for (int i = 0; i < 6; ++i) RandomRange(-1, 1);
    return RandomState();
  }());
}

struct AimCase {
  const char* name;
  float x, y;  // after the move, behaviour 2 falling 1 a frame
  double centre;
};

TEST_F(EnemiesTest, AimPointsAtTheShipPlusAnErrorWithinTheBound) {
  const AimCase cases[] = {
      {"straight above the ship aims down", 400, 200, 90},
      {"on the ship's centre: atan2(0, 0) is 0", 400, 550, 180},
      {"level, to the right of the ship, aims left", 600, 550, 180},
  };
  const double k = double(2.9718f);
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int seed : {1, 4660, 777777, 2147483646}) {
      Clear(enemies);
      Clear(shots);
      AddEnemy(KindWithBehaviour(2), c.x, c.y - 1);
      SetRandomState(seed);
      Step(72);
      ASSERT_EQ(ListCount(shots), 1u);
      EXPECT_GE(ListFirst(shots)->ang, c.centre - k);
      EXPECT_LT(ListFirst(shots)->ang, c.centre + k);
    }
  }
}

// Kinds that share a behaviour move and fire alike.
TEST_F(EnemiesTest, Kind13MovesAndFiresExactlyAsKind1) {
  ASSERT_TRUE(etype1 && etype13);
  ASSERT_EQ(etype1->ai, etype13->ai);
  struct Trace {
    std::vector<float> xs, ys, shotxs, shotys, angs;
    std::vector<int> heats;
  };
  auto run = [](const Ref<etype>& kind) {
    Clear(enemies);
    Clear(shots);
    SetRandomState(31337);
    Ref<enemy> e = AddEnemy(kind, 376, -79.4f);
    Trace t;
    for (int f = 100; f <= 500; ++f) {
      Step(f);
      t.xs.push_back(e->x);
      t.ys.push_back(e->y);
    }
    for (const Ref<shot>& s : *shots) {
      t.shotxs.push_back(s->x);
      t.shotys.push_back(s->y);
      t.angs.push_back(s->ang);
      t.heats.push_back(s->heat);
    }
    return t;
  };
  const Trace one = run(etype1);
  const Trace thirteen = run(etype13);
  EXPECT_EQ(one.xs, thirteen.xs);
  EXPECT_EQ(one.ys, thirteen.ys);
  EXPECT_EQ(one.shotxs.size(), 4u);  // frames 180, 270, 360 and 450
  EXPECT_EQ(one.shotxs, thirteen.shotxs);
  EXPECT_EQ(one.shotys, thirteen.shotys);
  EXPECT_EQ(one.angs, thirteen.angs);
  EXPECT_EQ(one.heats, thirteen.heats);
}

// ---- Leaving, and the win flag ----

struct LeaveCase {
  const char* name;
  float y;  // behaviour 2 falls 1 a frame
  int frame;
  bool stays;
  std::size_t shots;
};

TEST_F(EnemiesTest, AnEnemyLeavesOnceBelow908AfterItHasFired) {
  const LeaveCase cases[] = {
      {"exactly 908 stays", 907, 72, true, 1},
      {"past 908 fires, then leaves", 907.5f, 72, false, 1},
      {"past 908 on a quiet frame", 907.5f, 73, false, 0},
      {"well above", 500, 73, true, 0},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clear(enemies);
    Clear(shots);
    AddEnemy(KindWithBehaviour(2), 500, c.y);
    Step(c.frame);
    EXPECT_EQ(ListCount(enemies), c.stays ? 1u : 0u);
    EXPECT_EQ(ListCount(shots), c.shots);
  }
}

TEST_F(EnemiesTest, EveryEnemyVisitedClearsWon) {
  EXPECT_EQ(Step(41251, 1), 1);  // nobody on the field
  EXPECT_EQ(Step(41251, 0), 0);
  AddEnemy(KindWithBehaviour(2), 500, 950);  // leaves in this very walk
  EXPECT_EQ(Step(41251, 1), 0);
  EXPECT_TRUE(ListEmpty(enemies));
  EXPECT_EQ(Step(41252, 1), 1);
  AddEnemy(KindWithBehaviour(0), 500, 100);  // even a kind with no behaviour
  EXPECT_EQ(Step(41253, 1), 0);
}

// The enemy shows at its position before the move, white at 80 % over the black picture,
// and the step leaves white at alpha 0.8 for what follows.
TEST_F(EnemiesTest, EnemiesAreDrawnBeforeTheyMoveWhiteAtEightyPercent) {
  AddEnemy(KindWithBehaviour(3, SolidImage(40, 40)), 500, 300);  // falls 3
  SetColor(255, 0, 0);
  SetAlpha(1);
  Step(1);
  const std::uint32_t p = PicturePixel(500, 300 - 18);
  EXPECT_NEAR((p >> 8) & 0xFF, 204, 1);  // green: the colour is white again
  EXPECT_NEAR(p & 0xFF, 204, 1);
  EXPECT_EQ(RedAt(500, 300 + 21), 0);  // the moved position is not drawn
  const ImageRef dot = SolidImage(10, 10);
  DrawImageAt(dot, 700, 700);
  EXPECT_NEAR(RedAt(700, 700), 204, 1);
  SetAlpha(1);
}

}  // namespace
