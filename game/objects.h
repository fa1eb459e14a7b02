#pragma once
// The seven record types of a game and the five global lists of live objects.
// Fields are in declared order; a new object has every field zero or null.

#include <cstdint>

#include "framework/graphics.h"
#include "framework/list.h"

struct etype;
struct spawn;

// The enemies the schedule releases together at one frame.
struct wave {
  std::int32_t time = 0;
  Ref<TList<spawn>> contain = NewList<spawn>();

  // Creates a wave due at `time`, queues it in `waves` and returns its own spawn list.
  static Ref<TList<spawn>> add(std::int32_t time);
};

// One enemy placement in a wave.
struct spawn {
  std::int32_t x = 0;       // from the play field's left edge
  std::int32_t offset = 0;  // extra distance above the top edge
  Ref<etype> enemytype;

  static Ref<spawn> make(const Ref<etype>& enemytype, std::int32_t x, std::int32_t offset);
};

// One enemy kind.
struct etype {
  std::int32_t hits = 0;
  std::int32_t score = 0;
  ImageRef image;
  std::int32_t ai = 0;
};

// One live enemy ship.
struct enemy {
  float x = 0;
  float y = 0;
  float hits = 0;
  Ref<etype> parent;
  std::int32_t isboss = 0;  // declared and always 0
};

// A short-lived hit sprite.
struct particle {
  ImageRef image;
  float x = 0;
  float y = 0;
  float life = 0;
};

// A projectile of either side; it is the player's exactly when its image is pshot.
struct shot {
  float x = 0;
  float y = 0;
  float vel = 0;
  float ang = 0;
  ImageRef image;
  std::int32_t heat = 0;
};

// One explosion burst.
struct streaks {
  float x = 0;
  float y = 0;
  std::int32_t time = 0;
  float scale = 0;
};

extern Ref<TList<wave>> waves;
extern Ref<TList<enemy>> enemies;
extern Ref<TList<particle>> particles;
extern Ref<TList<shot>> shots;
extern Ref<TList<streaks>> bursts;

// Start-up: creates the five lists, each empty.
void createlists();
