// The numbers a trace line gives objects of one kind and name, over many keys and lines.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/StateTraceKeys.h"

namespace {

TEST(StateTraceKeysTest, CountsEachKeyInTurnAndAfreshAfterClear) {
  StateTraceKeys keys;
  for (int line = 0; line < 2; ++line) {
    keys.Clear();
    std::map<std::string, int> expected;
    // Hundreds of keys that share their starts and their ends.
    for (int i = 0; i < 2000; ++i) {
      std::string key = "body:Man" + std::to_string(i * 7 % 384);
      ASSERT_EQ(keys.Next(key), expected[key]++) << key << " at " << i << " in line " << line;
    }
  }
}

}  // namespace
