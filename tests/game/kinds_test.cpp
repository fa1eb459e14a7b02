// The fifteen enemy kinds as start-up leaves them, and what each is in play.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/graphics.h"
#include "game/enemies.h"
#include "game/kinds.h"
#include "game/shots.h"
#include "tests/game/ships_support.h"

namespace {

// What each kind is in play, worked out by hand from its hit points, score and behaviour:
// a player shot takes 4 hit points, so a kind of h hit points falls to the shot that
// brings it to zero or below, h / 4 rounded up; its behaviour's firing rule gives the first
// frame in which it fires.
struct KindRow {
  int kind;
  int side;   // its picture is square
  int shots;  // player shots that destroy it
  int points;
  int ai;
  int firstfire;
};

const KindRow kRows[] = {
    {1, 64, 3, 100, 1, 90},   {2, 100, 7, 300, 2, 72},   {3, 48, 2, 50, 3, 150},
    {4, 78, 4, 200, 4, 5},    {5, 68, 10, 250, 2, 72},   {6, 150, 38, 800, 6, 152},
    {7, 34, 1, 50, 7, 150},   {8, 84, 17, 400, 6, 152},  {9, 64, 5, 250, 9, 78},
    {10, 58, 5, 150, 10, 67}, {11, 72, 6, 150, 11, 177}, {12, 66, 14, 400, 12, 77},
    {13, 70, 19, 250, 1, 90}, {14, 50, 17, 250, 14, 4},  {15, 180, 53, 2000, 15, 4},
};

class KindsTest : public ShipsTest {};

// Player shots on the enemy's centre until it is gone; returns how many it took.
int ShotsToDestroy(const Ref<etype>& kind) {
  AddEnemy(kind, 500, 300);
  int fired = 0;
  while (!ListEmpty(enemies) && fired < 100) {
    Ref<shot> s = NewObject<shot>();
    s->x = 500;
    s->y = 300;
    s->image = pshot;
    AddLast(shots, s);
    updateshots(0);
    ++fired;
  }
  return fired;
}

// The first frame from 1 on in which an enemy of the kind fires.
int FirstFiringFrame(const Ref<etype>& kind) {
  AddEnemy(kind, 500, 300);
  for (frame = 1; frame < 1000; ++frame) {
    int won = 0;
    updateenemies(won);
    if (!ListEmpty(shots)) return frame;
  }
  return 0;
}

TEST_F(KindsTest, EachKindTakesItsShotsScoresItsPointsAndFiresInItsFrames) {
  for (const KindRow& row : kRows) {
    SCOPED_TRACE(testing::Message() << "kind " << row.kind);
    const Ref<etype>& kind = kindnumber(row.kind);
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->ai, row.ai);
    ResetGameState();
    EXPECT_EQ(ShotsToDestroy(kind), row.shots);
    EXPECT_EQ(playerscore, row.points);
    ResetGameState();
    EXPECT_EQ(FirstFiringFrame(kind), row.firstfire);
  }
}

TEST_F(KindsTest, KindsAreTheFifteenGlobalsInOrder) {
  const Ref<etype>* globals[] = {&etype1,  &etype2,  &etype3,  &etype4,  &etype5,
                                 &etype6,  &etype7,  &etype8,  &etype9,  &etype10,
                                 &etype11, &etype12, &etype13, &etype14, &etype15};
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(kindnumber(n), *globals[n - 1]) << "kind " << n;
}

TEST_F(KindsTest, FifteenDistinctKindsShareTwelveBehaviours) {
  std::set<etype*> kinds;
  std::set<int> behaviours;
  for (int n = 1; n <= 15; ++n) {
    kinds.insert(kindnumber(n).get());
    behaviours.insert(kindnumber(n)->ai);
  }
  EXPECT_EQ(kinds.size(), 15u);
  EXPECT_EQ(behaviours, (std::set<int>{1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 14, 15}));
}

TEST_F(KindsTest, NumbersOutsideOneToFifteenNameNoKind) {
  for (int n : {0, 16, -1}) EXPECT_FALSE(kindnumber(n)) << n;
}

// Each image is its kind's own, square at the kind's side, with its handle at the centre.
TEST_F(KindsTest, ImagesAreSquareAtTheirSideAndCentred) {
  std::set<TImage*> images;
  for (const KindRow& row : kRows) {
    const int n = row.kind;
    const ImageRef& image = kindnumber(n)->image;
    ASSERT_TRUE(image && GetImageWidth(image) > 0) << "kind " << n << " has no picture";
    images.insert(image.get());
    EXPECT_EQ(GetImageWidth(image), row.side) << "kind " << n;
    EXPECT_EQ(GetImageHeight(image), row.side) << "kind " << n;
    EXPECT_EQ(ImageHandleX(image), row.side * 0.5f) << "kind " << n;
    EXPECT_EQ(ImageHandleY(image), row.side * 0.5f) << "kind " << n;
  }
  EXPECT_EQ(images.size(), 15u);
}

}  // namespace
