/*
 * Runs every shot each frame: updateshots draws it at its angle, moves it one step of vel along
 * ang, and drops it from shots past a 100-pixel margin. It then tests an enemy shot against the
 * ship and a player shot against every enemy. Hits add bang particles, brighten the flash and
 * change playerscore; an enemy whose hits fall to zero or below leaves enemies and adds a burst
 * and its kind's score.
 */
#include "game/shots.h"

#include "framework/graphics.h"
#include "framework/list.h"
#include "framework/maths.h"
#include "framework/sound.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/objects.h"

namespace {

// Shots fly over the side panels and are dropped only this far outside the window.
constexpr int kLeaveMargin = 100;
// An enemy shot whose truncated distance to the ship's centre is under 20 hits it.
constexpr int kShipRadius = 20;
// The hit radius is the image width over this: a 64-pixel-wide enemy gives 64 / 1.43539 ≈ 44.6, so
// a distance of 44 hits and 45 misses.
constexpr float kRadiusDivisor = 1.43539f;
constexpr int kDamage = 4;
constexpr float kShipHitFlash = 1.25f;
constexpr float kEnemyHitFlash = 0.85f;
constexpr float kShipHitLife = 18;
constexpr float kKillLife = 15;
constexpr float kHitLife = 8;
constexpr int kShipHitCost = 5;
// The burst scale comes from the kind's full hits, not what is left: 150 hits gives 150 / 31 ≈
// 4.84.
constexpr double kBurstDivisor = 31;

Ref<particle> addbang(const shot& s, float life) {
  Ref<particle> p = NewObject<particle>();
  p->image = bang;
  p->x = s.x;
  p->y = s.y;
  p->life = life;
  AddLast(particles, p);
  return p;
}

void fly(shot& s) {
  s.x = float(double(s.x) + CosDegrees(s.ang) * s.vel);
  s.y = float(double(s.y) + SinDegrees(s.ang) * s.vel);
}

bool outsidewindow(const shot& s) {
  return s.x < -kLeaveMargin || s.x > ScreenWidth() + kLeaveMargin ||
         s.y > ScreenHeight() + kLeaveMargin || s.y < -kLeaveMargin;
}

// The shield stops the heat and the glow only; the shot is spent and costs points anyway.
void hitship(const Ref<shot>& s, int shieldon) {
  Remove(shots, s);
  if (!shieldon) {
    playerheat += s->heat;
    DrawImageAt(bmask, float(playerx), float(playery), 0);
  }
  flash = float(double(flash) + kShipHitFlash);
  addbang(*s, kShipHitLife);
  playerscore -= kShipHitCost;
  Play(hitsound);
}

void destroy(const Ref<enemy>& e) {
  Remove(enemies, e);
  playerscore += e->parent->score;
  Ref<streaks> burst = NewObject<streaks>();
  burst->x = e->x;
  burst->y = e->y;
  burst->time = 0;
  burst->scale = float(double(e->parent->hits) / kBurstDivisor);
  AddLast(bursts, burst);
  Play(explodesound);
}

// A player shot damages every enemy whose radius holds it, even after it has left `shots`.
void hitenemies(const Ref<shot>& s) {
  const std::int32_t sx = TruncateToInt(s->x);
  const std::int32_t sy = TruncateToInt(s->y);
  for (const Ref<enemy>& e : *enemies) {
    const std::int32_t d = distance(sx, sy, TruncateToInt(e->x), TruncateToInt(e->y));
    const double radius = GetImageWidth(e->parent->image) / double(kRadiusDivisor);
    if (!(d < radius)) continue;
    flash = float(double(flash) + kEnemyHitFlash);
    // Each hit removes 4: a kind with 12 hits dies on the third (12, 8, 4, 0).
    e->hits = float(double(e->hits) - kDamage);
    Ref<particle> p = addbang(*s, 0);
    if (e->hits <= 0) {
      p->life = kKillLife;
      destroy(e);
    } else {
      p->life = kHitLife;
      Play(hitsound);
    }
    Remove(shots, s);
  }
}

}  // namespace

std::int32_t distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  const std::int32_t dx = x1 - x2;
  const std::int32_t dy = y1 - y2;
  const double a = PowerOf(dx, 2.0);
  const double b = PowerOf(dy, 2.0);
  // Truncated, not rounded: (0,0) to (3,4) gives 5, and (0,0) to (1,1) gives 1 from about 1.41.
  return TruncateToInt(PowerOf(a + b, 0.5));
}

void updateshots(int shieldon) {
  for (const Ref<shot>& s : *shots) {
    SetDrawRotation(s->ang);
    DrawImageAt(s->image, s->x, s->y, 0);
    fly(*s);
    if (outsidewindow(*s)) Remove(shots, s);
    const bool playershot = s->image == pshot;
    if (!playershot &&
        distance(TruncateToInt(s->x), TruncateToInt(s->y), playerx, playery) < kShipRadius) {
      hitship(s, shieldon);
    }
    if (playershot) hitenemies(s);
  }
  SetDrawScale(1, 1);
  // The rotation set for each shot would otherwise tilt whatever is drawn next.
  SetDrawRotation(0);
}
