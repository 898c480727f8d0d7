#pragma once
// Checks for what an object cannot work without. A broken one stops the work at hand with a
// message that names the object, what it is missing and how to fix it, in every build, where a
// null dereference would crash without a word.

#include <stdexcept>
#include <string_view>

#include "engine/core/Ref.h"

namespace puff {

class Component;

class ContractError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Throws ContractError: "<Type> on "<object>" needs <what>. <fix>."
[[noreturn]] void BreakContract(const Component& owner, std::string_view what,
                                std::string_view fix);

// `reference`, or a ContractError when it is missing.
template <class T>
T& Require(T* reference, const Component& owner, std::string_view what, std::string_view fix) {
  if (!reference) BreakContract(owner, what, fix);
  return *reference;
}

// The target of a handle that is empty or whose object has gone, or a ContractError.
template <class T>
T& Require(const Ref<T>& reference, const Component& owner, std::string_view what,
           std::string_view fix) {
  return Require(reference.TryGet(), owner, what, fix);
}

}  // namespace puff
