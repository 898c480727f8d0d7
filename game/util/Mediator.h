#pragma once
// Typed publish/subscribe. Subscribers are keyed by the command type named at the call, not by
// the command's run-time class.

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/util/ICommand.h"
#include "game/util/MediatorCallback.h"

namespace game {

class Mediator {
 public:
  // Subscribing a callback twice makes it called twice.
  template <class T>
  static void Subscribe(MediatorCallback<T> callback) {
    static_assert(std::is_base_of_v<ICommand, T>, "Mediator carries ICommand types");
    if (!callback) throw std::invalid_argument("callback: no callback given");
    auto list = std::make_shared<List<T>>();
    if (const List<T>* old = Find<T>()) *list = *old;
    list->push_back(std::move(callback));
    _subscribers[typeid(T)] = std::move(list);
  }

  // Removes the last subscription of `callback`.
  template <class T>
  static void DeleteSubscriber(MediatorCallback<T> callback) {
    static_assert(std::is_base_of_v<ICommand, T>, "Mediator carries ICommand types");
    if (!callback) throw std::invalid_argument("callback: no callback given");
    const List<T>* old = Find<T>();
    if (!old) return;
    for (std::size_t i = old->size(); i-- > 0;) {
      if (!((*old)[i] == callback)) continue;
      if (old->size() == 1) {
        _subscribers.erase(typeid(T));
        return;
      }
      auto list = std::make_shared<List<T>>(*old);
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      _subscribers[typeid(T)] = std::move(list);
      return;
    }
  }

  // Calls the subscribers in order; an error from one ends the publication and reaches the
  // caller. Changes made by a callback take effect from the next publication.
  template <class T>
  static void Publish(const T& command) {
    static_assert(std::is_base_of_v<ICommand, T>, "Mediator carries ICommand types");
    auto it = _subscribers.find(typeid(T));
    if (it == _subscribers.end()) return;
    std::shared_ptr<const void> hold = it->second;  // the list as it was when publishing began
    for (const MediatorCallback<T>& callback : *static_cast<const List<T>*>(hold.get()))
      callback(command);
  }

 private:
  template <class T>
  using List = std::vector<MediatorCallback<T>>;

  // Lists are replaced, never changed in place, so a publication in progress keeps its own.
  static inline std::unordered_map<std::type_index, std::shared_ptr<const void>> _subscribers;

  template <class T>
  static const List<T>* Find() {
    auto it = _subscribers.find(typeid(T));
    return it == _subscribers.end() ? nullptr : static_cast<const List<T>*>(it->second.get());
  }
};

}  // namespace game
