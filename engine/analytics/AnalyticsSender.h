#pragma once
// Carries one batch to the collector. Runs on the analytics client's sending thread, never on
// the frame's.

#include <functional>
#include <string>

namespace puff {

struct SendOutcome {
  enum class Kind {
    Delivered,  // the collector took the batch (2xx)
    Retry,      // not now: no answer, a timeout, a server fault; the same batch goes again
    Rejected,   // the collector says the batch itself is bad: sending it again cannot help
  };
  Kind kind = Kind::Retry;
  std::string detail;  // what went wrong, with the collector's answer where there was one
};

class AnalyticsSender {
 public:
  virtual ~AnalyticsSender() = default;
  // POSTs `body` (a JSON array); gives up early, as a Retry, once `abort` returns true.
  virtual SendOutcome Post(const std::string& body, const std::function<bool()>& abort) = 0;
};

}  // namespace puff
