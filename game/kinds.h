#pragma once
// The fifteen enemy kinds, built once at start-up and never changed.

#include "game/objects.h"

extern Ref<etype> etype1, etype2, etype3, etype4, etype5, etype6, etype7, etype8, etype9, etype10,
    etype11, etype12, etype13, etype14, etype15;

// Builds etype1 to etype15 in order, each loading and centring its image.
void buildkinds();
// The kind of number n (1..15).
const Ref<etype>& kindnumber(int n);
