#include "game/display.h"

#include <cstdint>

#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/maths.h"
#include "framework/strings.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/objects.h"

namespace {

// Bars: 28 wide, 500 high, standing on y 600, 40 pixels in from either window edge.
constexpr int kBarWidth = 28;
constexpr int kBarHeight = 500;
constexpr int kBarTop = 100;
constexpr int kBarBottom = 600;
constexpr int kBarInset = 40;

// One bar: its grey column, then the fill for `ratio` standing on the column's bottom.
// The fill's top and height go through unrounded, so a fill can end mid-pixel.
void drawbar(int x, double ratio, int r, int g, int b) {
  SetColor(80, 80, 80);
  DrawRect(static_cast<float>(x), kBarTop, kBarWidth, kBarHeight);
  SetColor(r, g, b);
  DrawRect(static_cast<float>(x), static_cast<float>(kBarBottom - ratio * kBarHeight), kBarWidth,
           static_cast<float>(ratio * kBarHeight));
}

}  // namespace

// Two copies of the 1024-row star image scroll down the field 6 pixels a frame; then the
// side panels get a faint black veil so that whatever crosses them fades over a second.
void drawbackground() {
  SetColor(200, 200, 200);
  const std::int32_t sy = (frame * 6) % 1024;
  DrawImageAt(stars, static_cast<float>(fieldleft), static_cast<float>(sy), 0);
  DrawImageAt(stars, static_cast<float>(fieldleft), static_cast<float>(sy - 1024), 0);
  SetAlpha(0.042f);
  SetColor(0, 0, 0);
  DrawRect(0, 0, static_cast<float>(fieldleft), static_cast<float>(ScreenHeight()));
  DrawRect(static_cast<float>(fieldright), 0, static_cast<float>(fieldleft),
           static_cast<float>(ScreenHeight()));
  SetAlpha(1);
  SetColor(255, 255, 255);
}

// Heat on the left turns from green to red as it fills; the shield on the right turns
// from blue to cyan. The shield's colour stays current afterwards.
void drawbars() {
  SetColor(255, 255, 255);
  DrawTextAt("Heat", 39, 80);
  const int shieldx = ScreenWidth() - kBarWidth - kBarInset;
  DrawTextAt("Shield", static_cast<float>(shieldx - 11), 80);

  const double r = static_cast<double>(playerheat) / maxheat;
  drawbar(kBarInset, r, TruncateToInt(r * 255), TruncateToInt((1 - r) * 255), 50);

  const double s = static_cast<double>(shield) / maxshield;
  drawbar(shieldx, s, 0, TruncateToInt(s * 255), 255);
}

// A soft glow five times the mask's size under every shot of either side.
void drawglows() {
  SetColor(255, 255, 255);
  SetDrawScale(5, 5);
  for (const Ref<shot>& s : *shots) DrawImageAt(bmask, s->x, s->y, 0);
  SetDrawScale(1, 1);
}

// The score never shows, nor leaves a game, below zero.
void drawscore() {
  if (playerscore < 0) playerscore = 0;
  SetColor(255, 255, 255);
  DrawTextAt(ConcatStrings("Score: ", StringFromInt(playerscore)), 8, 8);
}

// A whisper of black over everything keeps old pixels from lingering, then the aiming
// disc goes on top; the frame ends in white at alpha 1, as the next one expects.
void drawclosing() {
  SetAlpha(0.01f);
  SetColor(0, 0, 0);
  DrawRect(0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()));
  SetAlpha(0.7f);
  SetColor(255, 255, 255);
  DrawOval(static_cast<float>(MousePosX() - 18), static_cast<float>(MousePosY() - 18), 36, 36);
  SetAlpha(1);
}
