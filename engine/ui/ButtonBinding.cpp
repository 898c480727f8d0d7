/*
 * Resolves a binding from a scene file into a component reference and a method pointer, which
 * Invoke later puts together. Read collects the keys first, in whatever order they come, and
 * resolves them afterwards, since the method lookup needs the type and the component search needs
 * both type and target.
 */
#include "engine/ui/ButtonBinding.h"

#include <string>

#include "engine/core/GameObject.h"

namespace puff {

namespace {

// Searches depth first: an object's own components come before its children's, and an earlier
// child's whole subtree comes before the next child.
Component* FindByTypeName(GameObject& root, const std::string& typeName) {
  for (const auto& c : root.components())
    if (c->TypeName() == typeName) return c.get();
  for (Transform* child : root.transform().children())
    if (Component* c = FindByTypeName(child->gameObject(), typeName)) return c;
  return nullptr;
}

}  // namespace

void ButtonBinding::Invoke() const {
  if (Component* c = target.TryGet()) method->invoke(*c);
}

void FieldCodec<ButtonBinding>::Read(const FieldSource& src, ButtonBinding& out) {
  if (!src.IsObject()) src.Fail(R"(expected {"target": id, "component": type, "method": name})");
  GameObject* target = nullptr;
  const TypeInfo* type = nullptr;
  std::string method;
  src.ForEachMember([&](std::string_view key, const FieldSource& value) {
    if (key == "target") {
      target = value.ObjectRef();
      if (!target) value.Fail("expected the id of an object");
    } else if (key == "component") {
      std::string name = value.AsString();
      type = ComponentRegistry::Get().Find(name);
      // A registered type that has no create function is refused like an unknown name.
      if (!type || !type->create) value.Fail("unknown component type \"" + name + "\"");
    } else if (key == "method") {
      method = value.AsString();
    } else {
      value.Fail("unknown key (target, component, method)");
    }
  });
  // Fail must not return: the lines below use target and type without another check.
  if (!target || !type || method.empty())
    src.Fail(R"(a binding needs "target", "component" and "method")");
  out.method = type->FindMethod(method);
  if (!out.method) src.Fail(type->name + " has no bindable operation \"" + method + "\"");
  Component* component = FindByTypeName(*target, type->name);
  if (!component)
    src.FailReference("object \"" + target->name() + "\" has no " + type->name +
                      " on it or below it");
  out.target = component;
}

}  // namespace puff
