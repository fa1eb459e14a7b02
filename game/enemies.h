#pragma once
// The enemy step: each enemy drawn, moved and fired by its kind's behaviour.

// Draws every enemy, moves it and lets it fire as its kind behaves, and removes it once it
// is far enough below the window. Clears `won` for every enemy visited: no enemy left
// standing is what the win test asks for.
void updateenemies(int& won);
