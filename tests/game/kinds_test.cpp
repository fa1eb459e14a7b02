// The fifteen enemy kinds as start-up leaves them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/graphics.h"
#include "game/kinds.h"
#include "tests/game/fixture.h"

namespace {

struct KindRow {
  Ref<etype>* global;
  int side;  // the image is square
  int hits, score, ai;
};

const KindRow kRows[] = {
    {&etype1, 64, 12, 100, 1},   {&etype2, 100, 25, 300, 2},  {&etype3, 48, 5, 50, 3},
    {&etype4, 78, 15, 200, 4},   {&etype5, 68, 39, 250, 2},   {&etype6, 150, 150, 800, 6},
    {&etype7, 34, 3, 50, 7},     {&etype8, 84, 68, 400, 6},   {&etype9, 64, 19, 250, 9},
    {&etype10, 58, 17, 150, 10}, {&etype11, 72, 21, 150, 11}, {&etype12, 66, 55, 400, 12},
    {&etype13, 70, 75, 250, 1},  {&etype14, 50, 65, 250, 14}, {&etype15, 180, 212, 2000, 15},
};

class KindsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BootGame(); }
};

TEST_F(KindsTest, EachKindHoldsItsRow) {
  for (int n = 1; n <= 15; ++n) {
    const KindRow& row = kRows[n - 1];
    const Ref<etype>& kind = *row.global;
    ASSERT_TRUE(kind) << "kind " << n;
    EXPECT_EQ(kind->hits, row.hits) << "kind " << n;
    EXPECT_EQ(kind->score, row.score) << "kind " << n;
    EXPECT_EQ(kind->ai, row.ai) << "kind " << n;
    EXPECT_EQ(kindnumber(n), kind) << "kind " << n;
  }
}

TEST_F(KindsTest, FifteenDistinctKindsShareTwelveBehaviours) {
  std::set<etype*> kinds;
  std::set<int> behaviours;
  for (const KindRow& row : kRows) {
    kinds.insert(row.global->get());
    behaviours.insert((*row.global)->ai);
  }
  EXPECT_EQ(kinds.size(), 15u);
  EXPECT_EQ(behaviours, (std::set<int>{1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 14, 15}));
}

TEST_F(KindsTest, NumbersOutsideOneToFifteenNameNoKind) {
  for (int n : {0, 16, -1}) EXPECT_FALSE(kindnumber(n)) << n;
}

// Each image is its kind's own, square at the kind's side, with its handle at the centre.
// Kinds whose picture is not among the content yet are left out.
TEST_F(KindsTest, ImagesAreSquareAtTheirSideAndCentred) {
  int checked = 0;
  std::set<TImage*> images;
  for (int n = 1; n <= 15; ++n) {
    const KindRow& row = kRows[n - 1];
    const ImageRef& image = (*row.global)->image;
    if (!image || GetImageWidth(image) == 0) continue;
    ++checked;
    images.insert(image.get());
    EXPECT_EQ(GetImageWidth(image), row.side) << "kind " << n;
    EXPECT_EQ(GetImageHeight(image), row.side) << "kind " << n;
    EXPECT_EQ(ImageHandleX(image), row.side * 0.5f) << "kind " << n;
    EXPECT_EQ(ImageHandleY(image), row.side * 0.5f) << "kind " << n;
  }
  EXPECT_EQ(images.size(), static_cast<std::size_t>(checked));
  if (checked == 0) GTEST_SKIP() << "no enemy ship picture is among the content yet";
}

}  // namespace
