#pragma once
// The app's closing "summary:" line: key=value pairs that modules contribute.

#include <functional>
#include <string>
#include <vector>

namespace puff {

class Summary {
 public:
  using Value = std::function<std::string()>;
  // Keys appear in the order they were added; adding a key again replaces its value.
  static void Add(const std::string& key, Value value);
  static std::string Line();
};

}  // namespace puff
