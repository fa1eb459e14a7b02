// Temporary stand-ins until the play-screen display and effects land; delete then.
#include "game/display.h"
#include "game/effects.h"
void drawbackground() {}
void drawbars() {}
void drawglows() {}
void drawscore() {}
void drawclosing() {}
void drawbursts() {}
void drawparticles() {}
void drawheattint() {}
void drawflash() {}
