/*
 * Sends one batch as a JSON POST and sorts the result into delivered, rejected or to be retried.
 * Post sets up the one curl handle anew for each transfer, with callbacks that collect the answer
 * and poll the caller's abort function. A failed transfer is a retry; otherwise the HTTP status
 * decides. Post blocks and uses the shared handle, so calls on one sender must not overlap.
 */
#include "engine/analytics/HttpSender.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

namespace puff {
namespace {

constexpr std::size_t kAnswerKept = 2048;

std::size_t KeepAnswer(char* data, std::size_t size, std::size_t count, void* out) {
  auto& answer = *static_cast<std::string*>(out);
  std::size_t bytes = size * count;
  // With 2000 bytes kept, a piece of 100 adds only 48, and later pieces add nothing.
  if (answer.size() < kAnswerKept)
    answer.append(data, std::min(bytes, kAnswerKept - answer.size()));
  // Reporting fewer bytes than came would make curl fail the transfer, so dropped bytes count as
  // taken too.
  return bytes;
}

// A nonzero result makes curl end the transfer with an error, which Post turns into a retry.
int CheckAbort(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return (*static_cast<const std::function<bool()>*>(abort))() ? 1 : 0;
}

struct CurlHeaders {
  curl_slist* list = curl_slist_append(nullptr, "Content-Type: application/json");
  ~CurlHeaders() { curl_slist_free_all(list); }
};

}  // namespace

HttpSender::HttpSender(std::string endpoint, HttpTimeouts timeouts)
    : _endpoint(std::move(endpoint)), _timeouts(timeouts) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _curl = curl_easy_init();
  if (!_curl) throw std::runtime_error("analytics: libcurl cannot start");
}

HttpSender::~HttpSender() { curl_easy_cleanup(static_cast<CURL*>(_curl)); }

bool HttpSender::IsEndpoint(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"})
    if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
  return false;
}

bool HttpSender::RejectsBatch(long status) {
  return status == 400 || status == 413 || status == 415 || status == 422;
}

SendOutcome HttpSender::Post(const std::string& body, const std::function<bool()>& abort) {
  CURL* curl = static_cast<CURL*>(_curl);
  CurlHeaders headers;
  std::string answer;
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, _endpoint.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  // curl keeps only the pointer, so body must stay unchanged until the transfer is over.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_timeouts.connect.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(_timeouts.request.count()));
  // Signals would reach the game's thread; timeouts work without them.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepAnswer);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbort);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
  // Without this curl does not call CheckAbort.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  CURLcode result = curl_easy_perform(curl);
  // The handle outlives this call but the list is freed on return, so the handle must let go of it
  // first.
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
  if (result != CURLE_OK)
    return {SendOutcome::Kind::Retry, *error ? error : curl_easy_strerror(result)};
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  std::string detail = "HTTP " + std::to_string(status) + (answer.empty() ? "" : ": " + answer);
  if (status >= 200 && status < 300) return {SendOutcome::Kind::Delivered, detail};
  if (RejectsBatch(status)) return {SendOutcome::Kind::Rejected, detail};
  return {SendOutcome::Kind::Retry, detail};
}

}  // namespace puff
