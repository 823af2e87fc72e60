// temp_dirs_cleanup.cpp -- removes the tests' scratch directories once the
// whole run is over (never in a death test's child, which ends by exit()).
#include <gtest/gtest.h>

#include "tests/editor/editor_test_support.h"

namespace {

class temp_dirs_environment : public ::testing::Environment {
 public:
  void TearDown() override { remove_temp_dirs(); }
};

const auto* registered = ::testing::AddGlobalTestEnvironment(new temp_dirs_environment);

}  // namespace
