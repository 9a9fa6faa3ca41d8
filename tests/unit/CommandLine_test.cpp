/*
 * Tests the command-line parser through a helper that adds a program name in front and returns the
 * success flag, the parsed fields and the error text together. One test checks that each accepted
 * option sets its field and that an empty command line gives the defaults. The other feeds invalid
 * combinations and checks that each fails with a message containing an expected fragment, so the
 * wording of those messages is part of what is tested.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TParse {
  bool Ok;
  TCommandLine Result;
  std::string Error;
};

// Arguments is taken by value so the program name can be inserted at its front; the count passed
// includes that name, as the argument count of main would.
TParse Parse(std::vector<const char*> Arguments) {
  Arguments.insert(Arguments.begin(), "plotstead");
  TParse Parse;
  Parse.Ok = ParseCommandLine(static_cast<int>(Arguments.size()), Arguments.data(), Parse.Result,
                              Parse.Error);
  return Parse;
}

TEST(CommandLine, AcceptsTheOptions) {
  TParse P = Parse({"--headless", "--user-dir", "/tmp/u", "--frames", "10", "--script", "s.txt"});
  ASSERT_TRUE(P.Ok) << P.Error;
  EXPECT_TRUE(P.Result.Headless);
  EXPECT_EQ(P.Result.UserDir, "/tmp/u");
  EXPECT_EQ(P.Result.Frames, 10);
  EXPECT_EQ(P.Result.ScriptFile, "s.txt");

  // P is reassigned here, so the check of Trace at the end of this test reads the defaults of this
  // empty parse.
  P = Parse({});
  ASSERT_TRUE(P.Ok);
  EXPECT_FALSE(P.Result.Headless);
  EXPECT_EQ(P.Result.Frames, -1);
  EXPECT_TRUE(Parse({"--help"}).Result.Help);
  EXPECT_TRUE(Parse({"--version"}).Result.Version);
  EXPECT_TRUE(Parse({"--headless", "--version"}).Ok) << "it ends by itself";
  EXPECT_TRUE(Parse({"--check-data"}).Result.CheckData);
  EXPECT_TRUE(Parse({"--headless", "--check-data"}).Ok) << "a check ends by itself";
  EXPECT_TRUE(Parse({"--headless", "--frames", "0"}).Ok);
  EXPECT_TRUE(Parse({"--frames", "5"}).Ok) << "the window may be limited too";
  EXPECT_EQ(Parse({"--script", "s.txt", "--open-mission", "48"}).Result.OpenMission, 48);
  EXPECT_EQ(Parse({"--language", "German"}).Result.Language, "German");
  EXPECT_TRUE(Parse({"--trace"}).Result.Trace);
  EXPECT_FALSE(P.Result.Trace);
}

TEST(CommandLine, RejectsWhatMakesNoSense) {
  // Each case pairs the arguments with a fragment that is searched for in the error text, not
  // compared whole; the headless cases show that headless alone, or with only a user folder, is
  // refused.
  const std::pair<std::vector<const char*>, const char*> kCases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "-3"}, "whole number"},
      {{"--frames", "ten"}, "whole number"},
      {{"--frames", "99999999999"}, "whole number"},
      {{"--user-dir", ""}, "needs a folder"},
      {{"--script"}, "--script needs a value"},
      {{"--language"}, "--language needs a value"},
      {{"--language", ""}, "name of a language folder"},
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"--headless"}, "never end"},
      {{"--headless", "--user-dir", "/tmp/u"}, "never end"},
      {{"--open-mission", "1"}, "--open-mission needs --script"},
      {{"--script", "s.txt", "--open-mission", "0"}, "scenario 1..48"},
      {{"--script", "s.txt", "--open-mission", "49"}, "scenario 1..48"},
  };
  for (const auto& [Arguments, Error] : kCases) {
    TParse P = Parse(Arguments);
    // Arguments[0] is the case's first option, because Parse inserted the program name into its
    // own copy.
    EXPECT_FALSE(P.Ok) << Arguments[0];
    EXPECT_NE(P.Error.find(Error), std::string::npos) << P.Error;
  }
}

}  // namespace
