/*
 * Defines the globals shared between frames and centres the 512-pixel field in the window: an
 * 800-pixel window gives fieldleft 144 and fieldright 656.
 */
#include "game/gamestate.h"

#include "framework/graphics.h"

std::int32_t fieldwidth = 512;
std::int32_t fieldleft = 0;
std::int32_t fieldright = 0;
std::int32_t screenheight = 0;

std::int32_t playerx = 0;
std::int32_t playery = 0;
std::int32_t frame = 0;
std::int32_t playerscore = 0;
std::int32_t playerheat = 0;
std::int32_t maxheat = 0;
std::int32_t shield = 0;
const std::int32_t maxshield = 2000;
float flash = 0;

void computefield() {
  fieldleft = (ScreenWidth() - fieldwidth) / 2;
  fieldright = fieldwidth + fieldleft;
  screenheight = ScreenHeight();
}
