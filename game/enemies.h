#pragma once
// The enemy step: each enemy drawn, moved and fired by its kind's behaviour.

// Step 15: clears `won` for every enemy visited.
void updateenemies(int& won);
