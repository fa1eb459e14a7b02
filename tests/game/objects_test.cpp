// The game's record types and the two creating functions of the schedule.

#include <gtest/gtest.h>

#include "framework/testing.h"

#include "game/objects.h"
#include "tests/game/fixture.h"

namespace {

// Boots the game once for the whole suite and resets game state before and after each test, so the
// global lists such as `waves` start each test with nothing from the test before.
class ObjectsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BootGame(); }
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }
};

// An unset reference field (kind, image, parent) must read as false, and every number must start
// at zero.
TEST_F(ObjectsTest, NewRecordsHoldZerosAndNulls) {
  const Ref<spawn> s = NewObject<spawn>();
  EXPECT_EQ(s->x, 0);
  EXPECT_EQ(s->offset, 0);
  EXPECT_FALSE(s->enemytype);
  const Ref<etype> k = NewObject<etype>();
  EXPECT_EQ(k->hits, 0);
  EXPECT_EQ(k->score, 0);
  EXPECT_FALSE(k->image);
  EXPECT_EQ(k->ai, 0);
  const Ref<enemy> e = NewObject<enemy>();
  EXPECT_EQ(e->x, 0.0f);
  EXPECT_EQ(e->y, 0.0f);
  EXPECT_EQ(e->hits, 0.0f);
  EXPECT_FALSE(e->parent);
  EXPECT_EQ(e->isboss, 0);
  const Ref<particle> p = NewObject<particle>();
  EXPECT_FALSE(p->image);
  EXPECT_EQ(p->x, 0.0f);
  EXPECT_EQ(p->y, 0.0f);
  EXPECT_EQ(p->life, 0.0f);
  const Ref<shot> sh = NewObject<shot>();
  EXPECT_EQ(sh->x, 0.0f);
  EXPECT_EQ(sh->y, 0.0f);
  EXPECT_EQ(sh->vel, 0.0f);
  EXPECT_EQ(sh->ang, 0.0f);
  EXPECT_FALSE(sh->image);
  EXPECT_EQ(sh->heat, 0);
  const Ref<streaks> b = NewObject<streaks>();
  EXPECT_EQ(b->x, 0.0f);
  EXPECT_EQ(b->y, 0.0f);
  EXPECT_EQ(b->time, 0);
  EXPECT_EQ(b->scale, 0.0f);
}

// Each wave must get a non-null `contain` list of its own, so spawns added to one wave never show
// up in another.
TEST_F(ObjectsTest, EveryNewWaveHasAnEmptySpawnListOfItsOwn) {
  const Ref<wave> a = NewObject<wave>();
  const Ref<wave> b = NewObject<wave>();
  EXPECT_EQ(a->time, 0);
  ASSERT_TRUE(a->contain);
  EXPECT_TRUE(ListEmpty(a->contain));
  EXPECT_NE(a->contain, b->contain);
}

// `wave::add` appends a wave with the given time to the global `waves` and returns that wave's own
// spawn list.
TEST_F(ObjectsTest, AddQueuesTheWaveAndReturnsItsOwnSpawnList) {
  const Ref<TList<spawn>> first = wave::add(300);
  const Ref<TList<spawn>> second = wave::add(300);
  ASSERT_EQ(ListCount(waves), 2u);
  EXPECT_EQ(ListFirst(waves)->time, 300);
  EXPECT_EQ(ListFirst(waves)->contain, first);
  EXPECT_NE(first, second);

  // The spawn added through the returned list is counted through `waves`, which shows it is the
  // wave's own list.
  AddLast(first, spawn::make(nullptr, 1, 2));
  EXPECT_EQ(ListCount(ListFirst(waves)->contain), 1u);
  EXPECT_TRUE(ListEmpty(second));
}

// The arguments go kind, x, offset, and `make` only builds the spawn: `waves` stays empty.
TEST_F(ObjectsTest, MakeTakesKindXAndOffsetInThatOrderAndQueuesNothing) {
  const Ref<etype> kind = NewObject<etype>();
  const Ref<spawn> s = spawn::make(kind, 120, 70);
  EXPECT_EQ(s->enemytype, kind);
  EXPECT_EQ(s->x, 120);
  EXPECT_EQ(s->offset, 70);
  EXPECT_TRUE(ListEmpty(waves));
}

// The inner loop stops below `i`, so each of the 10 pairs of lists is compared once.
TEST_F(ObjectsTest, StartUpLeavesTheFiveListsDistinct) {
  const void* lists[] = {waves.get(), enemies.get(), particles.get(), shots.get(), bursts.get()};
  for (std::size_t i = 0; i < 5; ++i) {
    ASSERT_NE(lists[i], nullptr) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(lists[i], lists[j]) << i << " " << j;
  }
}

}  // namespace
