#include "game/enemies.h"

#include "framework/graphics.h"
#include "framework/list.h"
#include "framework/maths.h"
#include "framework/random.h"
#include "framework/sound.h"
#include "game/behaviours.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/objects.h"

namespace {

constexpr float kEnemyAlpha = 0.8f;
// Below the window by more than this, an enemy is gone for good.
constexpr int kLeaveBelow = 140;

void move(enemy& e, const behaviour& b) {
  e.y = float(double(e.y) + b.fall(e));
  if (b.drift) b.drift(e);
}

// One aimed shot: the direction from the aim point to the ship's centre, plus a fresh
// uniform error in [-k, k).
void fireone(const enemy& e, const behaviour& b, const muzzle& g) {
  Ref<shot> s = NewObject<shot>();
  s->x = float(double(e.x) + g.dx);
  s->y = float(double(e.y) + b.aimdy);
  s->vel = b.vel;
  const double aimx = double(e.x);
  const double aimy = double(e.y) + b.aimdy;
  double a = ATan2Degrees(aimy - playery, aimx - playerx) + 180;
  a = a + RandomRange(-double(b.error), double(b.error));
  s->ang = float(a);
  s->image = *g.image;
  s->heat = b.heat;
  AddLast(shots, s);
}

void fire(const enemy& e, const behaviour& b) {
  if (!firesinframe(b, frame)) return;
  for (int i = 0; i < b.barrels; ++i) fireone(e, b, b.barrel[i]);
  Play(shot2sound);
}

}  // namespace

void updateenemies(int& won) {
  SetColor(255, 255, 255);
  SetAlpha(kEnemyAlpha);
  for (const Ref<enemy>& e : *enemies) {
    won = 0;
    DrawImageAt(e->parent->image, e->x, e->y, 0);
    if (const behaviour* b = behaviourof(e->parent->ai)) {
      move(*e, *b);
      fire(*e, *b);
    }
    if (e->y > ScreenHeight() + kLeaveBelow) Remove(enemies, e);
  }
}
