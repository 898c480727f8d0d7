/*
 * Runs the life of scenes and their objects, from building to removal. Objects come in through
 * Adopt, which gives each an order number and puts its components in an index by type; Wake then
 * runs Awake and OnEnable and enters them in the per-hook lists that the Call functions walk.
 * Lists and index are keyed by scene, object and component order, so a component must come off
 * them before its scene or order number changes. Destroy takes things off at once but leaves them
 * in memory until ProcessDestroys, and the Async scene calls wait for ProcessSceneRequests.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/WorldDrawing.h"
#include "engine/core/internal/Clock.h"
#include "engine/core/internal/Routines.h"

namespace puff {
namespace {

World* g_world = nullptr;
std::uint64_t g_worldSerial = 0;
constexpr const char* kDontDestroyOnLoad = "DontDestroyOnLoad";

// Parents before children, depth first. The children are walked in place, so `visit` must not
// attach or detach any; DestroyNow gathers the subtree first for that reason.
template <class Visit>
void ForSubtree(GameObject& root, const Visit& visit) {
  visit(root);
  for (Transform* child : root.transform().children()) ForSubtree(child->gameObject(), visit);
}

}  // namespace

// Bars ".." anywhere, so "a..b" is refused while "a.b" passes. A name of exactly
// kMaxAssetNameLength characters still passes.
bool IsPlainAssetName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxAssetNameLength && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

World::World(Assets& assets) : _assets(assets), _serial(++g_worldSerial) {
  g_world = this;
  // Room for the lists only, not the lists themselves: TakeScratch makes them as needed and
  // GiveBackScratch fills this.
  _scratch.reserve(kScratchLists);
}

World::~World() {
  // Scenes go in reverse load order; OnDestroy runs for every woken component.
  while (!_scenes.empty()) {
    // Also takes the scene out of _scenes, which is what ends the loop.
    DestroyScene(*_scenes.back());
  }
  // A world made later may have taken the place already; it keeps it.
  if (g_world == this) g_world = nullptr;
}

World& World::Get() {
  if (!g_world) throw std::logic_error("No world. Is an Engine running?");
  return *g_world;
}

// --- scenes -----------------------------------------------------------------------------------

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode) {
  // A refused name gives back an operation that has already failed, with nothing queued.
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  if (!IsPlainAssetName(name)) {
    op->failed = true;
    op->error = "scene name \"" + name + "\" is not a plain name";
    Log::Error(op->error);
    return op;
  }
  _requests.push_back({name, mode, false, op});
  return op;
}

std::shared_ptr<SceneLoadOperation> World::ReplaceSceneAsync(const std::string& name,
                                                             const std::string& replaced) {
  auto op = LoadSceneAsync(name, LoadSceneMode::Additive);
  // An operation that has not failed was queued just now, so the last request is its own.
  if (!op->failed) _requests.back().replaces = replaced;
  return op;
}

void World::UnloadSceneAsync(const std::string& name) {
  // The mode plays no part in an unload, and the null operation is never touched:
  // ProcessSceneRequests moves on before it gets there.
  _requests.push_back({name, LoadSceneMode::Additive, true, nullptr});
}

Scene& World::CreateScene(const std::string& name) {
  _scenes.push_back(std::make_unique<Scene>(name));
  Scene& scene = *_scenes.back();
  // Orders start at 1, which leaves 0 free to mean "no scene yet" in CallHook.
  scene._order = ++_sceneOrder;
  scene._loaded = true;
  if (!_activeScene) _activeScene = &scene;
  return scene;
}

Scene* World::GetSceneByName(std::string_view name) const {
  for (const auto& s : _scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

bool World::IsSceneLoaded(std::string_view name) const {
  Scene* s = GetSceneByName(name);
  return s && s->isLoaded();
}

bool World::SetActiveScene(Scene* scene) {
  // The scene of kept objects is never active, so new objects do not end up there by default.
  if (!scene || !scene->isLoaded() || scene == _dontDestroyScene) return false;
  _activeScene = scene;
  return true;
}

Scene& World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  if (!IsPlainAssetName(name)) throw LoadError("scene name \"" + name + "\" is not a plain name");
  return LoadInto(name, mode);
}

Scene& World::LoadSceneFileNow(const std::filesystem::path& file, LoadSceneMode mode) {
  return Install(SceneFile::BuildSceneFile(_assets, file), file.stem().string(), mode);
}

Scene& World::LoadInto(const std::string& name, LoadSceneMode mode) {
  // Built whole before anything loaded changes: a bad file leaves the world as it was.
  return Install(SceneFile::BuildScene(_assets, name), name, mode);
}

Scene& World::Install(BuiltObjects built, const std::string& name, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // Backwards, because DestroyScene erases the scene from the vector being walked.
    for (std::size_t i = _scenes.size(); i-- > 0;)
      if (_scenes[i].get() != _dontDestroyScene) DestroyScene(*_scenes[i]);
    detail::MutableClock().levelLoadTime = detail::MutableClock().gameTime;
  }
  _scenes.push_back(std::make_unique<Scene>(name));
  Scene& scene = *_scenes.back();
  scene._order = ++_sceneOrder;
  ++_scenesLoaded;
  // Adopt takes the ownership away from `built`, so plain pointers keep the file's order for the
  // waking below.
  PooledVector<GameObject*> order;
  order.reserve(built.objects.size());
  for (auto& o : built.objects) {
    order.push_back(o.get());
    Adopt(std::move(o), scene);
  }
  scene._loaded = true;
  if (mode == LoadSceneMode::Single || !_activeScene) _activeScene = &scene;
  // Waking starts only when every object has been adopted, so an Awake can find any other object
  // of the scene. An Awake may also destroy or hide an object further on, hence the tests at each
  // turn.
  for (GameObject* o : order)
    if (!o->isDestroyed() && o->activeInHierarchy())
      for (std::size_t i = 0; i < o->components().size(); ++i) Wake(*o->components()[i]);
  BlockPool::MakeReady();
  return scene;
}

bool World::ProcessSceneRequests() {
  // Requests made while these are worked through, say by an Awake, go to the emptied queue and
  // wait for the next call.
  std::vector<Request> requests = std::move(_requests);
  _requests.clear();
  bool loaded = false;
  for (Request& r : requests) {
    if (r.unload) {
      if (Scene* s = GetSceneByName(r.name)) DestroyScene(*s);
      continue;
    }
    try {
      // Building comes before anything is unloaded: a LoadError thrown here leaves the replaced
      // scene standing.
      BuiltObjects built = SceneFile::BuildScene(_assets, r.name);
      // If the replaced scene was the active one and no other ordinary scene is loaded,
      // DestroyScene leaves no active scene and Install then makes the new one active. With
      // another scene loaded, that one becomes active instead.
      if (Scene* old = r.replaces.empty() ? nullptr : GetSceneByName(r.replaces))
        DestroyScene(*old);
      // After the replaced scene's OnDestroy calls, so that random numbers drawn there do not
      // shift those of the new scene.
      if (!r.op->randomStream.empty()) Random::Restart(r.op->randomStream);
      Install(std::move(built), r.name, r.mode);
      // Awake and OnEnable have run by now on what is shown; Start has not, as it waits for
      // CallStartAndUpdate.
      r.op->isDone = true;
      loaded = true;
    } catch (const LoadError& e) {
      // A LoadError fails this request alone; the ones after it are still carried out.
      r.op->failed = true;
      r.op->error = e.what();
      Log::Error(e.what());
    }
  }
  return loaded;
}

void World::MoveGameObjectToScene(GameObject& object, Scene& scene) {
  // A child cannot be in another scene than its parent, so only top-level objects move.
  if (object.transform().parent() || object._scene == &scene) return;
  MoveSubtree(object, scene);
}

void World::MoveSubtree(GameObject& root, Scene& to) {
  // Read once up front: the root is visited first, and Adopt changes its _scene before the
  // children are looked up.
  Scene* from = root._scene;
  ForSubtree(root, [&](GameObject& o) {
    auto& src = from->_objects;
    auto it = std::find_if(src.begin(), src.end(), [&](auto& p) { return p.get() == &o; });
    if (it == src.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    src.erase(it);
    // Each object gets a new order number, parents first, so the subtree goes behind what the
    // scene already holds.
    Adopt(std::move(owned), to);
  });
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  if (!_dontDestroyScene) {
    // CreateScene makes its scene active when there is none; putting the old value back, even a
    // null one, undoes that.
    Scene* previousActive = _activeScene;
    _dontDestroyScene = &CreateScene(kDontDestroyOnLoad);
    _activeScene = previousActive;
  }
  MoveGameObjectToScene(*root, *_dontDestroyScene);
}

void World::DestroyScene(Scene& scene) {
  // First, so that IsSceneLoaded already says no while the OnDestroy calls below run.
  scene._loaded = false;
  for (GameObject* root : scene.GetRootGameObjects())
    if (root->_life->alive) DestroyNow(*root);
  std::erase_if(scene._objects, [](auto& o) { return !o->_life->alive || o->_destroyPending; });
  if (&scene == _dontDestroyScene) _dontDestroyScene = nullptr;
  auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](auto& s) { return s.get() == &scene; });
  // Held here so that the scene outlives its place in _scenes until the function returns.
  std::unique_ptr<Scene> owned = std::move(*it);
  _scenes.erase(it);
  if (_activeScene == owned.get()) {
    _activeScene = nullptr;
    // No early exit: the last match wins, so the scene loaded latest becomes active. With A, B and
    // the kept objects' scene left, it is B.
    for (auto& s : _scenes)
      if (s.get() != _dontDestroyScene) _activeScene = s.get();
  }
}

// --- objects ----------------------------------------------------------------------------------

void World::Adopt(std::unique_ptr<GameObject> object, Scene& scene) {
  GameObject& o = *object;
  // Before _scene and _order change: the lists find a component by a key made from both, and with
  // new values the old entries would not be found.
  if (o._scene) Forget(o);
  o._scene = &scene;
  o._order = ++_objectOrder;
  scene._objects.push_back(std::move(object));
  // An object waiting for its destruction changes owner but stays off the lists and the index.
  if (o._destroyPending) return;
  for (auto& c : o._components) {
    Index(*c);
    Enlist(*c);
  }
}

void World::OnComponentAdded(Component& component) {
  // Only the index; the hook lists follow when the component wakes.
  if (!component._gameObject->_destroyPending) Index(component);
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject& raw = *object;
  Scene* scene = parent ? parent->gameObject().scene() : _activeScene;
  if (!scene) scene = &CreateScene("Untitled");
  Adopt(std::move(object), *scene);
  if (parent) raw.transform().SetParent(parent, false);
  return raw;
}

GameObject& World::Instantiate(const Template& templ, Vec3 position, Quat rotation,
                               Transform* parent) {
  BuiltObjects built = SceneFile::BuildTemplate(templ);
  GameObject& root = *built.roots.front();
  Scene* scene = parent ? parent->gameObject().scene() : _activeScene;
  if (!scene) scene = &CreateScene("Untitled");
  PooledVector<GameObject*> order;
  for (auto& o : built.objects) {
    order.push_back(o.get());
    Adopt(std::move(o), *scene);
  }
  // The parent comes first because SetPosition and SetRotation take world values, which must be
  // worked out against it. Both come before the waking, so Awake sees the final pose.
  if (parent) root.transform().SetParent(parent, false);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  // Objects that are hidden, themselves or through the parent, are not woken here;
  // OnActivationChanged does it when they are shown.
  for (GameObject* o : order)
    if (o->activeInHierarchy())
      for (std::size_t i = 0; i < o->components().size(); ++i) Wake(*o->components()[i]);
  return root;
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (object.isDestroyed()) return;
  if (delaySeconds > 0) {
    // Counted from the time of the last ProcessDestroys: at 10.0 a delay of 0.5 falls due at 10.5.
    // The Ref lets the object go earlier by another way.
    _delayed.push_back({Ref<GameObject>(&object), _gameTime + delaySeconds});
    return;
  }
  ForSubtree(object, [this](GameObject& o) {
    // Before the flags are set: Forget skips objects and components already marked, and would
    // leave these on the lists.
    Forget(o);
    o._destroyPending = true;
    o._life->dying = true;
    for (auto& c : o._components) c->_destroyPending = true;
    o._transform.TellWatches();
  });
  _destroyQueue.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component._destroyPending) return;
  // No more hook calls or finds by type from here on; OnDisable and OnDestroy follow in
  // ProcessDestroys, which also frees the component.
  Delist(component);
  Unindex(component);
  component._destroyPending = true;
  component._gameObject->_transform.TellWatches();
  _componentsToDestroy.push_back(&component);
}

void World::ProcessDestroys(double gameTime) {
  _gameTime = gameTime;
  for (std::size_t i = 0; i < _delayed.size();) {
    if (!_delayed[i].object) {
      _delayed.erase(_delayed.begin() + static_cast<long>(i));
    } else if (_delayed[i].dueTime <= gameTime + 1e-6) {
      GameObject* o = _delayed[i].object.Get();
      // Index `i` stays put, since the next entry has moved into this place.
      _delayed.erase(_delayed.begin() + static_cast<long>(i));
      Destroy(*o);
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!_destroyQueue.empty() || !_componentsToDestroy.empty()) {
    // Taken out whole, so that Destroy calls made by the callbacks fill a fresh queue for the next
    // round instead of changing the one being walked.
    PooledVector<GameObject*> objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (GameObject* o : objects)
      if (o->_life->alive) DestroyNow(*o);
    PooledVector<Component*> components = std::move(_componentsToDestroy);
    _componentsToDestroy.clear();
    for (Component* c : components) {
      if (!c->_life->alive) continue;
      GameObject& owner = *c->_gameObject;
      if (c->_awoken) {
        // OnDisable answers an earlier OnEnable, so a component that was never enabled, or is
        // disabled already, goes without it.
        if (c->_enabledCalled) c->OnDisable();
        c->OnDestroy();
      }
      Routines::Get().StopAllOf(*c);
      std::erase_if(owner._components, [c](auto& p) { return p.get() == c; });
    }
    // Last in the round: the component queue may point into objects destroyed just above, which
    // must stay in memory until both loops are through.
    RemoveDestroyed();
  }
}

void World::DestroyNow(GameObject& object) {
  // Gathered before any callback runs, as OnDisable and OnDestroy may change the hierarchy.
  PooledVector<GameObject*> subtree;
  ForSubtree(object, [&](GameObject& o) { subtree.push_back(&o); });
  for (GameObject* o : subtree) {
    Forget(*o);
    o->_destroyPending = true;
    // By index, with the size read anew each time: a callback may add components, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      c._destroyPending = true;
      // What never woke gets no OnDestroy either.
      if (c._awoken) {
        if (c._enabledCalled) {
          c._enabledCalled = false;
          c.OnDisable();
        }
        c.OnDestroy();
      }
      Routines::Get().StopAllOf(c);
    }
  }
  // Only the top is unhooked from its parent; links inside the subtree stay until the objects are
  // freed.
  object.transform().LeaveParent();
  object.RefreshActive();
  // Only after the callbacks of the whole subtree, so each of them still finds the others alive.
  // The memory goes later, in RemoveDestroyed or DestroyScene.
  for (GameObject* o : subtree) o->_life->alive = false;
}

void World::RemoveDestroyed() {
  for (auto& scene : _scenes)
    std::erase_if(scene->_objects, [](auto& o) { return !o->_life->alive; });
}

// --- lifecycle ----------------------------------------------------------------------------------

void World::Wake(Component& c) {
  if (c._destroyPending) return;
  if (!c._awoken) {
    // Set before the call, so that a Wake reached from inside Awake does not run it twice.
    c._awoken = true;
    c.Awake();
    _toStart.push_back(Ref<Component>(&c));
  }
  // Asked anew because Awake may have destroyed the component or hidden its object.
  if (!c._enabledCalled && !c._destroyPending && c._gameObject->activeInHierarchy()) {
    c._enabledCalled = true;
    c.OnEnable();
  }
  Enlist(c);
}

void World::OnActivationChanged(GameObject& object, bool nowActive) {
  if (nowActive) _shownSinceStart = true;
  PooledVector<GameObject*> affected;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    affected.push_back(&o);
    // A child switched off itself stays hidden whatever its parent does. Hiding A with children B
    // (on) and C (off) reaches A and B, but neither C nor anything below it.
    for (Transform* child : o.transform().children())
      if (child->gameObject()._activeSelf) collect(child->gameObject());
  };
  collect(object);
  for (GameObject* o : affected) {
    for (std::size_t i = 0; i < o->_components.size(); ++i) {
      Component& c = *o->_components[i];
      if (nowActive) {
        Wake(c);
      } else {
        // Hidden components leave the hook lists but stay in the index, where searches with
        // includeInactive find them. Their routines are stopped, and showing the object again does
        // not resume them here.
        Delist(c);
        Routines::Get().StopAllOf(c);
        if (c._enabledCalled) {
          c._enabledCalled = false;
          c.OnDisable();
        }
      }
    }
  }
}

void World::OnParentChanged(GameObject& object, bool wasActive) {
  Transform* parent = object.transform().parent();
  // The scene first, so that whatever wakes below is listed under its final key.
  if (parent && parent->gameObject()._scene != object._scene)
    MoveSubtree(object, *parent->gameObject()._scene);
  bool nowActive = object.activeInHierarchy();
  if (wasActive != nowActive) OnActivationChanged(object, nowActive);
}

// --- the index ----------------------------------------------------------------------------------

ComponentList::Key World::KeyOf(const Component& c) const {
  const GameObject& o = *c._gameObject;
  return {o._scene->_order, o._order, c._order};
}

void World::Enlist(Component& c) {
  const GameObject& o = *c._gameObject;
  if (!c._awoken || c._destroyPending || !o._scene || o._destroyPending || !o.activeInHierarchy())
    return;
  ComponentList::Key key = KeyOf(c);
  for (int h = 0; h < kHookCount; ++h) {
    auto hook = static_cast<Hook>(h);
    bool skipped = hook == Hook::Update && c._skipsUpdate;
    if (!skipped && !ComponentTypes::Lacks(c._typeId, hook)) List(h, key, c);
  }
  // A component with a LateUpdate can thus be on two lists; a pass walks just one of them, picked
  // by ListToCall.
  if (!ComponentTypes::Lacks(c._typeId, Hook::LateUpdate) && !c.LateUpdateOnlyWhileDrawn())
    List(kHeadlessLateUpdate, key, c);
}

void World::Delist(Component& c) {
  // Also keeps KeyOf away from an object without a scene: nothing gets listed before it has one.
  if (!c._listedOn) return;
  ComponentList::Key key = KeyOf(c);
  for (int list = 0; list <= kHeadlessLateUpdate; ++list) Unlist(list, key, c);
}

void World::List(int list, ComponentList::Key key, Component& c) {
  _frameLists[list].Insert(key, c);
  // One bit per list: with list 0 noted, adding list 2 turns 1 into 5. Eight bits leave room for
  // eight lists at most.
  c._listedOn = static_cast<std::uint8_t>(c._listedOn | (1u << list));
}

void World::Unlist(int list, ComponentList::Key key, Component& c) {
  if (!(c._listedOn & (1u << list))) return;
  _frameLists[list].Remove(key);
  c._listedOn = static_cast<std::uint8_t>(c._listedOn & ~(1u << list));
}

void World::OnWantsUpdateChanged(Component& c) {
  if (c._skipsUpdate)
    Unlist(static_cast<int>(Hook::Update), KeyOf(c), c);
  else
    Enlist(c);
}

void World::Index(Component& c) {
  auto type = static_cast<std::size_t>(c._typeId);
  // Type ids are used as positions: id 5 with three lists present grows the vector to six, the new
  // ones empty.
  if (_byType.size() <= type) _byType.resize(type + 1);
  _byType[type].Insert(KeyOf(c), c);
}

void World::Unindex(Component& c) {
  auto type = static_cast<std::size_t>(c._typeId);
  if (c._gameObject->_scene && type < _byType.size()) _byType[type].Remove(KeyOf(c));
}

void World::Forget(GameObject& o) {
  if (o._destroyPending) return;  // already out since Destroy
  for (auto& c : o._components) {
    // Destroy(Component&) has already taken these out.
    if (c->_destroyPending) continue;
    Delist(*c);
    Unindex(*c);
  }
}

int World::ListToCall(Hook hook) const {
  if (hook == Hook::LateUpdate && !WorldDrawing::active()) return kHeadlessLateUpdate;
  return static_cast<int>(hook);
}

// Objects that join a scene while its turn in the pass has begun wait for the next frame.
template <class Call>
void World::CallHook(Hook hook, const Call& call) {
  int toCall = ListToCall(hook);
  std::uint64_t scene = 0, lastObject = 0;
  _frameLists[toCall].ForEach([&](const ComponentList::Key& key, Component& c) {
    if (key.scene != scene) {
      scene = key.scene;
      // The highest object number given so far. If it is 40 when a scene's turn begins, an object
      // made there during the pass gets 41 and is passed over, while one made in a scene whose
      // turn is still to come does run.
      lastObject = _objectOrder;
    }
    if (key.object > lastObject) return;
    int type = c._typeId;
    call(c);
    // Enlist left out the types known to lack the hook; it is asked again after the call, as the
    // answer may have changed since.
    if (ComponentTypes::Lacks(type, hook)) Unlist(toCall, key, c);
  });
}

void World::CallFixedUpdate() {
  // The one hook here without a test of _started, so it can run before Start.
  CallHook(Hook::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void World::CallStartAndUpdate() {
  if (_shownSinceStart) {
    // The waiting were queued before the newly woken, so they keep their turn ahead of them.
    _shownSinceStart = false;
    std::move(_toStart.begin(), _toStart.end(), std::back_inserter(_waitingToStart));
    std::swap(_toStart, _waitingToStart);
    _waitingToStart.clear();
  }
  // A component woken by one of the Start calls below queues in _toStart and has its own Start on
  // the next call.
  std::swap(_starting, _toStart);
  _toStart.clear();
  for (Ref<Component>& ref : _starting) {
    Component* c = ref.TryGet();
    if (!c || c->_destroyPending || c->_started) continue;
    if (!c->_gameObject->activeInHierarchy()) {
      _waitingToStart.push_back(std::move(ref));  // starts when shown
      continue;
    }
    c->_started = true;
    c->Start();
  }
  _starting.clear();
  CallHook(Hook::Update, [](Component& c) {
    // Waking lists a component at once, so one woken during this pass may be reached before its
    // Start; it waits.
    if (c._started) c.Update();
  });
}

void World::CallLateUpdate() {
  CallHook(Hook::LateUpdate, [](Component& c) {
    if (c._started) c.LateUpdate();
  });
}

void World::CallOnGUI() {
  CallHook(Hook::OnGUI, [](Component& c) {
    if (c._started) c.OnGUI();
  });
}

// --- queries ----------------------------------------------------------------------------------

void World::ForEachObject(const std::function<bool(GameObject&)>& visit) const {
  // Objects come in rising order, as Adopt appends them. `visit` must not create or move objects,
  // which would change the vectors being walked; those awaiting destruction are visited too.
  for (const auto& scene : _scenes)
    for (const auto& o : scene->_objects)
      if (!visit(*o)) return;
}

Component* World::FindFirst(const TypeQuery& query, bool includeInactive) const {
  const Component* best = nullptr;
  ComponentList::Key bestKey;
  for (const ComponentList& list : _byType) {
    // An entry may hold no component. The first that does speaks for the whole list, as all in it
    // share one type id.
    const Component* sample = nullptr;
    for (const ComponentList::Entry& e : list.entries())
      if ((sample = e.component)) break;
    if (!sample || !ComponentTypes::IsA(*sample, query)) continue;
    for (const ComponentList::Entry& e : list.entries()) {
      // Entries are in key order, so once one is not before the best, no later one can be. With a
      // best of scene 1, object 4, a list starting at object 6 is left at once.
      if (best && !(e.key < bestKey)) break;
      if (e.component && (includeInactive || e.component->_gameObject->activeInHierarchy())) {
        best = e.component;
        bestKey = e.key;
        break;
      }
    }
  }
  return const_cast<Component*>(best);
}

void World::CollectOfType(const TypeQuery& query, bool includeInactive,
                          PooledVector<ComponentList::Entry>& out) const {
  int lists = 0;
  for (const ComponentList& list : _byType) {
    const Component* sample = nullptr;
    for (const ComponentList::Entry& e : list.entries())
      if ((sample = e.component)) break;
    if (!sample || !ComponentTypes::IsA(*sample, query)) continue;
    ++lists;
    for (const ComponentList::Entry& e : list.entries())
      if (e.component && (includeInactive || e.component->_gameObject->activeInHierarchy()))
        out.push_back(e);
  }
  // A single list is in frame order already; only several joined end to end need sorting.
  if (lists > 1)
    std::sort(out.begin(), out.end(),
              [](const ComponentList::Entry& a, const ComponentList::Entry& b) { return a.key < b.key; });
}

PooledVector<ComponentList::Entry> World::TakeScratch() const {
  // Visits nested deeper than the lists at hand get a new one, which joins the others when given
  // back.
  if (_scratch.empty()) return {};
  PooledVector<ComponentList::Entry> scratch = std::move(_scratch.back());
  _scratch.pop_back();
  return scratch;
}

void World::GiveBackScratch(PooledVector<ComponentList::Entry> scratch) const {
  // Clearing drops the entries but keeps the capacity, the point of reusing the list.
  scratch.clear();
  _scratch.push_back(std::move(scratch));
}

// Walks all objects until the first match, with no index behind it; null when no shown object has
// the tag.
GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    if (!o.isDestroyed() && o.activeInHierarchy() && o.CompareTag(tag)) found = &o;
    return found == nullptr;
  });
  return found;
}

GameObject* World::Find(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject([&](GameObject& o) {
    // The whole name has to match, and hidden objects are passed over.
    if (!o.isDestroyed() && o.activeInHierarchy() && o.name() == name) found = &o;
    return found == nullptr;
  });
  return found;
}

}  // namespace puff
