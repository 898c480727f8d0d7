#pragma once
// The loaded scenes and everything that happens to their objects: creation, waking, the
// per-frame hooks, scene loads and unloads, and destruction at the end of the frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/ComponentList.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/math/Quat.h"

namespace puff {

class Template;
class Assets;
namespace detail {
class WorldInternal;
}

enum class LoadSceneMode { Single, Additive };

// The progress of a scene load; done once the scene's objects exist and have woken.
struct SceneLoadOperation {
  std::string sceneName;
  // When set before the load is done, the random stream restarts from the seed and this name
  // as the scene comes in, before it wakes: its play then owes nothing to what ran before.
  std::string randomStream;
  bool isDone = false;
  bool failed = false;
  std::string error;
};

class World {
 public:
  explicit World(Assets& assets);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Get();  // the running engine's world
  // Different for every world the process makes, so answers kept for one are not taken for
  // another's.
  std::uint64_t serial() const { return _serial; }

  // --- scenes -----------------------------------------------------------------------------
  // Loads happen at the start of the next frame. A name must be plain: no path, no "..".
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name,
                                                     LoadSceneMode mode = LoadSceneMode::Single);
  void UnloadSceneAsync(const std::string& name);
  // Loads `name` on top of the loaded scenes and unloads `replaced` in the same step, once the
  // new scene has been built and before it wakes; a file that fails to load leaves `replaced`
  // in place.
  std::shared_ptr<SceneLoadOperation> ReplaceSceneAsync(const std::string& name,
                                                        const std::string& replaced);
  // Loads `name` now, replacing or adding; throws LoadError on a bad file. For the app's
  // first scene and for tests that set a scene up before the first frame.
  Scene& LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // The same for a scene file outside the scenes folder (the level checker's fixtures).
  Scene& LoadSceneFileNow(const std::filesystem::path& file,
                          LoadSceneMode mode = LoadSceneMode::Single);
  Scene& CreateScene(const std::string& name);
  Scene* GetSceneByName(std::string_view name) const;
  bool IsSceneLoaded(std::string_view name) const;
  Scene* GetActiveScene() const { return _activeScene; }
  bool SetActiveScene(Scene* scene);
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
  // Scenes built from files so far: a program tells from it which frames brought one in.
  std::uint64_t scenesLoaded() const { return _scenesLoaded; }
  // Moves a top-level object and everything below it into `scene`.
  void MoveGameObjectToScene(GameObject& object, Scene& scene);
  // Keeps a top-level object alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // --- objects ------------------------------------------------------------------------------
  // A new empty object in the active scene (or under `parent`, in its scene).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A copy of the template at `position`; Awake has run on its components when this returns.
  GameObject& Instantiate(const Template& templ, Vec3 position, Quat rotation = Quat::Identity(),
                          Transform* parent = nullptr);
  // Takes effect at the end of the frame, or once `delaySeconds` of game time have passed.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component);

  // The first in frame order (scene, object, component), from an index by type.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    return static_cast<T*>(FindFirst(ComponentTypes::Query<T>(), includeInactive));
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObjectOfType<T>([&](T& t) { out.push_back(&t); }, includeInactive);
    return out;
  }
  // FindObjectsOfType without building a vector, for code that runs every frame.
  template <class T, class Visit>
  void ForEachObjectOfType(const Visit& visit, bool includeInactive = false) const {
    PooledVector<ComponentList::Entry> found = TakeScratch();
    CollectOfType(ComponentTypes::Query<T>(), includeInactive, found);
    for (const ComponentList::Entry& e : found) visit(*static_cast<T*>(e.component));
    GiveBackScratch(std::move(found));
  }
  // The same over two types in one walk, in frame order: `visitA` sees each A and `visitB`
  // each B, and an object with both has its A's seen before its B's.
  template <class A, class B, class VisitA, class VisitB>
  void ForEachObjectOfTypes(const VisitA& visitA, const VisitB& visitB,
                            bool includeInactive = false) const {
    PooledVector<ComponentList::Entry> as = TakeScratch();
    PooledVector<ComponentList::Entry> bs = TakeScratch();
    CollectOfType(ComponentTypes::Query<A>(), includeInactive, as);
    CollectOfType(ComponentTypes::Query<B>(), includeInactive, bs);
    auto a = as.begin(), b = bs.begin();
    while (a != as.end() || b != bs.end()) {
      if (b == bs.end() || (a != as.end() && !ObjectBefore(b->key, a->key)))
        visitA(*static_cast<A*>((a++)->component));
      else
        visitB(*static_cast<B*>((b++)->component));
    }
    GiveBackScratch(std::move(bs));
    GiveBackScratch(std::move(as));
  }
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  // Visits every object of every loaded scene in order until `visit` returns false.
  void ForEachObject(const std::function<bool(GameObject&)>& visit) const;

  // The engine's plumbing, reached through detail::WorldInternal (engine/core/internal/).
 private:
  friend class detail::WorldInternal;

  // --- frame phases (called by the engine) ----------------------------------------------------
  // True when a scene came in.
  bool ProcessSceneRequests();
  void CallFixedUpdate();
  void CallStartAndUpdate();
  void CallLateUpdate();
  void CallOnGUI();
  void ProcessDestroys(double gameTime);

  // --- lifecycle plumbing used by GameObject ----------------------------------------------------
  void Wake(Component& component);
  void OnActivationChanged(GameObject& object, bool nowActive);
  // Follows a parent into its scene and into its visibility.
  void OnParentChanged(GameObject& object, bool wasActive);
  void Adopt(std::unique_ptr<GameObject> object, Scene& scene);
  void OnComponentAdded(Component& component);
  // Into or out of the Update calls alone, as the component asks.
  void OnWantsUpdateChanged(Component& component);

  template <class Call>
  void CallHook(Hook hook, const Call& call);
  // The list a pass walks: the LateUpdate pass leaves out what serves only the picture while
  // nothing draws.
  int ListToCall(Hook hook) const;
  ComponentList::Key KeyOf(const Component& component) const;
  // Onto and off one of `_frameLists`, noted on the component; off looks only if it is on.
  void List(int list, ComponentList::Key key, Component& component);
  void Unlist(int list, ComponentList::Key key, Component& component);
  // Into the hook lists when awake, shown and not being destroyed (Update only while it wants
  // it); out of them.
  void Enlist(Component& component);
  void Delist(Component& component);
  // Into and out of the index by type.
  void Index(Component& component);
  void Unindex(Component& component);
  void Forget(GameObject& object);
  Component* FindFirst(const TypeQuery& query, bool includeInactive) const;
  void CollectOfType(const TypeQuery& query, bool includeInactive,
                     PooledVector<ComponentList::Entry>& out) const;
  // Whether `a`'s object comes before `b`'s in frame order, whatever their components.
  static bool ObjectBefore(const ComponentList::Key& a, const ComponentList::Key& b) {
    return a.scene != b.scene ? a.scene < b.scene : a.object < b.object;
  }
  PooledVector<ComponentList::Entry> TakeScratch() const;
  void GiveBackScratch(PooledVector<ComponentList::Entry> scratch) const;
  Scene& LoadInto(const std::string& name, LoadSceneMode mode);
  Scene& Install(BuiltObjects built, const std::string& name, LoadSceneMode mode);
  void DestroyNow(GameObject& object);
  // Hands `root` and everything below it over to `to`.
  void MoveSubtree(GameObject& root, Scene& to);
  void DestroyScene(Scene& scene);
  void RemoveDestroyed();

  Assets& _assets;
  std::uint64_t _serial;
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _activeScene = nullptr;
  Scene* _dontDestroyScene = nullptr;

  struct Request {
    std::string name;
    LoadSceneMode mode;
    bool unload;
    std::shared_ptr<SceneLoadOperation> op;
    std::string replaces;  // a scene to unload once this one has built
  };
  std::vector<Request> _requests;
  PooledVector<Ref<Component>> _toStart;
  PooledVector<Ref<Component>> _starting;
  // Woken but hidden at their turn to start: looked at again only once something is shown.
  PooledVector<Ref<Component>> _waitingToStart;
  bool _shownSinceStart = false;
  PooledVector<GameObject*> _destroyQueue;
  struct Delayed {
    Ref<GameObject> object;
    double dueTime;
  };
  PooledVector<Delayed> _delayed;
  PooledVector<Component*> _componentsToDestroy;
  double _gameTime = 0;

  std::uint64_t _sceneOrder = 0;
  std::uint64_t _scenesLoaded = 0;
  std::uint64_t _objectOrder = 0;
  // One list per hook, then the LateUpdate list without the components that serve only the
  // picture, walked instead of the whole one while nothing draws. A component notes which it is
  // on, so that leaving them looks in those alone.
  static constexpr int kHeadlessLateUpdate = kHookCount;
  ComponentList _frameLists[kHookCount + 1];
  std::vector<ComponentList> _byType;  // by the components' own type id
  // Lists for visits by type, kept for their room; visits nest at most a few deep.
  static constexpr std::size_t kScratchLists = 8;
  mutable std::vector<PooledVector<ComponentList::Entry>> _scratch;
};

// Refuses names that could reach outside the scenes folder.
// File names have a length limit of their own; asset names stay well inside it.
constexpr std::size_t kMaxAssetNameLength = 128;
bool IsPlainAssetName(std::string_view name);

}  // namespace puff
