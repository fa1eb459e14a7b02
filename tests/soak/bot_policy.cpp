#include "tests/soak/bot_policy.h"

#include <cmath>
#include <iterator>

#include "game/content.h"
#include "game/gamestate.h"
#include "game/objects.h"

namespace {

const BotProfile kProfiles[] = {
    {"careful", true, true, false, 700, 900, "bot"},
    {"reckless", false, false, true, 1119, 0, "Zq!"},
    {"dodger", true, false, false, 500, 300, "a1~"},
    {"shielder", false, true, true, 900, 0, "xyz"},
    {"careful-hold", true, true, true, 600, 2000, "Q Q"},
};

constexpr double kPi = 3.14159265358979323846;
constexpr int kLookAhead = 28;  // frames a shot's straight flight is followed
constexpr int kNearMiss = 27;   // a little more than the ship's hit distance of 20

struct Threat {
  bool found = false;
  int frames = 0;   // frames until the closest approach
  double side = 0;  // the shot's x at that moment minus the ship's
};

// The enemy shot whose straight flight comes closest to the ship soonest.
Threat NearestThreat() {
  Threat best;
  for (const Ref<shot>& s : *shots) {
    if (s->image == pshot) continue;
    const double dx = std::cos(s->ang * kPi / 180) * s->vel;
    const double dy = std::sin(s->ang * kPi / 180) * s->vel;
    for (int t = 0; t <= kLookAhead; ++t) {
      const double x = s->x + dx * t - playerx;
      const double y = s->y + dy * t - playery;
      if (x * x + y * y < kNearMiss * kNearMiss) {
        if (!best.found || t < best.frames) best = Threat{true, t, x};
        break;
      }
    }
  }
  return best;
}

// The lowest enemy above the ship: the one closest to getting past it.
const enemy* Target() {
  const enemy* target = nullptr;
  for (const Ref<enemy>& e : *enemies) {
    if (e->y < 0 || e->y >= playery) continue;
    if (!target || e->y > target->y) target = e.get();
  }
  return target;
}

}  // namespace

const BotProfile& ProfileForGame(int game) {
  return kProfiles[static_cast<std::size_t>(game) % std::size(kProfiles)];
}

BotIntent DecideFrame(const BotProfile& profile, std::uint32_t present) {
  BotIntent intent;
  const enemy* target = Target();
  if (target) {
    intent.mouse_x = static_cast<int>(target->x);
    intent.mouse_y = static_cast<int>(target->y);
  } else {
    // Sweep the top of the field while nothing is in reach.
    intent.mouse_x = 300 + static_cast<int>(present * 7 % 420);
    intent.mouse_y = 150;
  }

  const Threat threat = NearestThreat();
  if (profile.shields && threat.found && threat.frames <= 4 && shield > 25) intent.shield = true;
  if (profile.dodges && threat.found && threat.frames <= 22) {
    // Away from where the shot will pass, unless a wall is in the way.
    bool go_right = threat.side < 0;
    if (go_right && playerx >= 715) go_right = false;
    if (!go_right && playerx <= 308) go_right = true;
    (go_right ? intent.right : intent.left) = true;
  } else if (target) {
    const int dx = static_cast<int>(target->x) - playerx;
    if (dx > 40) intent.right = true;
    if (dx < -40) intent.left = true;
  }
  // Drift up and down the lower half so that both vertical keys get used.
  if (present / 240 % 3 == 0) intent.up = true;
  if (present / 240 % 3 == 1) intent.down = true;

  if (!intent.shield && playerheat < profile.heat_limit) {
    // Clicks need the button to come up between presses: every other frame.
    intent.fire = profile.holds_fire || present % 2 == 0;
  }
  return intent;
}
