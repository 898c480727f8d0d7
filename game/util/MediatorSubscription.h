#pragma once
// A Mediator subscription that ends with its holder: a component keeps one as a member, so a
// listener never outlives the object it calls.

#include <utility>

#include "game/util/Mediator.h"
#include "game/util/MediatorCallback.h"

namespace game {

template <class T>
class MediatorSubscription {
 public:
  MediatorSubscription() = default;
  explicit MediatorSubscription(MediatorCallback<T> callback) : _callback(std::move(callback)) {
    Mediator::Subscribe<T>(_callback);
  }
  ~MediatorSubscription() { End(); }
  MediatorSubscription(MediatorSubscription&& other) noexcept
      : _callback(std::exchange(other._callback, nullptr)) {}
  MediatorSubscription& operator=(MediatorSubscription&& other) noexcept {
    if (this != &other) {
      End();
      _callback = std::exchange(other._callback, nullptr);
    }
    return *this;
  }
  MediatorSubscription(const MediatorSubscription&) = delete;
  MediatorSubscription& operator=(const MediatorSubscription&) = delete;

 private:
  void End() {
    if (_callback) Mediator::DeleteSubscriber<T>(std::exchange(_callback, nullptr));
  }

  MediatorCallback<T> _callback;
};

}  // namespace game
