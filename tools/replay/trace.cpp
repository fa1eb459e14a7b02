/*
 * Writes the replay's text trace from the game's global state as it stands at each call.
 * PrintPresentLine sums up one present with its counters and list sizes, PrintObjectLines adds one
 * line per live enemy, shot, burst and particle, and PrintTableAndExit ends with the high-score
 * table and the exit code.
 */
#include "framework/testing.h"

#include "tools/replay/trace.h"

#include "game/content.h"
#include "game/gamestate.h"
#include "game/highscores.h"
#include "game/kinds.h"
#include "game/objects.h"

namespace {

// %.9g is exact for 32-bit floats.
double F(float value) {
  return static_cast<double>(value);
}

// Tries kind numbers 1 through 15 and returns the first whose kind equals the given one, or 0 when
// none does.
int KindNumber(const Ref<etype>& kind) {
  for (int n = 1; n <= 15; ++n) {
    if (kindnumber(n) == kind) return n;
  }
  return 0;
}

}  // namespace

void PrintPresentLine(std::FILE* out, long present, int sync) {
  std::fprintf(out,
               "P %ld sync=%d frame=%d ship=%d,%d heat=%d shield=%d score=%d flash=%.9g "
               "waves=%zu enemies=%zu shots=%zu particles=%zu bursts=%zu\n",
               present, sync, frame, playerx, playery, playerheat, shield, playerscore, F(flash),
               ListCount(waves), ListCount(enemies), ListCount(shots), ListCount(particles),
               ListCount(bursts));
}

void PrintObjectLines(std::FILE* out) {
  for (const Ref<enemy>& e : *enemies) {
    std::fprintf(out, "E %d %.9g %.9g %.9g\n", KindNumber(e->parent), F(e->x), F(e->y), F(e->hits));
  }
  for (const Ref<shot>& s : *shots) {
    // A shot is tagged 'p' when it uses the pshot image and 'e' for any other image.
    std::fprintf(out, "S %c %.9g %.9g %.9g %.9g %d\n", s->image == pshot ? 'p' : 'e', F(s->x),
                 F(s->y), F(s->ang), F(s->vel), s->heat);
  }
  for (const Ref<streaks>& b : *bursts) {
    std::fprintf(out, "B %.9g %.9g %d %.9g\n", F(b->x), F(b->y), b->time, F(b->scale));
  }
  for (const Ref<particle>& p : *particles) {
    std::fprintf(out, "Q %.9g %.9g %.9g\n", F(p->x), F(p->y), F(p->life));
  }
}

void PrintTableAndExit(std::FILE* out, int code) {
  for (int i = 0; i < hscount; ++i) {
    std::fprintf(out, "H %d %d ", i, hsscores[i]);
    // Each name byte is printed as two uppercase hex digits, so "AB" becomes 4142 and spaces in a
    // name cannot split the line.
    for (unsigned char c : hsnames[i]) std::fprintf(out, "%02X", c);
    std::fputc('\n', out);
  }
  std::fprintf(out, "X %d\n", code);
  // Flushes so every line written so far reaches the stream before the caller goes on.
  std::fflush(out);
}
