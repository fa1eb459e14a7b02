/*
 * Holds the five global lists of live objects, made empty by createlists, and the wave and spawn
 * factories; wave::add appends to waves, so createlists must run first.
 */
#include "game/objects.h"

Ref<TList<wave>> waves;
Ref<TList<enemy>> enemies;
Ref<TList<particle>> particles;
Ref<TList<shot>> shots;
Ref<TList<streaks>> bursts;

Ref<TList<spawn>> wave::add(std::int32_t time) {
  Ref<wave> w = NewObject<wave>();
  w->time = time;
  AddLast(waves, w);
  return w->contain;
}

Ref<spawn> spawn::make(const Ref<etype>& enemytype, std::int32_t x, std::int32_t offset) {
  Ref<spawn> s = NewObject<spawn>();
  s->enemytype = enemytype;
  s->x = x;
  s->offset = offset;
  return s;
}

void createlists() {
  waves = NewList<wave>();
  enemies = NewList<enemy>();
  particles = NewList<particle>();
  shots = NewList<shot>();
  bursts = NewList<streaks>();
}
