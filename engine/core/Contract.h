#pragma once
// Checks for what an object cannot work without. A broken one stops the work at hand with a
// message that names the object, what it is missing and how to fix it, in every build, where a
// null dereference would crash without a word.

#include <stdexcept>
#include <string_view>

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

}  // namespace puff
