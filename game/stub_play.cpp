// Temporary stand-ins until the kinds, schedule and frame loop land; delete then.
#include "game/kinds.h"
#include "game/playgame.h"
#include "game/schedule.h"
Ref<etype> etype1, etype2, etype3, etype4, etype5, etype6, etype7, etype8, etype9, etype10, etype11,
    etype12, etype13, etype14, etype15;
void buildkinds() {}
const Ref<etype>& kindnumber(int) { return etype1; }
void buildschedule() {}
void playgame() {}
void spawnwaves() {}
void restartmusic() {}
