#include "engine/core/ComponentType.h"

#include <unordered_map>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"

namespace puff {
namespace {

// Room for this many types is made with the first, so that a type first asked about while a
// level plays grows nothing; more types still work, growing the table.
constexpr std::size_t kTypesRoom = 256;

// Its entries are in the block pool: the first query for a base type (colliders, hazards) may
// come while a level plays.
struct Registry {
  Registry() {
    ids.reserve(kTypesRoom);
    isA.reserve(kTypesRoom);
    isA.emplace_back(kTypesRoom, 0);
  }
  std::unordered_map<std::type_index, int, std::hash<std::type_index>,
                     std::equal_to<std::type_index>,
                     PoolAllocator<std::pair<const std::type_index, int>>>
      ids;
  // isA[own][query]: 0 not yet known, 1 yes, 2 no.
  std::vector<PooledVector<std::uint8_t>> isA;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

int ComponentTypes::IdOf(std::type_index type) {
  Registry& r = TheRegistry();
  // Looked up first: emplace makes a node even for a type already known, and every new
  // component asks.
  if (auto known = r.ids.find(type); known != r.ids.end()) return known->second;
  int id = static_cast<int>(r.isA.size());
  r.ids.emplace(type, id);
  r.isA.emplace_back(kTypesRoom, 0);
  if (_lacking.capacity() < kTypesRoom) _lacking.reserve(kTypesRoom);
  _lacking.resize(static_cast<std::size_t>(id) + 1);
  return id;
}

int ComponentTypes::count() { return static_cast<int>(TheRegistry().isA.size()); }

bool ComponentTypes::IsA(const Component& component, const TypeQuery& query) {
  int own = component.typeId();
  if (own == query.id) return true;
  if (own == 0) return query.matches(component);
  PooledVector<std::uint8_t>& row = TheRegistry().isA[static_cast<std::size_t>(own)];
  auto q = static_cast<std::size_t>(query.id);
  if (row.size() <= q) row.resize(q + 1, 0);
  if (row[q] == 0) row[q] = query.matches(component) ? 1 : 2;
  return row[q] == 1;
}

void ComponentTypes::MarkLacking(int typeId, Hook hook) {
  if (typeId != 0)
    _lacking[static_cast<std::size_t>(typeId)] |=
        static_cast<std::uint8_t>(1u << static_cast<int>(hook));
}

}  // namespace puff
