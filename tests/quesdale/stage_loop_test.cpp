// The stage loop in this process with a scripted world: which key of several is dispatched,
// how long the world code sees it in last_key, when an idle player stands up, how the loop
// ends (Esc, the goal room, the demo time-out), and the salt shot's cost while one flies.
#include <gtest/gtest.h>

#include <vector>

#include "common/edition.h"
#include "engine/level_state.h"
#include "engine/stage_loop.h"
#include "platform/machine/keyboard.h"
#include "tests/quesdale/scripted_world.h"
#include "tests/quesdale/quesdale_fixtures.h"
#include "tests/support/test_support.h"

namespace {

using engine::level;
using quesdale_test::frames_seen;
using quesdale_test::type_key;

constexpr int SETTLED = 12;  // by then the player has fallen onto the floor and stands

class StageLoopTest : public quesdale_test::QuesdaleTest {
 protected:
  void SetUp() override {
    QuesdaleTest::SetUp();
    quesdale_test::reset_scripted_world();
    set_up_landscape_window();
  }
  void TearDown() override {
    quesdale_test::reset_scripted_world();
    QuesdaleTest::TearDown();
  }
  // Runs the loop with the script; Esc at `esc_frame` ends it unless the script ends it first.
  int16_t run(std::function<void(int)> script, int esc_frame) {
    quesdale_test::frame_script = [script, esc_frame](int frame) {
      ASSERT_LT(frame, 5000) << "the stage does not end";
      if (script) script(frame);
      if (frame == esc_frame) type_key(quesdale_test::KEY_ESC);
    };
    return engine::run_stage_loop();
  }
  const quesdale_test::FrameSeen& seen(int frame) const { return frames_seen.at(frame - 1); }
};

TEST_F(StageLoopTest, TheFirstOfTwoKeysTypedInOneFrameIsDispatchedAndTheSecondFlushed) {
  run([](int frame) {
        if (frame == SETTLED) {
          type_key(quesdale_test::KEY_LEFT);
          type_key(quesdale_test::KEY_RIGHT);
        }
      },
      SETTLED + 20);
  ASSERT_GT(frames_seen.size(), static_cast<size_t>(SETTLED + 2));
  EXPECT_EQ(seen(SETTLED + 1).objects_last_key, dos::SCAN_LEFT);
  EXPECT_EQ(seen(SETTLED + 1).facing, -2);
  EXPECT_LT(seen(SETTLED + 1).x, seen(SETTLED).x);
  // Had Right been dispatched later, he would have turned right again.
  for (size_t i = SETTLED; i < frames_seen.size(); ++i) {
    EXPECT_NE(frames_seen[i].objects_last_key, dos::SCAN_RIGHT);
    EXPECT_EQ(frames_seen[i].facing, -2);
  }
}

TEST_F(StageLoopTest, ADispatchedKeyIsInLastKeyThroughTheNextFrameOnly) {
  struct Case {
    uint16_t word;
    uint8_t last_key;
  };
  const std::vector<Case> cases = {
      {quesdale_test::KEY_SPACE, ' '},           // a character: the character
      {quesdale_test::KEY_UP, dos::SCAN_UP},  // an extended key: its scan code
      {quesdale_test::key_char('q'), 'q'},       // a key that does nothing is still seen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    quesdale_test::reset_scripted_world();
    run([&c](int frame) {
          if (frame == SETTLED) type_key(c.word);
        },
        SETTLED + 10);
    EXPECT_EQ(seen(SETTLED).objects_last_key, 0);
    EXPECT_EQ(seen(SETTLED + 1).scenery_last_key, c.last_key);
    EXPECT_EQ(seen(SETTLED + 1).objects_last_key, c.last_key);
    EXPECT_EQ(seen(SETTLED + 2).scenery_last_key, 0);
    EXPECT_EQ(seen(SETTLED + 2).objects_last_key, 0);
  }
}

TEST_F(StageLoopTest, NineFramesWithoutAKeyStandAGroundedPlayerUp) {
  run([](int frame) {
        if (frame == SETTLED) type_key(quesdale_test::KEY_RIGHT);
      },
      SETTLED + 15);
  // The walk step shows the first walk pose; eight idle frames keep it, the ninth stands him.
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(seen(SETTLED + k).pose, engine::POSE_WALK);
    EXPECT_EQ(seen(SETTLED + k).on_ground, 1);
  }
  EXPECT_EQ(seen(SETTLED + 9).pose, engine::POSE_STAND);
}

TEST_F(StageLoopTest, AKeyDispatchedInAHitPoseStandsHimUpInTheVeryNextFrame) {
  struct Case {
    int16_t pose_at_dispatch;
    int16_t next_frame_pose;
  };
  // A key that does nothing; the landing turns a hit pose into pose 1, and a dispatch in pose
  // 13 or 14 leaves the idle count at 8, so the next frame's count of 9 stands him.
  for (const Case& c : {Case{engine::POSE_HIT_1, engine::POSE_STAND},
                        Case{engine::POSE_HIT_2, engine::POSE_STAND},
                        Case{engine::POSE_WALK, engine::POSE_WALK}}) {
    SCOPED_TRACE(c.pose_at_dispatch);
    quesdale_test::reset_scripted_world();
    run([&c](int frame) {
          if (frame == SETTLED) {
            level().player.pose = c.pose_at_dispatch;
            type_key(quesdale_test::key_char('q'));
          }
        },
        SETTLED + 5);
    EXPECT_EQ(seen(SETTLED + 1).pose, c.next_frame_pose);
  }
}

TEST_F(StageLoopTest, EscEndsTheStageWithResultZeroAfterTheSampleHasEnded) {
  EXPECT_EQ(run(nullptr, SETTLED), 0);
  EXPECT_EQ(frames_seen.size(), static_cast<size_t>(SETTLED));
  EXPECT_EQ(svc::busy_ptr->load(), 0);
}

TEST_F(StageLoopTest, TheGoalRoomEndsTheStageAfterItsFrameWithoutReadingAKey) {
  const int16_t result = run(
      [](int frame) {
        if (frame == SETTLED) {
          level().rooms.goal_column = level().rooms.column;
          level().rooms.goal_row = level().rooms.row;
          type_key(quesdale_test::KEY_RIGHT);
        }
      },
      SETTLED + 50);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(frames_seen.size(), static_cast<size_t>(SETTLED));
  EXPECT_TRUE(pc::key_available());  // the key typed in that frame was never read
}

TEST_F(StageLoopTest, ASaltKeyWhileASaltShotFliesCostsOneWithoutANewShot) {
  level().record.has_salt_gun = 1;
  level().record.salt_shots = 10;
  int fired_at = 0;
  run([&fired_at](int frame) {
        if (frame == SETTLED) type_key(quesdale_test::KEY_STAR);
        // The shot leaves in the third frame of the sequence; while it flies, '*' again.
        if (fired_at == 0 && level().shot.active && level().player.fire_phase == 0) {
          fired_at = frame;
          type_key(quesdale_test::KEY_STAR);
        }
      },
      SETTLED + 8);
  ASSERT_GT(fired_at, 0);
  EXPECT_EQ(seen(SETTLED + 1).salt_shots, 9);
  EXPECT_EQ(level().record.salt_shots, 8);
}

// "/" starts the jets in both editions; the back slash only in the 256-colour one.
TEST_F(StageLoopTest, TheJetsKeysByEdition) {
  struct Case {
    game::Edition edition;
    uint8_t key;
    int16_t jets;
  } cases[] = {
      {game::Edition::VGA, '/', 1},
      {game::Edition::VGA, '\\', 1},
      {game::Edition::EGA, '/', 1},
      {game::Edition::EGA, '\\', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.edition == game::Edition::EGA ? "EGA " : "VGA ")
                                    << c.key);
    testkit::EditionScope edition(c.edition);
    engine::LevelState& l = level();
    l.record.has_jets = 1;
    l.record.energy = 100;
    l.player.jets = l.player.fire_phase = l.player.crouch_phase = 0;
    l.scripted_key = engine::SCRIPT_NONE;
    type_key(c.key);
    engine::read_and_dispatch_key();
    EXPECT_EQ(l.player.jets, c.jets);
    EXPECT_EQ(l.last_key, c.key);
  }
}

TEST_F(StageLoopTest, TheDemoTimeOutEndsAStageWithAGoalRoomInFrame501) {
  svc::demo_mode = 1;
  level().demo_length = 500;
  level().demo_frames = 0;
  level().rooms.goal_column = 1;
  level().rooms.goal_row = 17;
  EXPECT_EQ(run(nullptr, 0), 1);
  EXPECT_EQ(frames_seen.size(), 501u);
  EXPECT_EQ(level().rooms.column, 1);
  EXPECT_EQ(level().rooms.row, 17);
}

TEST_F(StageLoopTest, WithoutGoalOrDoorsTheDemoTimeOutOnlySetsThePlayerStanding) {
  svc::demo_mode = 1;
  level().demo_length = 500;
  level().demo_frames = 0;
  std::vector<int16_t> demo_frames_at;  // demo_frames at the object update of frame n
  const int16_t result = run(
      [&](int frame) {
        demo_frames_at.push_back(level().demo_frames);
        if (frame == 1200) level().stage_result = 2;  // the world code ends it
      },
      0);
  EXPECT_EQ(result, 2);
  ASSERT_EQ(frames_seen.size(), 1200u);
  // The time-outs at the ends of frames 501 and 1002 leave the player standing, no key held
  // and the count at 0 (the next frame's scenery update sees them before anything else could
  // change the pose); the stage goes on.
  EXPECT_EQ(demo_frames_at[501 - 1], 500);
  EXPECT_EQ(demo_frames_at[502 - 1], 0);
  EXPECT_EQ(seen(502).scenery_pose, engine::POSE_STAND);
  EXPECT_EQ(seen(502).scenery_scripted_key, 0);
  EXPECT_EQ(seen(1003).scenery_pose, engine::POSE_STAND);
  EXPECT_EQ(demo_frames_at[1002 - 1], 500);
  EXPECT_EQ(demo_frames_at[1003 - 1], 0);
}

}  // namespace
