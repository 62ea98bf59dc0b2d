/*
 * Checks the number helpers against fixed values: rounding, rotations, smoothing, seeded random
 * numbers and text formatting. The expected results pin down conventions that other code can rely
 * on, such as the order of rotation axes and which bounds are included. The random generator has
 * one shared state, so its test seeds it first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace {
TEST(Math, RoundHalfToEven) {
  // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Other values go to
  // the nearest integer.
  const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2}, {-0.5f, 0},
                                         {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}};
  for (auto [in, out] : cases) EXPECT_EQ(Mathf::RoundToInt(in), out) << in;
  // Outside numbers saturate rather than overflow.
  EXPECT_EQ(Mathf::RoundToInt(1e30f), INT_MAX);
  EXPECT_EQ(Mathf::RoundToInt(-1e30f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
}

TEST(Math, EulerAppliedZThenXThenYAndReadBackIn0To360) {
  Quaternion q = Quaternion::Euler(0, 90, 0);
  Vector3 f = q * Vector3::forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  // z first: right turns to up, then x = 90 sends up to forward.
  Vector3 r = Quaternion::Euler(90, 0, 90) * Vector3::right();
  EXPECT_NEAR(r.z, 1, 1e-5);
  // Several angle triples can describe one rotation. These have x within 90 degrees of level,
  // counting 300 as -60, and come back unchanged.
  const Vector3 angles[] = {{20, 180, 0}, {50, 145, 350}, {0, 0, 0}, {300, 10, 20}};
  for (Vector3 e : angles) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    EXPECT_NEAR(back.x, e.x, 1e-2);
    EXPECT_NEAR(back.y, e.y, 1e-2);
    EXPECT_NEAR(back.z, e.z, 1e-2);
  }
  // Negative angles come back with 360 added: -70 as 290, -215 as 145 and -10 as 350.
  Vector3 wrapped = Quaternion::Euler(-70, -215, -10).eulerAngles();
  EXPECT_NEAR(wrapped.x, 290, 1e-2);
  EXPECT_NEAR(wrapped.y, 145, 1e-2);
  EXPECT_NEAR(wrapped.z, 350, 1e-2);
}

TEST(Math, SmoothDampSettlesWithoutOvershoot) {
  float v = 0, x = 0;
  float peak = 0;
  for (int i = 0; i < 300; ++i) {
    // SmoothDamp keeps its velocity in v between calls, so the same variable must be passed at
    // each step. The 300 steps cover 5 s, far longer than the smoothing time of 0.3 s.
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    peak = std::max(peak, x);
  }
  EXPECT_NEAR(x, 10, 1e-3);
  EXPECT_LE(peak, 10.0f);
  Vector3 vel{};
  Vector3 p = Vector3::SmoothDamp({0, 0, 0}, {0, 3, 0}, vel, 0.1f, 1.0f / 60);
  EXPECT_GT(p.y, 0);
  EXPECT_LT(p.y, 3);
}

TEST(Random, RangesAndSeeding) {
  Random::InitState(42);
  // The integer range leaves out its upper bound, so 1 to 4 gives three values, each expected
  // about 667 times in 2000 draws. The float range may include its upper bound.
  int seen[3] = {};
  for (int i = 0; i < 2000; ++i) {
    int n = Random::Range(1, 4);
    ASSERT_GE(n, 1);
    ASSERT_LT(n, 4);
    ++seen[n - 1];
    float f = Random::Range(5.0f, 6.0f);
    ASSERT_GE(f, 5.0f);
    ASSERT_LE(f, 6.0f);
  }
  for (int c : seen) EXPECT_GT(c, 500);
  // An empty integer range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(7);
  int a = Random::Range(0, 1000000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(Format, InvariantNumbersAndSplitting) {
  EXPECT_EQ(Format::Float(1500.0f), "1500");
  EXPECT_EQ(Format::Float(0.25f), "0.25");
  EXPECT_EQ(Format::Float(-21.5f), "-21.5");
  EXPECT_EQ(Format::Int(-42), "-42");
  EXPECT_EQ(Format::PadLeft("123", 7, '0'), "0000123");
  // Empty fields are kept, so the positions of later ones stay right. Even an empty text gives one
  // empty field.
  EXPECT_EQ(Format::Split("a;;b", ';'), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(Format::Split("", ';'), (std::vector<std::string>{""}));
  EXPECT_EQ(Format::Trim("  x y \n"), "x y");
  EXPECT_EQ(Format::Replace("Win ? times", "?", "3"), "Win 3 times");
}
}  // namespace
