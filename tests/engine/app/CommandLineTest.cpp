/*
 * Checks how CommandLine::Parse turns a list of arguments, given without the program name, into
 * options or an error text. Values may come as the next argument or after an equals sign. Several
 * options are optionals, so a test asserts success before it reads through them.
 */
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace {
TEST(CommandLine, ReadsEveryOption) {
  CommandLine c;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse(
      {"--headless", "--frames", "600", "--seconds", "2.5", "--seed", "9", "--data-dir", "/tmp/d",
       "--script", "s.txt", "--state-out", "o.json", "--window", "320x240", "--exercise", "saves",
       "--score-server", "http://10.0.2.2:8088/"},
      c, error))
      << error;
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(*c.frames, 600);
  EXPECT_DOUBLE_EQ(*c.seconds, 2.5);
  EXPECT_EQ(*c.seed, 9u);
  EXPECT_EQ(c.dataDir, "/tmp/d");
  EXPECT_EQ(c.windowWidth, 320);
  EXPECT_EQ(c.windowHeight, 240);
  EXPECT_TRUE(c.windowGiven);
  EXPECT_EQ(c.exercise, "saves");
  EXPECT_EQ(c.scoreServer, "http://10.0.2.2:8088/");
}

TEST(CommandLine, TakesValuesAfterAnEqualsSign) {
  CommandLine c;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse(
      {"--frames=60", "--state-out=a=b.json", "--msaa=4", "--fullscreen"}, c, error))
      << error;
  EXPECT_EQ(*c.frames, 60);
  EXPECT_EQ(c.stateOut, "a=b.json") << "only the first '=' splits";
  EXPECT_EQ(*c.msaa, 4);
  EXPECT_TRUE(c.fullscreen);
  // --fullscreen sets its own flag and does not count as a given window size.
  EXPECT_FALSE(c.windowGiven);
}

TEST(CommandLine, AutoplayTakesAnOptionalSkillAfterAnEqualsSign) {
  // The bare form takes no value from the next argument, so --frames stays an option and the skill
  // is 1. Skill 0 differs from no autoplay at all, hence the has_value checks.
  const std::vector<std::pair<std::vector<std::string>, float>> cases = {
      {{"--autoplay", "--frames", "5"}, 1.0f}, {{"--autoplay=0.25"}, 0.25f}, {{"--autoplay=0"}, 0}};
  for (const auto& [args, skill] : cases) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse(args, c, error)) << args[0] << ": " << error;
    ASSERT_TRUE(c.autoplay.has_value()) << args[0];
    EXPECT_FLOAT_EQ(*c.autoplay, skill) << args[0];
  }
  CommandLine plain;
  std::string error;
  ASSERT_TRUE(CommandLine::Parse({"--unpaced"}, plain, error)) << error;
  EXPECT_TRUE(plain.unpaced);
  EXPECT_FALSE(plain.autoplay.has_value());
}

TEST(CommandLine, RefusesBadOptions) {
  // Covers missing and empty values, trailing characters, infinity, out-of-range numbers such as a
  // zero width or skill 1.5, an msaa of 3 where 4 is accepted, and a value given to a plain flag.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},          {"--frames"},
      {"--frames", "-3"},   {"--frames", "10x"},
      {"--seconds", "inf"}, {"--window", "800"},
      {"--window", "0x10"}, {"--frames="},
      {"--msaa", "3"},      {"--safe-area-top", "-4"},
      {"--state-out", ""},  {"--exercise"},
      {"--autoplay=1.5"},   {"--autoplay=-0.1"},
      {"--autoplay=x"},     {"--unpaced=1"}};
  for (const auto& args : cases) {
    CommandLine c;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(args, c, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}
}  // namespace
