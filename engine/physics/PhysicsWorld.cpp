// The Bullet side of the engine's physics. Sections:
//   1. conversions and shapes
//   2. proxies (internal/PhysicsProxy.h): one Bullet collision object per enabled collider
//   3. the world: construction, joining and leaving
//   4. sync: code moves, scale and setting changes carried into Bullet, for the colliders listed
//      since the last one, before each step and at the end of a frame that brought a scene in
//   5. the step: forces, simulation, pose write-back
//   6. contacts: touching pairs, the diff with the last step, the events handed out
//   7. raycasts

#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/StepClock.h"
#include "engine/core/SubsystemDefaults.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMemory.h"
#include "engine/physics/internal/PhysicsProxy.h"

namespace puff {

// --- 1. conversions and shapes -----------------------------------------------------------------

namespace {

btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
Vec3 Abs(Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float AxisOf(Vec3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Drag as designers know it (a fraction of the speed lost per second, per unit of drag) turned
// into Bullet's damping over one fixed step.
btScalar DragToDamping(float drag) {
  float kept = std::clamp(1.0f - drag * Time::kFixedDeltaTime, 0.0f, 1.0f);
  return 1.0f - std::pow(kept, 1.0f / Time::kFixedDeltaTime);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: return std::make_unique<btBoxShape>(ToBt(Abs(s.size) * 0.5f));
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::fabs(s.radius));
    case ColliderShape::Kind::Capsule: {
      float r = std::fabs(s.radius);
      float cylinder = std::max(std::fabs(s.height) - 2 * r, 0.0f);
      switch (s.direction) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case Axis::Y: return std::make_unique<btCapsuleShape>(r, cylinder);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      }
    }
  }
  return nullptr;
}

// Bullet's local scaling for an object scale. A capsule keeps round caps: its radius takes the
// larger of the two cross scales, and its straight part whatever length is left of the scaled
// height (Bullet scales that part alone along the axis).
btVector3 ShapeScaling(const ColliderShape& s, Vec3 objectScale) {
  // Bullet's shapes degenerate at zero size; a vanishing object keeps a speck.
  constexpr float kSmallest = 1e-4f;
  Vec3 a = Abs(objectScale);
  a = {std::max(a.x, kSmallest), std::max(a.y, kSmallest), std::max(a.z, kSmallest)};
  switch (s.kind) {
    case ColliderShape::Kind::Box: return ToBt(a);
    case ColliderShape::Kind::Sphere: {
      float m = std::max({a.x, a.y, a.z});
      return {m, m, m};
    }
    case ColliderShape::Kind::Capsule: {
      int axis = static_cast<int>(s.direction);
      float cross = std::max(AxisOf(a, (axis + 1) % 3), AxisOf(a, (axis + 2) % 3));
      float r = std::fabs(s.radius);
      float cylinder = std::fabs(s.height) - 2 * r;
      float along =
          cylinder > 0
              ? std::max(std::fabs(s.height) * AxisOf(a, axis) - 2 * r * cross, 0.0f) / cylinder
              : cross;
      btVector3 scaling(cross, cross, cross);
      scaling[axis] = along;
      return scaling;
    }
  }
  return {1, 1, 1};
}

// The radius of the largest sphere inside the scaled shape: what continuous detection sweeps.
float InnerRadius(const ColliderShape& s, Vec3 objectScale) {
  Vec3 a = Abs(objectScale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      Vec3 h = Scale(Abs(s.size), a) * 0.5f;
      return std::min({h.x, h.y, h.z});
    }
    case ColliderShape::Kind::Sphere: return std::fabs(s.radius) * std::max({a.x, a.y, a.z});
    case ColliderShape::Kind::Capsule: {
      int axis = static_cast<int>(s.direction);
      return std::fabs(s.radius) * std::max(AxisOf(a, (axis + 1) % 3), AxisOf(a, (axis + 2) % 3));
    }
  }
  return 0;
}

}  // namespace

// --- 2. proxies --------------------------------------------------------------------------------

using detail::PhysicsProxy;
using detail::PoolBulletMemory;

namespace {

PhysicsProxy& ProxyOf(const btCollisionObject* o) {
  return *static_cast<PhysicsProxy*>(o->getUserPointer());
}

// Which proxies may touch: never two parts of one object, only layers that meet, and only pairs
// with a dynamic body, or a body and a trigger, as static and kinematic things never push each
// other.
// Bullet asks for every overlap the broadphase finds in a step, so it reads only the proxies.
struct PairFilter : btOverlapFilterCallback {
  const ProjectSettings& settings = ProjectSettings::Get();
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsProxy& a = ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsProxy& b = ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (a.owner == b.owner) return false;
    if (!settings.LayersCollide(a.layer, b.layer)) return false;
    if (a.dynamic() || b.dynamic()) return true;
    return (a.body || b.body) && (a.trigger || b.trigger);
  }
};

// A touching pair after a step. `key` packs the lower collider id above the higher one, so
// sorting by key orders pairs by join order. Contacts are seen from `a`.
struct Touch {
  std::uint64_t key;
  Collider* a;
  Collider* b;
  bool trigger;
  Vec3 relativeVelocity;
  std::uint32_t firstContact;
  std::uint32_t contactCount;
};

// A pair that began touching in the last step. The handles tell whether a side has been
// destroyed by a handler that ran before.
struct ContactEvent {
  Ref<Collider> a;
  Ref<Collider> b;
  std::uint32_t touch;  // index into the step's touches
};

}  // namespace

// --- 3. the world ------------------------------------------------------------------------------

namespace {

// Made once per process: building its collision algorithms and memory pools costs more than the
// rest of a world. One world exists at a time, and a world hands back all it took from the
// pools when it goes.
btDefaultCollisionConfiguration& SharedConfiguration() {
  static const bool pooled = (PoolBulletMemory(), true);  // before Bullet's first block
  static btDefaultCollisionConfiguration configuration;
  (void)pooled;
  return configuration;
}

// Bullet's own world. Besides the objects in it, it keeps their history: proxy ids, the shape
// of its tree, the order of its object and pair arrays, which set the order in which contacts
// are solved. An empty one is therefore made anew (see Leave), so that what is added next
// plays as in a fresh world.
struct Simulation {
  btCollisionDispatcher dispatcher{&SharedConfiguration()};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &SharedConfiguration()};

  explicit Simulation(btOverlapFilterCallback& filter) {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(ProjectSettings::Get().gravity));
    world.getSolverInfo().m_numIterations = ProjectSettings::Get().solverIterations;
    world.setForceUpdateAllAabbs(true);  // the sync before a step leaves the bounds to it
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  PairFilter filter;
  std::unique_ptr<Simulation> simulation = std::make_unique<Simulation>(filter);

  PooledVector<Collider*> colliders;  // join order
  PooledVector<Rigidbody*> bodies;
  std::uint32_t nextId = 1;
  std::uint64_t nextJoin = 1;
  // Colliders to look at in the next sync: joined, changed, moved, destroyed or out of their
  // proxy since the last one; bodies whose settings changed. The `checking` lists hold the ones
  // the sync under way looks at.
  PooledVector<Collider*> listed;
  PooledVector<Collider*> checking;
  PooledVector<Rigidbody*> listedBodies;
  PooledVector<Rigidbody*> checkingBodies;
  StepClock::Ticks simulationTicks = 0;
  StepClock::Ticks totalSimulationTicks = 0;

  PooledVector<Touch> touches;
  PooledVector<ContactPoint> contacts;
  PooledVector<ContactPoint> flipped;
  PooledVector<std::uint64_t> previous;  // sorted keys of the last step's touching pairs
  PooledVector<ContactEvent> events;

  void Add(PhysicsProxy& p);
  void Remove(PhysicsProxy& p);
  void Readd(PhysicsProxy& p);
  void Build(Collider& c);
  void DestroyProxy(Collider& c);
  void ForgetColliderProxies(GameObject& object);
  void ApplyColliderSettings(PhysicsProxy& p);
  void ApplyBodySettings(PhysicsProxy& p);
  void UpdateMassAndSweep(PhysicsProxy& p);
  void ApplyScale(PhysicsProxy& p, Vec3 scale);
  // `stepFollows`: Bullet's step refreshes every bound itself, so the broadphase need not be
  // told now; a query in between must see the new bounds.
  void PlaceAt(PhysicsProxy& p, Vec3 position, Quat rotation, bool stepFollows);
  void Sync(bool stepFollows);
  void Check(Collider* c, bool stepFollows);
  void Check(Rigidbody* b);
  template <class T>
  void List(T& listedOne, PooledVector<T*>& list);
  template <class T>
  void Unlist(T& listedOne, PooledVector<T*>& list);
  // Empties `list` into `checking` and calls `check` on each in join order.
  template <class T, class CheckOne>
  void CheckListed(PooledVector<T*>& list, PooledVector<T*>& checked, CheckOne check);
  void ApplyForces();
  void WriteBack();
  void CollectTouches();
  void FindBegun();
  void Dispatch();
  void Deliver(const ContactEvent& e, bool fromA);
  static bool Gone(const Ref<Collider>& collider);
};

[[maybe_unused]] const bool kProvided = SubsystemDefaults::Provide(
    SubsystemSlot::Physics,
    [](Engine&) -> std::unique_ptr<Subsystem> { return std::make_unique<PhysicsWorld>(); });

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : _impl->colliders) {
    _impl->DestroyProxy(*c);
    c->transform().Unwatch(*c);
    c->_listed = false;
    c->_world = nullptr;
  }
  for (Rigidbody* b : _impl->bodies) {
    b->_listed = false;
    b->_world = nullptr;
  }
}

double PhysicsWorld::lastSimulationSeconds() const {
  return StepClock::Seconds(_impl->simulationTicks);
}

double PhysicsWorld::totalSimulationSeconds() const {
  return StepClock::Seconds(_impl->totalSimulationTicks);
}

void PhysicsWorld::Join(Collider& c) {
  if (c._id == 0) c._id = _impl->nextId++;
  c._joinOrder = _impl->nextJoin++;
  c._world = this;
  _impl->colliders.push_back(&c);
  c.transform().Watch(c);
  _impl->List(c, _impl->listed);
}

void PhysicsWorld::Leave(Collider& c) {
  Impl& w = *_impl;
  if (c._proxy && c._proxy->body) w.ForgetColliderProxies(c.gameObject());
  w.DestroyProxy(c);
  std::erase(w.colliders, &c);
  c.transform().Unwatch(c);
  w.Unlist(c, w.listed);
  c._world = nullptr;
  // A collider that comes back raises its contacts again; one gone mid-dispatch gets no more.
  std::uint64_t id = c._id;
  std::erase_if(w.previous,
                [id](std::uint64_t k) { return (k >> 32) == id || (k & 0xffffffffu) == id; });
  if (w.colliders.empty()) {
    w.simulation.reset();  // the pools are handed back before the new world takes from them
    w.simulation = std::make_unique<Simulation>(w.filter);
  }
}

void PhysicsWorld::Join(Rigidbody& b) {
  b._joinOrder = _impl->nextJoin++;
  b._world = this;
  _impl->bodies.push_back(&b);
  _impl->ForgetColliderProxies(b.gameObject());
}

void PhysicsWorld::Leave(Rigidbody& b) {
  _impl->ForgetColliderProxies(b.gameObject());
  std::erase(_impl->bodies, &b);
  _impl->Unlist(b, _impl->listedBodies);
  b._world = nullptr;
}

void PhysicsWorld::List(Collider& c) {
  _impl->List(c, _impl->listed);
}

void PhysicsWorld::List(Rigidbody& b) {
  _impl->List(b, _impl->listedBodies);
}

template <class T>
void PhysicsWorld::Impl::List(T& one, PooledVector<T*>& list) {
  if (one._listed) return;
  one._listed = true;
  list.push_back(&one);
}

template <class T>
void PhysicsWorld::Impl::Unlist(T& one, PooledVector<T*>& list) {
  if (!one._listed) return;
  one._listed = false;
  std::erase(list, &one);
}

Vec3 PhysicsWorld::Velocity(const Rigidbody& b) const {
  return b._proxy ? FromBt(b._proxy->rigid()->getLinearVelocity()) : b._velocity;
}

Vec3 PhysicsWorld::AngularVelocity(const Rigidbody& b) const {
  return b._proxy ? FromBt(b._proxy->rigid()->getAngularVelocity()) : b._angularVelocity;
}

void PhysicsWorld::SetVelocity(Rigidbody& b, Vec3 velocity) {
  if (!b._proxy) {
    b._velocity = velocity;
    return;
  }
  b._proxy->rigid()->setLinearVelocity(ToBt(velocity));
}

void PhysicsWorld::Impl::Add(PhysicsProxy& p) {
  if (p.body) {
    simulation->world.addRigidBody(p.rigid());
  } else {
    simulation->world.addCollisionObject(p.object.get());
  }
}

void PhysicsWorld::Impl::Remove(PhysicsProxy& p) {
  simulation->world.removeCollisionObject(p.object.get());
}

// Drops the proxy's pairs so the filter judges it afresh (layer, trigger or kinematic changed).
void PhysicsWorld::Impl::Readd(PhysicsProxy& p) {
  Remove(p);
  Add(p);
}

// Proxies are rebuilt by the next sync: the object's body came, went or lost its shape.
void PhysicsWorld::Impl::ForgetColliderProxies(GameObject& object) {
  for (const auto& component : object.components()) {
    auto* c = dynamic_cast<Collider*>(component.get());
    if (!c) continue;
    DestroyProxy(*c);
    if (c->_world) List(*c, listed);
  }
}

void PhysicsWorld::Impl::DestroyProxy(Collider& c) {
  PhysicsProxy* p = c._proxy;
  if (!p) return;
  if (Rigidbody* b = p->body) {
    b->_velocity = FromBt(p->rigid()->getLinearVelocity());
    b->_angularVelocity = FromBt(p->rigid()->getAngularVelocity());
    b->_proxy = nullptr;
  }
  Remove(*p);
  c._proxy = nullptr;
  delete p;
}

void PhysicsWorld::Impl::Build(Collider& c) {
  DestroyProxy(c);
  auto* p = new PhysicsProxy;
  c._proxy = p;
  p->collider = &c;
  p->owner = &c.gameObject();
  p->id = c._id;
  Rigidbody* b = c.gameObject().GetComponent<Rigidbody>();
  if (b && b->_world && !b->_proxy) p->body = b;
  p->shape = c.shape();
  p->btShape = MakeShape(p->shape);
  if (p->body) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, p->btShape.get());
    p->object = std::make_unique<btRigidBody>(info);
    p->rigid()->setLinearVelocity(ToBt(b->_velocity));
    p->rigid()->setAngularVelocity(ToBt(b->_angularVelocity));
    b->_proxy = p;
  } else {
    p->object = std::make_unique<btCollisionObject>();
    p->object->setCollisionShape(p->btShape.get());
    p->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  }
  p->object->setUserPointer(p);
  const Transform& t = c.transform();
  p->layer = c.gameObject().layer();
  p->stamp = t.hierarchyStamp();
  p->scale = t.lossyScale();
  p->btShape->setLocalScaling(ShapeScaling(p->shape, p->scale));
  ApplyColliderSettings(*p);
  if (p->body) ApplyBodySettings(*p);
  PlaceAt(*p, t.position(), t.rotation(), false);
  Add(*p);
}

void PhysicsWorld::Impl::ApplyColliderSettings(PhysicsProxy& p) {
  const Collider& c = *p.collider;
  btCollisionObject& o = *p.object;
  o.setFriction(c._friction);
  o.setRestitution(c._bounciness);
  int flags = o.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  p.trigger = c._isTrigger;
  p.center = c._center;
  p.colliderVersion = c._version;
}

void PhysicsWorld::Impl::ApplyBodySettings(PhysicsProxy& p) {
  const Rigidbody& b = *p.body;
  btRigidBody& r = *p.rigid();
  p.kinematic = b._isKinematic;
  int flags = r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  r.setCollisionFlags(p.kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
  if (p.kinematic) {
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
  }
  // Bodies never sleep: a sleeping body would hang in the air when code moves or hides the
  // static collider it rests on, and the game's bodies are few or driven every step anyway.
  r.forceActivationState(DISABLE_DEACTIVATION);
  UpdateMassAndSweep(p);
  r.setDamping(DragToDamping(b._drag), DragToDamping(b._angularDrag));
  r.setAngularFactor(btVector3(b._freezeRotationX ? 0 : 1, b._freezeRotationY ? 0 : 1,
                               b._freezeRotationZ ? 0 : 1));
  r.setFlags(b._useGravity ? r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                           : r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  r.setGravity(b._useGravity ? simulation->world.getGravity() : btVector3(0, 0, 0));
  p.bodyVersion = b._version;
}

// Mass, inertia and the sphere that continuous detection sweeps follow the scaled shape.
void PhysicsWorld::Impl::UpdateMassAndSweep(PhysicsProxy& p) {
  const Rigidbody& b = *p.body;
  btRigidBody& r = *p.rigid();
  btVector3 inertia(0, 0, 0);
  if (!p.kinematic) p.btShape->calculateLocalInertia(b.mass(), inertia);
  r.setMassProps(p.kinematic ? 0 : b.mass(), inertia);
  r.updateInertiaTensor();
  bool continuous = b._collisionDetectionMode == CollisionDetectionMode::Continuous;
  float inner = continuous ? InnerRadius(p.shape, p.scale) : 0;
  r.setCcdMotionThreshold(inner * 0.5f);
  r.setCcdSweptSphereRadius(inner * 0.9f);
}

void PhysicsWorld::Impl::ApplyScale(PhysicsProxy& p, Vec3 scale) {
  if (scale == p.scale) return;
  p.scale = scale;
  p.btShape->setLocalScaling(ShapeScaling(p.shape, scale));
  if (p.body) UpdateMassAndSweep(p);
}

// Puts the Bullet object where the object's transform says, as a jump: no velocity comes of it.
void PhysicsWorld::Impl::PlaceAt(PhysicsProxy& p, Vec3 position, Quat rotation,
                                 bool stepFollows) {
  p.position = position;
  p.rotation = rotation;
  Vec3 centre = position + rotation * Scale(p.scale, p.center);
  btTransform pose(ToBt(rotation), ToBt(centre));
  p.object->setWorldTransform(pose);
  p.object->setInterpolationWorldTransform(pose);
  if (!stepFollows && p.object->getBroadphaseHandle())
    simulation->world.updateSingleAabb(p.object.get());
}

// --- 4. sync -----------------------------------------------------------------------------------

// Brings Bullet up to date with the components: proxies for new colliders, rebuilt ones for
// changed shapes, objects destroyed since the last step taken out, layer, trigger and kinematic
// switches, and every transform that code has written since Bullet last saw it. Only the
// colliders listed since the last sync can have any of these; they are looked at in join order,
// as Bullet's order of adding and updating objects shapes how it plays.
void PhysicsWorld::Impl::Sync(bool stepFollows) {
  CheckListed(listed, checking, [&](Collider* c) { Check(c, stepFollows); });
  CheckListed(listedBodies, checkingBodies, [&](Rigidbody* b) { Check(b); });
}

// The sync of a scene's first step, done at the end of its load frame instead: its objects have
// started, updated and been destroyed for that frame, and only FixedUpdate runs before the step,
// so Bullet is handed the same objects in the same join order. The broadphase is told of moves
// at once, for a query made before the step.
void PhysicsWorld::BeforeFirstStep() {
  _impl->Sync(false);
}

template <class T, class CheckOne>
void PhysicsWorld::Impl::CheckListed(PooledVector<T*>& list, PooledVector<T*>& checked,
                                     CheckOne check) {
  if (list.empty()) return;
  std::swap(list, checked);
  std::sort(checked.begin(), checked.end(),
            [](const T* x, const T* y) { return x->_joinOrder < y->_joinOrder; });
  for (T* one : checked) {
    one->_listed = false;
    check(one);
  }
  checked.clear();
}

void PhysicsWorld::Impl::Check(Rigidbody* b) {
  PhysicsProxy* p = b->_proxy;
  if (!p || p->bodyVersion == b->_version) return;
  bool kinematicChanged = p->kinematic != b->_isKinematic;
  ApplyBodySettings(*p);
  if (kinematicChanged) Readd(*p);
}

void PhysicsWorld::Impl::Check(Collider* c, bool stepFollows) {
  GameObject& o = c->gameObject();
  if (o.isDestroyed() || c->isDestroyed()) {
    DestroyProxy(*c);
    return;
  }
  // Every setter bumps the version, so an unchanged version needs no look at the shape.
  if (!c->_proxy ||
      (c->_proxy->colliderVersion != c->_version && !(c->_proxy->shape == c->shape()))) {
    Build(*c);
  } else if (c->_proxy->colliderVersion != c->_version) {
    PhysicsProxy& p = *c->_proxy;
    bool triggerChanged = p.trigger != c->_isTrigger;
    ApplyColliderSettings(p);
    PlaceAt(p, p.position, p.rotation, stepFollows);
    if (triggerChanged) Readd(p);
  }
  PhysicsProxy& p = *c->_proxy;
  if (p.layer != o.layer()) {
    p.layer = o.layer();
    Readd(p);
  }
  const Transform& t = o.transform();
  std::uint64_t stamp = t.hierarchyStamp();
  if (stamp == p.stamp) return;
  p.stamp = stamp;
  Transform::WorldPose pose = t.worldPose();
  if (pose.scale != p.scale || pose.position != p.position || pose.rotation != p.rotation) {
    ApplyScale(p, pose.scale);
    PlaceAt(p, pose.position, pose.rotation, stepFollows);
  }
}

// --- 5. the step -------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
  Impl& w = *_impl;
  w.Sync(true);
  w.ApplyForces();
  StepClock::Ticks start = StepClock::Now();
  w.simulation->world.stepSimulation(dt, 0, dt);
  w.simulationTicks = StepClock::Now() - start;
  w.totalSimulationTicks += w.simulationTicks;
  w.WriteBack();
  w.CollectTouches();
  w.FindBegun();
}

void PhysicsWorld::AfterFixedStep() {
  _impl->Dispatch();
}

void PhysicsWorld::Impl::ApplyForces() {
  for (Rigidbody* b : bodies) {
    PhysicsProxy* p = b->_proxy;
    if (p && !p->kinematic) {
      Vec3 force = b->_force + b->_acceleration * b->mass();
      if (force != Vec3{}) p->rigid()->applyCentralForce(ToBt(force));
      p->velocityBeforeStep = FromBt(p->rigid()->getLinearVelocity());
    }
    b->_force = b->_acceleration = Vec3{};
  }
}

void PhysicsWorld::Impl::WriteBack() {
  for (Rigidbody* b : bodies) {
    PhysicsProxy* p = b->_proxy;
    if (!p || p->kinematic) continue;
    const btTransform& pose = p->object->getWorldTransform();
    Quat rotation = FromBt(pose.getRotation());
    Vec3 position = FromBt(pose.getOrigin()) - rotation * Scale(p->scale, p->center);
    Transform& t = b->transform();
    // The body's own collider takes its new pose below; the object's other colliders and
    // those under it are listed by the write, to follow at the next sync.
    t.SetPositionAndRotation(position, rotation, p->collider);
    // A root object holds the pose as given; under a parent, as its local values give it back.
    if (t.parent()) {
      position = t.position();
      rotation = t.rotation();
    }
    p->position = position;
    p->rotation = rotation;
    p->stamp = t.hierarchyStamp();
  }
}

// --- 6. contacts -------------------------------------------------------------------------------

void PhysicsWorld::Impl::CollectTouches() {
  touches.clear();
  contacts.clear();
  int manifolds = simulation->dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = simulation->dispatcher.getManifoldByIndexInternal(i);
    int n = m->getNumContacts();
    if (n == 0) continue;
    PhysicsProxy* p0 = &ProxyOf(m->getBody0());
    PhysicsProxy* p1 = &ProxyOf(m->getBody1());
    // Bullet's normal points from body 1 to body 0; the contacts are seen from `a`.
    float towardsA = 1;
    if (p0->id > p1->id) {
      std::swap(p0, p1);
      towardsA = -1;
    }
    Touch t;
    t.a = p0->collider;
    t.b = p1->collider;
    t.key = (std::uint64_t{p0->id} << 32) | p1->id;
    t.trigger = p0->trigger || p1->trigger;
    t.relativeVelocity = (p0->dynamic() ? p0->velocityBeforeStep : Vec3{}) -
                         (p1->dynamic() ? p1->velocityBeforeStep : Vec3{});
    t.firstContact = static_cast<std::uint32_t>(contacts.size());
    t.contactCount = static_cast<std::uint32_t>(n);
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& cp = m->getContactPoint(k);
      contacts.push_back({FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f),
                          FromBt(cp.m_normalWorldOnB) * towardsA, cp.getDistance()});
    }
    touches.push_back(t);
  }
  std::sort(touches.begin(), touches.end(),
            [](const Touch& x, const Touch& y) { return x.key < y.key; });
}

// The pairs touching now that did not touch after the last step; then this step becomes the last.
void PhysicsWorld::Impl::FindBegun() {
  events.clear();
  auto old = previous.begin();
  for (std::uint32_t i = 0; i < touches.size(); ++i) {
    std::uint64_t key = touches[i].key;
    if (i > 0 && touches[i - 1].key == key) continue;
    while (old != previous.end() && *old < key) ++old;
    if (old == previous.end() || *old != key) events.push_back({touches[i].a, touches[i].b, i});
  }
  previous.clear();
  for (const Touch& t : touches)
    if (previous.empty() || previous.back() != t.key) previous.push_back(t.key);
}

void PhysicsWorld::Impl::Dispatch() {
  for (const ContactEvent& e : events) {
    Deliver(e, true);
    Deliver(e, false);
  }
  // The handles are let go here, not at the next step, so nothing outlives its frame.
  events.clear();
}

// Destroyed, hidden or out of the physics world, perhaps by a handler that ran before.
bool PhysicsWorld::Impl::Gone(const Ref<Collider>& ref) {
  const Collider* c = ref.TryGet();
  return !c || c->isDestroyed() || c->gameObject().isDestroyed() ||
         !c->gameObject().activeInHierarchy() || !c->_world;
}

void PhysicsWorld::Impl::Deliver(const ContactEvent& e, bool fromA) {
  const Ref<Collider>& selfRef = fromA ? e.a : e.b;
  const Ref<Collider>& otherRef = fromA ? e.b : e.a;
  if (Gone(selfRef) || Gone(otherRef)) return;
  const Touch& t = touches[e.touch];
  Collider* self = selfRef.Get();
  Collider* other = otherRef.Get();
  Collision collision;
  if (!t.trigger) {
    collision.gameObject = &other->gameObject();
    collision.collider = other;
    collision.rigidbody = other->_proxy ? other->_proxy->body : nullptr;
    collision.relativeVelocity = fromA ? t.relativeVelocity : -t.relativeVelocity;
    std::span<const ContactPoint> points(contacts.data() + t.firstContact, t.contactCount);
    if (!fromA) {
      flipped.assign(points.begin(), points.end());
      for (ContactPoint& cp : flipped) cp.normal = -cp.normal;
      points = flipped;
    }
    collision.contacts = points;
  }
  GameObject& receiver = self->gameObject();
  for (std::size_t k = 0; k < receiver.components().size(); ++k) {
    Component& c = *receiver.components()[k];
    if (c.isDestroyed() || !c.hasAwoken()) continue;
    if (t.trigger) {
      c.OnTriggerEnter(*other);
    } else {
      c.OnCollisionEnter(collision);
    }
    if (Gone(selfRef) || Gone(otherRef)) return;
  }
}

// --- 7. raycasts -------------------------------------------------------------------------------

namespace {

struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to, int mask, bool hitTriggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), triggers(hitTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const PhysicsProxy& p = ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return ((layerMask >> p.layer) & 1) && (triggers || !p.trigger);
  }
  int layerMask;
  bool triggers;
};

// Where the ray leaves the box, or a negative distance when it misses it.
float ExitDistance(const btVector3& lo, const btVector3& hi, Vec3 origin, Vec3 dir) {
  float enter = 0, exit = Physics::kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    float o = AxisOf(origin, axis), d = AxisOf(dir, axis);
    if (std::fabs(d) < 1e-12f) {
      if (o < lo[axis] || o > hi[axis]) return -1;
      continue;
    }
    float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
    enter = std::max(enter, std::min(t0, t1));
    exit = std::min(exit, std::max(t0, t1));
  }
  return enter <= exit ? exit : -1;
}

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
  Impl& w = *_impl;
  w.Sync(false);
  Vec3 dir = ray.direction.Normalized();
  if (dir == Vec3{} || !(maxDistance > 0)) return false;
  // An unlimited ray ends just past the world's bounds, so the hit fraction keeps its precision.
  btVector3 lo, hi;
  w.simulation->broadphase.getBroadphaseAabb(lo, hi);
  float length = ExitDistance(lo, hi, ray.origin, dir);
  if (length < 0) return false;
  length = std::min(maxDistance, length + 1);
  bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                         ? ProjectSettings::Get().queriesHitTriggers
                         : triggers == QueryTriggerInteraction::Collide;
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
  RayFilter result(from, to, layerMask, hitTriggers);
  w.simulation->world.rayTest(from, to, result);
  if (!result.hasHit()) return false;
  if (hit) {
    Collider* c = ProxyOf(result.m_collisionObject).collider;
    hit->collider = c;
    hit->gameObject = &c->gameObject();
    hit->distance = result.m_closestHitFraction * length;
    hit->point = ray.origin + dir * hit->distance;
    hit->normal = FromBt(result.m_hitNormalWorld).Normalized();
  }
  return true;
}

}  // namespace puff
