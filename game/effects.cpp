#include "game/effects.h"

#include <algorithm>

#include "framework/graphics.h"
#include "framework/maths.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/objects.h"

namespace {

constexpr int kBurstStreaks = 8;
constexpr int kBurstFrames = 80;

void fillwindow() {
  DrawRect(0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
}

// One burst at its current age: eight streaks, each lying along its own ray and flying
// out along it, the star turning and fading as it ages.
void drawburst(const streaks& b) {
  for (int i = 0; i < kBurstStreaks; ++i) {
    const float a = static_cast<float>(i * 45 + b.time * static_cast<double>(1.4f));
    SetDrawRotation(a);
    SetAlpha((kBurstFrames - b.time) / 80.0);
    SetDrawScale(b.scale, b.scale);
    DrawImageAt(streak, static_cast<float>(b.x + CosDegrees(a) * b.time * 1.5f),
                static_cast<float>(b.y + SinDegrees(a) * b.time * 1.5f), 0);
  }
}

}  // namespace

// Bursts outlive the game that made them: they age here, and nowhere else, until they
// have been drawn at every age from 0 to 80.
void drawbursts() {
  for (const Ref<streaks>& b : *bursts) {
    // In this order, so that a scale that compares with nothing still ends in range.
    if (!(b->scale <= 2.3f)) b->scale = 2.3f;
    if (!(b->scale >= 0.4f)) b->scale = 0.4f;
    drawburst(*b);
    b->time += 1;
    if (b->time > kBurstFrames) Remove(bursts, b);
  }
  SetDrawRotation(0);
  SetAlpha(1);
  SetDrawScale(1, 1);
}

// Hit sprites stand still and show for as many frames as their life, the frame that
// takes them out of the list included.
void drawparticles() {
  SetDrawScale(1.8f, 1.8f);
  for (const Ref<particle>& p : *particles) {
    p->life = static_cast<float>(p->life - 1.0);
    if (!(p->life > 0)) Remove(particles, p);
    SetAlpha(p->life > 0 ? 40.0 / p->life : 1.0);
    DrawImageAt(p->image, p->x, p->y, 0);
  }
  SetAlpha(1);
  SetDrawScale(1, 1);
}

// Above 55% of the limit the heat colour becomes current, so that a flash in this frame
// comes out in it; the wash itself only shows once the heat is past 110% of the limit.
void drawheattint() {
  const double r = static_cast<double>(playerheat) / maxheat;
  double v = r - 0.55f;
  if (v > 1) v = 1;
  if (v > 0) {
    SetAlpha((v - 0.55f) * 3);
    SetColor(TruncateToInt(r * 255), TruncateToInt((1 - r) * 255), 50);
    fillwindow();
  }
}

// The flash paints the window in whatever colour is current and fades by 0.4 each frame
// that it shows.
void drawflash() {
  if (!(flash >= 0)) flash = 0;
  if (flash > 0) {
    SetAlpha(std::min(flash / static_cast<double>(4.5f), 1.0));
    fillwindow();
    flash = static_cast<float>(flash - static_cast<double>(0.4f));
    if (!(flash >= 0)) flash = 0;
  }
}
