#include "framework/list.h"
#include "framework/testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct item {
  int id = 0;
};

Ref<item> Make(int id) {
  Ref<item> i = NewObject<item>();
  i->id = id;
  return i;
}

std::vector<int> Ids(const Ref<TList<item>>& list) {
  std::vector<int> ids;
  for (const Ref<item>& i : *list) ids.push_back(i->id);
  return ids;
}

}  // namespace

TEST(ListTest, NewObjectHasZeroFields) {
  EXPECT_EQ(NewObject<item>()->id, 0);
}

// Removing the element being visited, wherever it stands, lets the walk go on with the
// element after it, and every element is visited exactly once.
TEST(ListTest, RemovingTheCurrentElementDuringAWalk) {
  struct Case {
    int remove_id;
    std::vector<int> left;
  };
  for (const Case& c : {Case{1, {2, 3, 4}}, Case{2, {1, 3, 4}}, Case{4, {1, 2, 3}}}) {
    Ref<TList<item>> list = NewList<item>();
    for (int id = 1; id <= 4; ++id) AddLast(list, Make(id));
    std::vector<int> visited;
    for (const Ref<item>& i : *list) {
      visited.push_back(i->id);
      if (i->id == c.remove_id) Remove(list, i);
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4})) << "removing " << c.remove_id;
    EXPECT_EQ(Ids(list), c.left) << "removing " << c.remove_id;
  }
}

TEST(ListTest, RemovingEveryElementDuringAWalkEmptiesTheList) {
  Ref<TList<item>> list = NewList<item>();
  for (int id = 1; id <= 3; ++id) AddLast(list, Make(id));
  int visits = 0;
  for (const Ref<item>& i : *list) {
    Remove(list, i);
    Remove(list, i);  // a second removal changes nothing
    ++visits;
  }
  EXPECT_EQ(visits, 3);
  EXPECT_TRUE(ListEmpty(list));
}

TEST(ListTest, RemoveTakesTheFirstIdenticalObjectOnlyAndIgnoresStrangers) {
  Ref<TList<item>> list = NewList<item>();
  Ref<item> a = Make(1);
  AddLast(list, a);
  AddLast(list, Make(2));
  AddLast(list, a);
  Remove(list, Make(1));  // equal fields, another object: nothing happens
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 1}));
  Remove(list, a);
  EXPECT_EQ(Ids(list), (std::vector<int>{2, 1}));
}

// The shot step's shape: an inner walk over another list removes both its own current
// element and the current element of the outer walk; both walks carry on.
TEST(ListTest, InnerWalkRemovesCurrentOfOuterWalk) {
  Ref<TList<item>> outer = NewList<item>();
  Ref<TList<item>> inner = NewList<item>();
  for (int id = 1; id <= 3; ++id) AddLast(outer, Make(id));
  for (int id = 10; id <= 13; ++id) AddLast(inner, Make(id));
  std::vector<int> outer_seen;
  int inner_visits = 0;
  for (const Ref<item>& o : *outer) {
    outer_seen.push_back(o->id);
    for (const Ref<item>& i : *inner) {
      ++inner_visits;
      if (o->id == 2 && (i->id == 11 || i->id == 12)) {
        Remove(inner, i);
        Remove(outer, o);
      }
    }
    EXPECT_GE(o->id, 1);  // still readable after its removal
  }
  EXPECT_EQ(outer_seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(inner_visits, 4 + 4 + 2);
  EXPECT_EQ(Ids(outer), (std::vector<int>{1, 3}));
  EXPECT_EQ(Ids(inner), (std::vector<int>{10, 13}));
}

TEST(ListTest, RemovedObjectStaysAliveWhileTheWalkHoldsIt) {
  Ref<TList<item>> list = NewList<item>();
  AddLast(list, Make(7));
  std::weak_ptr<item> watch = ListFirst(list);
  for (const Ref<item>& i : *list) {
    Remove(list, i);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(i->id, 7);
  }
  EXPECT_TRUE(watch.expired());  // freed once nothing refers to it
}

TEST(ListTest, ClearEmptiesAndTheListCanBeRefilled) {
  Ref<TList<item>> list = NewList<item>();
  AddLast(list, Make(1));
  AddLast(list, Make(2));
  Clear(list);
  EXPECT_TRUE(ListEmpty(list));
  AddLast(list, Make(3));
  EXPECT_EQ(Ids(list), (std::vector<int>{3}));
}
