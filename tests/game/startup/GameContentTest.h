#pragma once
// GameContentTest: a test with the game's kinds registered and its real content mounted, as the
// game has them once it has started; the content is put away again after each test.
// WithGameContent<::testing::TestWithParam<T>> does the same for a test over a table of cases.

#include "engine/storage/ResourceStore.h"
#include "game/startup/GameTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace lh::test {

template <class Base = ::testing::Test>
class WithGameContent : public Base {
 protected:
  void SetUp() override {
    registerGameTypes();
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
  }
  void TearDown() override { ResourceStore::shared().unmount(); }
};

using GameContentTest = WithGameContent<>;

}  // namespace lh::test
