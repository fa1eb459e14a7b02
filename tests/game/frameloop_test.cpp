// One game's frame loop, run for real on the headless framework: when waves arrive and
// where their enemies start, the pause, the loss and win rules, the clean-up and the
// music restart.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/input.h"
#include "framework/sound.h"
#include "framework/testing.h"
#include "game/content.h"
#include "game/gamestate.h"
#include "game/kinds.h"
#include "game/objects.h"
#include "game/playgame.h"
#include "tests/game/fixture.h"
#include "tests/game/screen_probe.h"

namespace {

// Every test starts from a black picture, a new game's state, the pointer over the left
// panel and the in-game music stopped. The music is a short sound effect here, so that
// it ends within a few seconds of play.
class FrameLoopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { BootGame(); }
  void SetUp() override {
    saved_music_ = musicsound;
    musicsound = hitsound;
    Stop(musicchannel);
    PushMouseMotion(100, 700);
    MousePosX();  // takes in what is queued, so the reset drops any presses
    ResetGameState();
    FreshPicture();
  }
  void TearDown() override {
    SetPresentHook(nullptr);
    Stop(musicchannel);
    musicsound = saved_music_;
    MousePosX();
    ResetGameState();
  }

 private:
  SoundRef saved_music_;
};

// From the hook: the next frame is `next`, with the waves due before it dropped and the
// field emptied, as if the game had got there without a shot fired.
void JumpTo(int next) {
  for (const Ref<wave>& w : *waves) {
    if (w->time < next) Remove(waves, w);
  }
  Clear(enemies);
  Clear(shots);
  Clear(particles);
  frame = next - 1;
  flash = 0;
}

// An enemy as a test sees it: its kind, and its x to within the sideways move of one frame.
struct Seen {
  const etype* kind;
  float x;
  bool operator==(const Seen& other) const {
    return kind == other.kind && std::abs(x - other.x) <= 1.0f;
  }
};
void PrintTo(const Seen& seen, std::ostream* out) {
  int number = 0;
  for (int n = 1; n <= 15; ++n) {
    if (kindnumber(n).get() == seen.kind) number = n;
  }
  *out << "{kind " << number << ", x " << seen.x << "}";
}

std::vector<Seen> EnemiesNow() {
  std::vector<Seen> seen;
  for (const Ref<enemy>& e : *enemies) seen.push_back({e->parent.get(), e->x});
  return seen;
}

void PressKey(int vk) {
  PushKeyEvent(vk, true);
  PushKeyEvent(vk, false);
}

// The clean-up at a game's end empties every list but `bursts`, which keeps `burst` alone.
void ExpectOnlyTheBurstLeft(const Ref<streaks>& burst) {
  EXPECT_TRUE(ListEmpty(waves));
  EXPECT_TRUE(ListEmpty(enemies));
  EXPECT_TRUE(ListEmpty(shots));
  EXPECT_TRUE(ListEmpty(particles));
  ASSERT_EQ(ListCount(bursts), 1u);
  EXPECT_EQ(ListFirst(bursts), burst);
}

// Pixels of the "WIN" box (96 by 64 from (450, 340)) that are nearly white: the stars are
// tinted to 200 at most, so only the text reaches this.
int WhiteInWinBox() {
  int count = 0;
  for (int y = 340; y < 404; ++y) {
    for (int x = 450; x < 546; ++x) {
      const Rgb c = PixelAt(x, y);
      if (c.r >= 240 && c.g >= 240 && c.b >= 240) ++count;
    }
  }
  return count;
}

TEST_F(FrameLoopTest, TheFirstWaveArrivesInFrame100) {
  int first_with_enemies = 0;
  std::size_t waves_before = 0, waves_after = 0;
  std::vector<Ref<enemy>> arrived;
  bool frames_counted = true, paced = true;
  RunFrames(playgame, [&](int n, int sync) {
    frames_counted = frames_counted && frame == n;
    paced = paced && sync == -1;
    if (ListEmpty(enemies)) {
      waves_before = ListCount(waves);
      return;
    }
    first_with_enemies = frame;
    waves_after = ListCount(waves);
    for (const Ref<enemy>& e : *enemies) arrived.push_back(e);
    throw StopLoop{};
  });
  EXPECT_TRUE(frames_counted) << "a game's n-th present shows frame n";
  EXPECT_TRUE(paced) << "play presents on the paced schedule";
  EXPECT_EQ(first_with_enemies, 100);
  EXPECT_EQ(waves_before, 107u);
  EXPECT_EQ(waves_after, 106u);
  ASSERT_EQ(arrived.size(), 4u);
  const float xs[] = {376, 456, 536, 616};
  const float spawn_ys[] = {-79.4f, -99.4f, -119.4f, -149.4f};
  for (std::size_t i = 0; i < 4; ++i) {
    const enemy& e = *arrived[i];
    EXPECT_EQ(e.parent, etype1) << i;
    EXPECT_EQ(e.x, xs[i]) << i;
    // Drawn at its spawn point, then moved once by its behaviour in the same frame.
    EXPECT_GE(e.y, spawn_ys[i]) << i;
    EXPECT_LE(e.y, spawn_ys[i] + 6.5f) << i;
    EXPECT_EQ(e.hits, 12.0f) << i;
    EXPECT_EQ(e.isboss, 0) << i;
  }
}

TEST_F(FrameLoopTest, WavesSharingAFrameArriveTogetherInScheduleOrder) {
  for (int due : {793, 12220, 12720, 34800}) {
    SCOPED_TRACE(due);
    ResetGameState();
    std::vector<Seen> expected;
    std::size_t waves_due = 0, waves_left_before = 0, waves_left_after = 0;
    std::vector<Seen> before, after;
    RunFrames(playgame, [&](int n, int) {
      if (n == 1) {
        for (const Ref<wave>& w : *waves) {
          if (w->time != due) continue;
          ++waves_due;
          for (const Ref<spawn>& s : *w->contain) {
            expected.push_back({s->enemytype.get(), static_cast<float>(s->x + 256)});
          }
        }
        JumpTo(due - 1);
      } else if (n == 2) {
        before = EnemiesNow();
        waves_left_before = ListCount(waves);
      } else {
        after = EnemiesNow();
        waves_left_after = ListCount(waves);
        throw StopLoop{};
      }
    });
    EXPECT_EQ(waves_due, 2u);
    EXPECT_TRUE(before.empty());
    EXPECT_EQ(after, expected);
    EXPECT_EQ(waves_left_before - waves_left_after, 2u);
    if (due == 793) {
      // Two kind-2 enemies on each of two points.
      const std::vector<Seen> four = {
          {etype2.get(), 376}, {etype2.get(), 636}, {etype2.get(), 376}, {etype2.get(), 636}};
      EXPECT_EQ(after, four);
    }
  }
}

// The wave step on its own, on waves made for the test.
TEST_F(FrameLoopTest, ASpawnBecomesAnEnemyAtItsFieldPositionAbove79_4) {
  const struct {
    Ref<etype>* kind;
    int x, offset;
    float ex, ey;
  } cases[] = {
      {&etype1, 120, 0, 376, -79.4f},
      {&etype3, 120, 220, 376, -299.4f},
      {&etype5, 45, 70, 301, -149.4f},
      {&etype15, 450, 23, 706, -102.4f},
  };
  Ref<TList<spawn>> contain = wave::add(40);
  for (const auto& c : cases) AddLast(contain, spawn::make(*c.kind, c.x, c.offset));
  frame = 40;
  spawnwaves();
  EXPECT_TRUE(ListEmpty(waves));
  ASSERT_EQ(ListCount(enemies), std::size(cases));
  std::size_t i = 0;
  for (const Ref<enemy>& e : *enemies) {
    const auto& c = cases[i++];
    SCOPED_TRACE(i);
    EXPECT_EQ(e->x, c.ex);
    EXPECT_EQ(e->y, c.ey);
    EXPECT_EQ(e->parent, *c.kind);
    EXPECT_EQ(e->hits, static_cast<float>((*c.kind)->hits));
    EXPECT_EQ(e->isboss, 0);
  }
}

TEST_F(FrameLoopTest, EveryDueWaveIsReleasedOnceAndTheOthersWait) {
  // One spawn a wave, told apart by x.
  const std::pair<int, int> queued[] = {{5, 1}, {9, 2}, {3, 3}, {5, 4}, {6, 5}};  // time, x
  for (auto [time, x] : queued) AddLast(wave::add(time), spawn::make(etype7, x, 0));
  auto released = [] {
    std::vector<float> xs;
    for (const Ref<enemy>& e : *enemies) xs.push_back(e->x - 256);
    Clear(enemies);
    return xs;
  };
  frame = 5;
  spawnwaves();
  EXPECT_EQ(released(), (std::vector<float>{1, 3, 4}));
  spawnwaves();
  EXPECT_TRUE(released().empty()) << "a released wave has left the queue";
  frame = 9;
  spawnwaves();
  EXPECT_EQ(released(), (std::vector<float>{2, 5}));
  EXPECT_TRUE(ListEmpty(waves));
}

TEST_F(FrameLoopTest, PauseHoldsTheFrameAndTheScheduleAndPresentsAtTheBlank) {
  constexpr int kPausedPresents = 6;
  constexpr int kPauseAfter = 10;  // P is pressed after the 10th frame
  std::vector<int> pause_syncs, pause_frames;
  std::set<std::size_t> pause_waves;
  bool music_before = false, music_in_pause = false, music_after = false;
  ChannelRef channel_before, channel_after;
  int resumed_frame = 0, resumed_sync = 0, first_enemies_frame = 0;
  std::size_t shots_after = 99;
  RunFrames(playgame, [&](int n, int sync) {
    if (n == kPauseAfter) {
      music_before = Playing(musicchannel);
      channel_before = musicchannel;
      PressKey(80);
    } else if (n > kPauseAfter && n <= kPauseAfter + kPausedPresents) {
      pause_syncs.push_back(sync);
      pause_frames.push_back(frame);
      pause_waves.insert(ListCount(waves));
      music_in_pause = music_in_pause || Playing(musicchannel);
      if (n == kPauseAfter + 1) {  // a click in the pause must fire nothing afterwards
        PushMouseButton(1, true);
        PushMouseButton(1, false);
      }
      if (n == kPauseAfter + kPausedPresents) PressKey(80);
    } else if (n == kPauseAfter + kPausedPresents + 1) {
      resumed_frame = frame;
      resumed_sync = sync;
      shots_after = ListCount(shots);
      music_after = Playing(musicchannel);
      channel_after = musicchannel;
    } else if (!ListEmpty(enemies)) {
      first_enemies_frame = frame;
      throw StopLoop{};
    }
  });
  EXPECT_EQ(pause_syncs, std::vector<int>(kPausedPresents, 1));
  EXPECT_EQ(pause_frames, std::vector<int>(kPausedPresents, kPauseAfter));
  EXPECT_EQ(pause_waves, std::set<std::size_t>{107});
  EXPECT_EQ(resumed_frame, kPauseAfter + 1);
  EXPECT_EQ(resumed_sync, -1);
  EXPECT_EQ(shots_after, 0u);
  EXPECT_EQ(first_enemies_frame, 100) << "the schedule counts frames of play only";
  if (music_before) {
    EXPECT_FALSE(music_in_pause);
    EXPECT_TRUE(music_after);
    EXPECT_EQ(channel_after, channel_before) << "the track goes on, it does not start again";
  }
}

TEST_F(FrameLoopTest, EscapeHeldDuringThePauseEndsTheProgram) {
  int presents = 0;
  bool ended = false;
  try {
    RunFrames(playgame, [&](int n, int) {
      presents = n;
      if (n == 3) PressKey(80);
      if (n == 4) PushKeyEvent(27, true);
    });
  } catch (const ProgramEnded& end) {
    ended = end.code == 0;
  }
  SetPresentHook(nullptr);
  PushKeyEvent(27, false);
  EXPECT_TRUE(ended);
  EXPECT_EQ(presents, 4);
  EXPECT_EQ(frame, 3);
}

// Heat is set from the hook so that after the next frame's cooling it stands at 1400
// (the game goes on) and then at 1401 (the game is lost in that frame, not presented).
TEST_F(FrameLoopTest, HeatAboveTheLimitAfterCoolingLosesAndThatFrameIsNotShown) {
  int cooling = 0, heat_at_limit = 0;
  Ref<streaks> burst = NewObject<streaks>();
  burst->x = 500;
  burst->y = 300;
  burst->scale = 1;
  const int presents = RunFrames(playgame, [&](int n, int) {
    if (n == 5) playerheat = 100;
    if (n == 6) {
      cooling = 100 - playerheat;
      playerheat = 1400 + cooling;
    }
    if (n == 7) {
      heat_at_limit = playerheat;
      playerheat = 1401 + cooling;
      AddLast(bursts, burst);
      AddLast(shots, NewObject<shot>());
      AddLast(particles, NewObject<particle>());
      Ref<enemy> e = NewObject<enemy>();
      e->parent = etype1;
      AddLast(enemies, e);
      SetDrawRotation(30);  // the clean-up turns the drawing back
    }
    if (n == 8) throw StopLoop{};
  });
  EXPECT_EQ(heat_at_limit, 1400);
  EXPECT_EQ(presents, 7);
  EXPECT_EQ(frame, 8);
  EXPECT_EQ(playerheat, 1401);
  ExpectOnlyTheBurstLeft(burst);
  EXPECT_TRUE(ProbeDrawingState().square) << "a game returns with rotation 0";
}

TEST_F(FrameLoopTest, WinShowsAfter41250WithAClearFieldAndEndsAfter43660) {
  int white_at_41250 = -1, white_at_41251 = -1, white_at_43660 = -1;
  Ref<streaks> burst = NewObject<streaks>();
  burst->x = 500;
  burst->y = 300;
  burst->scale = 1;
  const int presents = RunFrames(playgame, [&](int n, int) {
    if (n == 3) JumpTo(41250);
    if (n == 4) white_at_41250 = WhiteInWinBox();
    if (n == 5) {
      white_at_41251 = WhiteInWinBox();
      frame = 43659;
    }
    if (n == 6) {
      white_at_43660 = WhiteInWinBox();
      AddLast(bursts, burst);
      AddLast(shots, NewObject<shot>());
      AddLast(particles, NewObject<particle>());
    }
    if (n == 7) throw StopLoop{};
  });
  EXPECT_EQ(white_at_41250, 0) << "no WIN in frame 41250";
  EXPECT_GT(white_at_41251, 300) << "WIN in frame 41251";
  EXPECT_GT(white_at_43660, 300) << "WIN in frame 43660";
  EXPECT_EQ(presents, 6) << "frame 43661 ends the game unshown";
  EXPECT_EQ(frame, 43661);
  ExpectOnlyTheBurstLeft(burst);
}

TEST_F(FrameLoopTest, AfterFrame43660TheGameWaitsForTheFieldToClear) {
  const int presents = RunFrames(playgame, [&](int n, int) {
    if (n == 1) {
      JumpTo(43661);
      // Leaves below the window in its first move: seen by the enemy step, then gone.
      Ref<enemy> e = NewObject<enemy>();
      e->parent = etype1;
      e->x = 500;
      e->y = 907.5f;
      AddLast(enemies, e);
    }
    if (n == 3) throw StopLoop{};
  });
  EXPECT_EQ(presents, 2) << "frame 43661 still had an enemy; 43662 ends the game";
  EXPECT_EQ(frame, 43662);
}

TEST_F(FrameLoopTest, TheMusicStartsAgainInTheFrameAfterItEnds) {
  ASSERT_TRUE(musicsound) << "boss battle.ogg is missing from the content";
  ChannelRef at_frame1, at_frame2, at_frame3;
  bool playing1 = false, playing2 = false;
  ChannelRef last;
  int replaced = 0, playing_after_replacement = 0;
  RunFrames(playgame, [&](int n, int) {
    if (n == 1) {
      at_frame1 = musicchannel;
      playing1 = Playing(musicchannel);
      Stop(musicchannel);
    } else if (n == 2) {
      at_frame2 = musicchannel;
      playing2 = Playing(musicchannel);
    } else if (n == 3) {
      at_frame3 = musicchannel;
    } else {
      // The stand-in track is short: it ends, and a new channel takes over, again and again.
      if (n == 4) last = musicchannel;
      if (musicchannel != last) {
        ++replaced;
        if (Playing(musicchannel)) ++playing_after_replacement;
        last = musicchannel;
      }
      if (n == 600) throw StopLoop{};
    }
  });
  EXPECT_TRUE(playing1) << "the game finds the music stopped and starts it in frame 1";
  EXPECT_NE(at_frame2, at_frame1);
  EXPECT_TRUE(playing2) << "a stopped track is replaced in the next frame";
  EXPECT_EQ(at_frame3, at_frame2) << "a playing track is left alone";
  EXPECT_GE(replaced, 2);
  EXPECT_EQ(playing_after_replacement, replaced);
}

}  // namespace
