#include "game/kinds.h"

#include <cstdint>
#include <string>

#include "framework/graphics.h"

Ref<etype> etype1, etype2, etype3, etype4, etype5, etype6, etype7, etype8, etype9, etype10, etype11,
    etype12, etype13, etype14, etype15;

namespace {

// One row of the kinds table; the image file is "eship<n>.png" for kind n.
struct kindrow {
  Ref<etype>* global;
  std::int32_t hits;
  std::int32_t score;
  std::int32_t ai;
};

// Kinds 1 to 15 in order. Behaviours 1, 2 and 6 serve two kinds each.
// clang-format off
const kindrow kKinds[] = {
    // global      hits  score  ai
    {&etype1,     12,   100,  1},
    {&etype2,     25,   300,  2},
    {&etype3,      5,    50,  3},
    {&etype4,     15,   200,  4},
    {&etype5,     39,   250,  2},
    {&etype6,    150,   800,  6},
    {&etype7,      3,    50,  7},
    {&etype8,     68,   400,  6},
    {&etype9,     19,   250,  9},
    {&etype10,    17,   150, 10},
    {&etype11,    21,   150, 11},
    {&etype12,    55,   400, 12},
    {&etype13,    75,   250,  1},
    {&etype14,    65,   250, 14},
    {&etype15,   212,  2000, 15},
};
// clang-format on
constexpr int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

}  // namespace

void buildkinds() {
  for (int n = 1; n <= kKindCount; ++n) {
    const kindrow& row = kKinds[n - 1];
    Ref<etype> kind = NewObject<etype>();
    kind->hits = row.hits;
    kind->score = row.score;
    kind->image = LoadImageResource("incbin::eship" + std::to_string(n) + ".png", -1);
    CentreImageHandle(kind->image);
    kind->ai = row.ai;
    *row.global = kind;
  }
}

const Ref<etype>& kindnumber(int n) {
  static const Ref<etype> none;
  if (n < 1 || n > kKindCount) return none;
  return *kKinds[n - 1].global;
}
