// How the transitions build a picture, step by step.
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kit/fx_effects.h"

namespace {

using kit::FxPlan;
using kit::FxRect;

// Each entry of step_end is the index just past that step's last rectangle in plan.rects, so a
// step begins where the one before it ended and step 0 begins at 0. The step must be below
// plan.steps(), as nothing here checks it.
std::vector<FxRect> step_rects(const FxPlan& plan, size_t step) {
  const size_t first = step == 0 ? 0 : plan.step_end[step - 1];
  return std::vector<FxRect>(plan.rects.begin() + static_cast<long>(first),
                             plan.rects.begin() + static_cast<long>(plan.step_end[step]));
}

// The columns a step's rectangles cover, each full height.
std::vector<std::pair<int, int>> column_strips(const FxPlan& plan, size_t step, int height) {
  std::vector<std::pair<int, int>> strips;
  for (const FxRect& r : step_rects(plan, step)) {
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.h, height);
    // Strips are half-open, from the first column to one past the last: x 34 with width 3 gives
    // {34, 37}.
    strips.push_back({r.x, r.x + r.w});
  }
  // Sorted from left to right, so the tests fix which strips a step draws but not their order
  // within the step.
  std::sort(strips.begin(), strips.end());
  return strips;
}

TEST(FxPlan, SplitMode2GrowsStripsFromTheCentreLineOutward) {
  kit::FxRandom random;
  const FxPlan plan = kit::plan_transition(kit::FX_SPLIT, 2, 8, 320, 200, random);
  ASSERT_EQ(plan.steps(), 20u);
  // Each half is 160 columns, which makes 20 steps of 8. Step 0 gives {152, 160} and {160, 168},
  // step 19 gives {0, 8} and {312, 320}.
  for (int k = 0; k < 20; ++k) {
    const std::vector<std::pair<int, int>> want = {{160 - 8 * (k + 1), 160 - 8 * k},
                                                   {160 + 8 * k, 160 + 8 * (k + 1)}};
    EXPECT_EQ(column_strips(plan, static_cast<size_t>(k), 200), want) << "step " << k;
  }
  // An odd width: the centre line is at column 18 of 37, the strips are cut at the edges.
  const FxPlan odd = kit::plan_transition(kit::FX_SPLIT, 2, 4, 37, 9, random);
  // The right half is the wider one with 19 columns, and 19 / 4 rounded up is 5 steps.
  ASSERT_EQ(odd.steps(), 5u);
  EXPECT_EQ(column_strips(odd, 0, 9), (std::vector<std::pair<int, int>>{{14, 18}, {18, 22}}));
  // Uncut, the last strips would be {-2, 2} and {34, 38}.
  EXPECT_EQ(column_strips(odd, 4, 9), (std::vector<std::pair<int, int>>{{0, 2}, {34, 37}}));
}

TEST(FxPlan, CrushMode2BringsStripsFromBothEdgesToTheCentre) {
  kit::FxRandom random;
  const FxPlan plan = kit::plan_transition(kit::FX_CRUSH, 2, 1, 320, 200, random);
  ASSERT_EQ(plan.steps(), 160u);
  for (int k = 0; k < 160; ++k) {
    // The strips meet without overlapping: the last step, k = 159, gives {159, 160} and {160,
    // 161}.
    const std::vector<std::pair<int, int>> want = {{k, k + 1}, {319 - k, 320 - k}};
    ASSERT_EQ(column_strips(plan, static_cast<size_t>(k), 200), want) << "step " << k;
  }
  const FxPlan odd = kit::plan_transition(kit::FX_CRUSH, 2, 4, 37, 9, random);
  ASSERT_EQ(odd.steps(), 5u);
  EXPECT_EQ(column_strips(odd, 0, 9), (std::vector<std::pair<int, int>>{{0, 4}, {33, 37}}));
  // Here the cut is at the centre line, not at the edges: {16, 20} ends at 18 and {17, 21} starts
  // there, so no column is drawn twice.
  EXPECT_EQ(column_strips(odd, 4, 9), (std::vector<std::pair<int, int>>{{16, 18}, {18, 21}}));
}

TEST(FxPlan, RandomMode0DrawsEverySquareOnceOneAStep) {
  kit::FxRandom random;
  random.seed(1234);
  const FxPlan plan = kit::plan_transition(kit::FX_RANDOM, 0, 10, 320, 200, random);
  // 320 / 10 by 200 / 10 squares. With this count, squares aligned to the grid and no repeats, the
  // whole picture must be covered.
  ASSERT_EQ(plan.steps(), 32u * 20u);
  std::set<std::pair<int, int>> seen;
  std::vector<std::pair<int, int>> order;
  for (size_t s = 0; s < plan.steps(); ++s) {
    const auto rects = step_rects(plan, s);
    ASSERT_EQ(rects.size(), 1u);
    const FxRect r = rects[0];
    ASSERT_EQ(r.x % 10, 0);
    ASSERT_EQ(r.y % 10, 0);
    ASSERT_EQ(r.w, 10);
    ASSERT_EQ(r.h, 10);
    order.push_back({r.x, r.y});
    EXPECT_TRUE(seen.insert({r.x, r.y}).second) << "square drawn twice";
  }
  // Not in reading order, and another seed gives another order.
  EXPECT_FALSE(std::is_sorted(order.begin(), order.end(),
                              [](auto a, auto b) { return std::tie(a.second, a.first) < std::tie(b.second, b.first); }));
  kit::FxRandom other;
  other.seed(99);
  const FxPlan again = kit::plan_transition(kit::FX_RANDOM, 0, 10, 320, 200, other);
  // Three squares are enough, since a difference in any of them shows that the seed changes the
  // order.
  EXPECT_NE(std::vector<int>({again.rects[0].x, again.rects[1].x, again.rects[2].x}),
            std::vector<int>({plan.rects[0].x, plan.rects[1].x, plan.rects[2].x}));
}

// Squares cut by the edge count as whole ones, so side 6 gives 54 columns from 320 / 6 = 53.3. The
// side doubles until the count falls below 2048.
TEST(FxPlan, SquareSideDoublesWhileThereWouldBe2048OrMore) {
  EXPECT_EQ(kit::fx_square_side(10, 320, 200), 10);  // 640 squares
  EXPECT_EQ(kit::fx_square_side(6, 320, 200), 6);    // 54 x 34 = 1836
  EXPECT_EQ(kit::fx_square_side(2, 320, 200), 8);    // 16000, 4000, then 1000
  EXPECT_EQ(kit::fx_square_side(1, 64, 32), 2);      // exactly 2048: doubled
  EXPECT_EQ(kit::fx_square_side(1, 89, 23), 1);      // 2047: kept
  EXPECT_EQ(kit::fx_square_side(64, 320, 200), 64);
}

// Every plan draws every pixel of the picture exactly once.
struct Shape {
  int width, height, step;
};

// The parameters are effect, mode and shape, in that order.
class FxCoverage : public testing::TestWithParam<std::tuple<int, int, Shape>> {};

TEST_P(FxCoverage, EveryPixelOnce) {
  const auto [effect, mode, shape] = GetParam();
  kit::FxRandom random;
  // A fixed seed makes a failure in a random order repeatable.
  random.seed(77);
  const FxPlan plan = kit::plan_transition(effect, mode, shape.step, shape.width, shape.height, random);
  ASSERT_GT(plan.steps(), 0u);
  std::vector<int> count(static_cast<size_t>(shape.width * shape.height), 0);
  for (const FxRect& r : plan.rects) {
    // The bounds are asserted before counting because a rectangle outside the picture would index
    // past the array or land in a neighbouring row.
    ASSERT_GE(r.x, 0);
    ASSERT_GE(r.y, 0);
    ASSERT_GT(r.w, 0);
    ASSERT_GT(r.h, 0);
    ASSERT_LE(r.x + r.w, shape.width);
    ASSERT_LE(r.y + r.h, shape.height);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ++count[static_cast<size_t>(y * shape.width + x)];
  }
  for (size_t i = 0; i < count.size(); ++i) ASSERT_EQ(count[i], 1) << "pixel " << i;
  // Ends that strictly rise mean that no step after the first is empty.
  for (size_t s = 1; s < plan.steps(); ++s) ASSERT_GT(plan.step_end[s], plan.step_end[s - 1]);
}

// 10 effects by 4 modes by 6 shapes make 240 cases. The shapes include a step larger than the
// picture (5 x 3 with 64), a single pixel, and sizes that the step does not divide.
INSTANTIATE_TEST_SUITE_P(
    AllEffects, FxCoverage,
    testing::Combine(testing::Range(0, 10), testing::Range(0, 4),
                     testing::Values(Shape{320, 200, 8}, Shape{37, 23, 4}, Shape{5, 3, 64},
                                     Shape{1, 1, 1}, Shape{64, 32, 1}, Shape{142, 27, 3})),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique, so every parameter goes in, as in effect9_mode3_142x27_step3.
      const Shape s = std::get<2>(info.param);
      return "effect" + std::to_string(std::get<0>(info.param)) + "_mode" +
             std::to_string(std::get<1>(info.param)) + "_" + std::to_string(s.width) + "x" +
             std::to_string(s.height) + "_step" + std::to_string(s.step);
    });

}  // namespace
