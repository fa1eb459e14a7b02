/*
 * Holds each enemy kind's movement and firing rules in one constant table keyed by ai number;
 * enemy code finds a row with behaviourof, applies fall and then drift, and shoots when
 * firesinframe agrees.
 */
#include "game/behaviours.h"

#include "framework/maths.h"
#include "game/content.h"
#include "game/gamestate.h"

namespace {

// Sine and cosine take pixel coordinates as degrees, so the weaves repeat every 360 pixels
// of descent (1080 for the slow sweep of behaviours 12 and 14).
void weave(enemy& e, double sine, float width) {
  // Shifts x by at most width per call: at y = 90 with width 0.58, x gains 0.58.
  e.x = float(double(e.x) + sine * width);
}

double slowsweep(const enemy& e) {
  // The y divided by 3 is reduced by 540 before the sine: y = 810 gives 270 degrees and a full
  // swing to the left.
  return SinDegrees(FloatRemainder(double(e.y) / 3, 540));
}

// Holds an enemy 60 pixels inside both edges of the play field.
void keepinfield(enemy& e) {
  // With fieldleft 144 and fieldwidth 512, x stays within 204 to 596.
  constexpr int kInset = 60;
  if (e.x < fieldleft + kInset) e.x = float(fieldleft + kInset);
  if (e.x > fieldleft + fieldwidth - kInset) e.x = float(fieldleft + fieldwidth - kInset);
}

// All behaviour-10 enemies zigzag in step on a 67-frame cycle: left, still, right, still.
void zigzag(enemy& e) {
  // p runs from 0 to 528: frames 0 to 16 of each cycle step left and frames 34 to 50 step right,
  // 17 of each, so the two 2.1-pixel runs cancel.
  const int p = (frame % 67) * 8;
  if (p < 135) e.x = float(double(e.x) - 2.1f);
  if (p > 267 && p < 403) e.x = float(double(e.x) + 2.1f);
}

// clang-format off
const behaviour kBehaviours[] = {
  {.ai = 1,
   .fall = [](const enemy&) { return double(1.2f); },
   .cycle = 90, .vel = 5.4f, .error = 12.9718f, .heat = 85,
   .barrel = {{0, &eshot1}}},
  {.ai = 2,
   .fall = [](const enemy&) { return 1.0; },
   .cycle = 72, .vel = 4.2f, .error = 2.9718f, .heat = 180,
   .barrel = {{0, &eshot2}}},
  {.ai = 3,
   .fall = [](const enemy&) { return 3.0; },
   .drift = [](enemy& e) { weave(e, SinDegrees(e.y), 0.08f); },
   .cycle = 150, .vel = 4.2f, .error = 6.9718f, .heat = 35,
   .barrel = {{0, &eshot3}}},
  {.ai = 4,
   .fall = [](const enemy&) { return 1.0; },
   .drift = [](enemy& e) { weave(e, SinDegrees(e.y), 0.58f); },
   .cycle = 400, .last = 179, .every = 5, .vel = 5.9f, .error = 3.9718f, .heat = 29,
   .barrel = {{0, &eshot3}}},
  {.ai = 6,
   .fall = [](const enemy&) { return double(0.51f); },
   .cycle = 152, .vel = 7.82f, .error = 1.9718f, .heat = 199,
   .barrels = 2, .barrel = {{-26, &eshot6}, {26, &eshot6}}},
  {.ai = 7,
   .fall = [](const enemy& e) {
     // The step is always at least 2: the inner term runs from 0 to 3.6, so the step runs from 2
     // to 6.32, for example 6.32 at y = 90.
     return AbsFloat(SinDegrees(e.y) * 1.8f + 1.8f) * 1.2f + 2;
   },
   .drift = [](enemy& e) { weave(e, SinDegrees(e.y), 0.28f); },
   .cycle = 150, .vel = 6.2f, .error = 6.9718f, .heat = 49,
   .barrel = {{0, &eshot7}}},
  {.ai = 9,
   .fall = [](const enemy& e) { return AbsFloat(CosDegrees(e.x) * 2.34f) + 0.98f; },
   .drift = [](enemy& e) { weave(e, SinDegrees(e.y), 0.48f); },
   .cycle = 78, .vel = 5.2f, .error = 0.9718f, .heat = 85,
   .barrel = {{0, &eshot1}}},
  {.ai = 10,
   .fall = [](const enemy&) { return 2.0; },
   .drift = zigzag,
   .cycle = 67, .vel = 4.4f, .error = 5.9718f, .heat = 59,
   .barrel = {{0, &eshot6}}},
  {.ai = 11,
   .fall = [](const enemy&) { return double(0.412f); },
   .cycle = 177, .vel = 1.04f, .error = 15.9718f, .heat = 549,
   .barrel = {{0, &eshot11}}},
  {.ai = 12,
   .fall = [](const enemy&) { return double(1.112f); },
   .drift = [](enemy& e) { weave(e, slowsweep(e), 1.19f); keepinfield(e); },
   .cycle = 77, .vel = 6.1534f, .error = 5.9718f, .heat = 79,
   .barrel = {{0, &eshot3}}},
  {.ai = 14,
   .fall = [](const enemy&) { return double(0.812f); },
   .drift = [](enemy& e) { weave(e, slowsweep(e), 0.0239f); keepinfield(e); },
   .cycle = 211, .last = 76, .every = 4, .vel = 5.9824f, .error = 6.5718f, .heat = 57,
   .barrel = {{0, &eshot14}}},
  {.ai = 15,
   .fall = [](const enemy&) { return double(0.312f); },
   .cycle = 112, .last = 52, .every = 4, .vel = 7.92f, .error = 4.9718f, .heat = 49,
   .aimdy = 60, .barrels = 2, .barrel = {{-26, &eshot14}, {26, &eshot6}}},
};
// clang-format on

}  // namespace

const behaviour* behaviourof(std::int32_t ai) {
  // Returns the first row whose ai matches; numbers such as 5 or 8 have no row and give null, so
  // an enemy of that kind neither moves nor fires.
  for (const behaviour& b : kBehaviours) {
    if (b.ai == ai) return &b;
  }
  return nullptr;
}

bool firesinframe(const behaviour& b, std::int32_t now) {
  // The stride tests the absolute frame: behaviour 4 (cycle 400, last 179, every 5) fires 36 times
  // a cycle, while behaviour 14's cycle of 211 is no multiple of 4, so its firing frames shift
  // from cycle to cycle.
  return now % b.cycle <= b.last && now % b.every == 0;
}
