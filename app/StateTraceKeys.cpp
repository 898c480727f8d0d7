/*
 * Numbers repeated keys from 0, storing a key when first met.
 */
#include "StateTraceKeys.h"

int StateTraceKeys::Next(std::string_view key) {
  auto found = _counts.find(key);
  if (found == _counts.end()) found = _counts.emplace(puff::PooledString(key), 0).first;
  return found->second++;
}
