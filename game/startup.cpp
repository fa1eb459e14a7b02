#include "game/startup.h"

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/highscores.h"
#include "game/kinds.h"
#include "game/objects.h"
#include "game/title.h"

void startupsteps() {
  registercontent();
  InitFrameworkServices();
  createlists();  // the seven record types need no registration of their own
  AppTitle("Brivanta");
  OpenGraphics(1024, 768, 0, 60, 0);
  computefield();
  SetBlend(kBlendAlpha);
  SetDefaultImageFlags(kImageFlagFiltered);
  HidePointer();
  createscoretable();
  loadscores();
  loadsounds();
  loadimages();
  buildkinds();
  shield = maxshield;
}

namespace {

// Every start-up step, then the title loop; never returns.
void startup() {
  startupsteps();
  titleloop();
}

}  // namespace

int gameentry() {
  InitRuntimeCore();
  startup();
  return 0;
}

int checkquit() {
  if (IsKeyDown(kKeyEscape)) EndProgram();
  if (CloseRequested()) EndProgram();
  return 0;
}
