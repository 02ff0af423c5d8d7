// A started headless kit on a small screen, in a temporary working directory of its own
// (so each test has its own Log.txt).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/support/test_env.h"

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override { SetUpScreen(16, 12); }
  void SetUpScreen(int width, int height) {
    work_.Enter();
    SetScreenMode(width, height, 32, 60);
    ASSERT_EQ(StartKit(), 0);
    SetRenderTarget(kBackScreen);
  }
  void TearDown() override { work_.Leave(); }

  std::string LogText() const { return ReadFileText(Dir() + "/Log.txt"); }
  const std::string& Dir() const { return work_.Path(); }

  static uint32_t Px(int x, int y) { return TestGetPixel(kBackScreen, x, y); }
  // The whole back screen filled with one colour.
  static void Fill(uint32_t rgb) { DrawRect(0, 0, TestScreenWidth(), TestScreenHeight(), (int)rgb, 1); }
  static int Load(const char* fixture) { return LoadImageFile(FixturePath(std::string("kit/") + fixture).c_str(), 0); }

 private:
  TempWorkDir work_;
};

// Names parameterised cases by their name field.
struct CaseName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& p) const {
    return p.param.name;
  }
};

inline int Channel(uint32_t rgb, int shift) { return (int)((rgb >> shift) & 255); }
