#pragma once
// Small physics set-ups for tests: static boxes, balls and capsule men, and a component that
// writes every contact event it receives into one shared list.

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace puff::test {

inline GameObject& StaticBox(World& world, const std::string& name, Vec3 centre, Vec3 size,
                             bool trigger = false) {
  GameObject& o = world.CreateObject(name);
  o.transform().SetPosition(centre);
  auto& box = o.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return o;
}

// A floor whose top face lies at y = 0.
inline GameObject& Floor(World& world, const std::string& name = "floor") {
  return StaticBox(world, name, {0, -0.5f, 0}, {20, 1, 20});
}

inline Rigidbody& Ball(World& world, const std::string& name, Vec3 centre, float mass = 1) {
  GameObject& o = world.CreateObject(name);
  o.transform().SetPosition(centre);
  o.AddComponent<SphereCollider>();
  auto& body = o.AddComponent<Rigidbody>();
  body.SetMass(mass);
  return body;
}

// Records "receiver<-other kind" for every event, in delivery order, in one list.
class EventLog : public Component {
 public:
  explicit EventLog(std::vector<std::string>& log) : _log(log) {}
  void OnCollisionEnter(const Collision& c) override {
    _log.push_back(gameObject().name() + "<-" + c.gameObject->name() + " collision");
    last = c;
    last.contacts = {};  // valid only during the call; the copy below keeps them
    lastContacts.assign(c.contacts.begin(), c.contacts.end());
  }
  void OnTriggerEnter(Collider& other) override {
    _log.push_back(gameObject().name() + "<-" + other.gameObject().name() + " trigger");
  }
  Collision last;
  std::vector<ContactPoint> lastContacts;

 private:
  std::vector<std::string>& _log;
};

}  // namespace puff::test
