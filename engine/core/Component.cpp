/*
 * Ties a component to the world, the routine service and the type registry. A hook left at its
 * default reports the component's type as lacking it, while coroutine calls pass the component
 * along as owner.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/core/internal/Routines.h"
#include "engine/core/internal/WorldInternal.h"

namespace puff {

// Prints the raw name when demangling fails, so the message still names the type:
// "N4puff9TransformE" normally reads puff::Transform.
void FailStaleRef(const char* typeName) {
  int status = 0;
  char* readable = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
  std::fprintf(stderr,
               "An empty handle, or one to a destroyed %s, was dereferenced. Test the handle "
               "(if (ref)) before using it.\n",
               status == 0 && readable ? readable : typeName);
  std::free(readable);
  std::abort();
}

// The derived part is already gone when this runs, so nothing here may rely on it.
Component::~Component() {
  _destroyPending = true;
  _life->alive = false;
}

// An override that calls this base version marks its whole type too. Hook::Update is 1, so it sets
// bit value 2.
void Component::Update() { ComponentTypes::MarkLacking(_typeId, Hook::Update); }
void Component::FixedUpdate() { ComponentTypes::MarkLacking(_typeId, Hook::FixedUpdate); }
void Component::LateUpdate() { ComponentTypes::MarkLacking(_typeId, Hook::LateUpdate); }
void Component::OnGUI() { ComponentTypes::MarkLacking(_typeId, Hook::OnGUI); }

void Component::SetWantsUpdate(bool wants) {
  // The flag is the inverse of `wants`, so equal values mean a change. Before the object has a
  // scene only the flag is kept.
  if (_skipsUpdate != wants) return;
  _skipsUpdate = !wants;
  if (_gameObject && _gameObject->scene())
    detail::WorldInternal::OnWantsUpdateChanged(World::Get(), *this);
}

Transform& Component::transform() const { return _gameObject->transform(); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Routines::Get().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() { Routines::Get().StopAllOf(*this); }

const std::string& Component::TypeName() const { return ComponentRegistry::Get().NameOf(*this); }

}  // namespace puff
