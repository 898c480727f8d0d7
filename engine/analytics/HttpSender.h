#pragma once
// Posts batches to an http:// or https:// endpoint with libcurl, keeping the connection open
// between batches. TLS certificates are checked against the system's store.

#include <chrono>
#include <string>
#include <string_view>

#include "engine/analytics/AnalyticsSender.h"

namespace puff {

struct HttpTimeouts {
  std::chrono::milliseconds connect{5000};
  std::chrono::milliseconds request{15000};  // the whole exchange, connecting included
};

class HttpSender : public AnalyticsSender {
 public:

  // Make on the main thread: the first one sets up libcurl for the process.
  explicit HttpSender(std::string endpoint, HttpTimeouts timeouts = {});
  ~HttpSender() override;
  HttpSender(const HttpSender&) = delete;
  HttpSender& operator=(const HttpSender&) = delete;

  SendOutcome Post(const std::string& body, const std::function<bool()>& abort) override;

  static bool IsEndpoint(std::string_view url);
  // Answers that say the batch itself is bad; anything else not 2xx is tried again.
  static bool RejectsBatch(long status);

 private:
  std::string _endpoint;
  HttpTimeouts _timeouts;
  void* _curl = nullptr;  // CURL*, kept from the header
};

}  // namespace puff
