// Temporary stand-ins until the title screen, high scores and name entry land; delete then.
#include "game/highscores.h"
#include "game/nameentry.h"
#include "game/title.h"
const std::int32_t hscount = 20;
const std::int32_t hsbase = 14000;
const std::int32_t hsstep = 2000;
std::vector<std::int32_t> hsscores;
std::vector<String> hsnames;
void createscoretable() {
  hsscores.assign(hscount, 0);
  hsnames.assign(hscount, String());
}
void loadscores() {}
void savescores() {}
void resetscores() {}
void entername(int) {}
void centretext(const String&, int, int) {}
void titleloop() {
  for (;;) {
  }
}
String titlerow(int) { return String(); }
