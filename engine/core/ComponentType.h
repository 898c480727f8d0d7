#pragma once
// Small integer ids for component types, so that lookups compare numbers instead of casting.
// A component's id is that of its most derived type, given when it joins an object. Whether a
// type is, or derives from, a queried type is settled once per pair of types and remembered.
// Each type also remembers the per-frame hooks it was found not to override, so the frame
// loop stops calling them.

#include <cstdint>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace puff {

class Component;

enum class Hook : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI };
constexpr int kHookCount = 4;

// A query for "components of type T": its id and the cast that decides a new pair of types.
struct TypeQuery {
  int id;
  bool (*matches)(const Component&);
};

class ComponentTypes {
 public:
  // The id of a type; 0 is never given.
  static int IdOf(std::type_index type);
  // Whether `component`, whose own type is `component`'s id, is a kind of `query`.
  static bool IsA(const Component& component, const TypeQuery& query);
  template <class T>
  static const TypeQuery& Query() {
    static const TypeQuery query{
        IdOf(typeid(T)), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
    return query;
  }
  // The ids given so far are 1 to count() - 1.
  static int count();

  // Asked after every hook call the frame makes, so it reads the bits without a call.
  static bool Lacks(int typeId, Hook hook) {
    auto id = static_cast<std::size_t>(typeId);
    return id < _lacking.size() && ((_lacking[id] >> static_cast<int>(hook)) & 1);
  }
  static void MarkLacking(int typeId, Hook hook);

 private:
  // A bit per Hook for each id. Empty before the first id is given: a constant start, so the
  // static initialisers that register types may come first.
  static constinit inline std::vector<std::uint8_t> _lacking;
};

}  // namespace puff
