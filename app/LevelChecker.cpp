/*
 * Loads scene files one by one into a short-lived engine, inspects the live objects and collects
 * what is wrong as findings. CheckFile runs the main-scene and level-scene checks, which report
 * through Report, and that stamps a finding with the file held in _file. Level scenes and the
 * scene names listed in groups are gathered along the way and compared only after the last file,
 * so the order of the files does not matter. The stage and cannon checks cast rays in the loaded
 * world and move or hide objects for it. RunLevelCheck prints the findings and turns them into an
 * exit code.
 */
#include "LevelChecker.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/CaptureSink.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldSource.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/finish/FinalChest.h"
#include "game/finish/Finish.h"
#include "game/finish/PickUpable.h"
#include "game/flow/LevelSystem.h"
#include "game/flow/RSceneManager.h"
#include "game/hazards/KunaiCannon.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "game/stage/LevelLoop.h"
#include "game/stage/Stage.h"
#include "game/stage/TouchMansSpawner.h"
#include "game/util/REnum.h"
#include "game/util/Utils.h"

namespace {

// "Track/Stage 2/Gate": where a designer finds the object in the scene.
std::string PathOf(const puff::GameObject& object) {
  // Climbs from the object to its root, putting each parent's name in front. An object without a
  // parent gives just its own name.
  std::string path = object.name();
  for (const puff::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

template <class T>
std::vector<T*> ComponentsIn(const puff::Scene& scene) {
  // The pointers are borrowed from the scene, which lives no longer than the engine in CheckFile.
  // Whatever must outlast a file, such as a level's name, is copied out.
  std::vector<T*> found;
  for (const auto& object : scene.objects())
    for (T* c : object->GetComponents<T>()) found.push_back(c);
  return found;
}

// A finish needs this many gates, so that the finish man meets a row of them.
constexpr std::size_t kMinFinishGates = 3;
// Room a blade needs around it at the moment it is shot, so that it does not touch a wall.
constexpr float kBladeClearance = 0.05f;

// Both ends are signed distances from the world's origin, so two extents can be compared only when
// taken along the same unit direction.
struct Extent {
  float from, to;
};

// Where a collider's box lies along a direction; a collider of another shape counts as a point.
Extent ExtentAlong(const puff::Collider& collider, puff::Vec3 dir) {
  const puff::Transform& t = collider.transform();
  float middle = puff::Dot(t.TransformPoint(collider.center()), dir);
  float half = 0;
  if (auto* box = dynamic_cast<const puff::BoxCollider*>(&collider)) {
    puff::Vec3 size = box->size(), scale = t.lossyScale();
    // Each side counts by how far its axis points along dir, whichever way it faces. An unrotated
    // box 2 wide and 4 deep at scale 1 has half = 4 / 2 = 2 along the forward direction; turned a
    // quarter about its up axis it has 2 / 2 = 1.
    half = (std::abs(puff::Dot(t.right(), dir)) * size.x * scale.x +
            std::abs(puff::Dot(t.up(), dir)) * size.y * scale.y +
            std::abs(puff::Dot(t.forward(), dir)) * size.z * scale.z) /
           2;
  }
  return {middle - half, middle + half};
}

// Every layer that bodies on `layer` collide with.
int LayersMeeting(int layer) {
  // One bit per layer: a layer that meets only layers 0 and 3 gives 1 | 8 = 9.
  int mask = 0;
  for (int other = 0; other < puff::ProjectSettings::kLayerCount; ++other)
    if (puff::ProjectSettings::Get().LayersCollide(layer, other)) mask |= 1 << other;
  return mask;
}

// The first solid collider along a ray, or nothing.
puff::GameObject* FirstSolid(puff::Vec3 from, puff::Vec3 dir, float distance, int mask,
                             float* at = nullptr) {
  // Triggers do not stop the ray. On a miss `at` is left as it was, so a caller that reads it must
  // set it first, as CheckCannon does with infinity.
  puff::RaycastHit hit;
  if (!puff::Physics::Raycast(puff::Ray{from, dir}, hit, distance, mask,
                              puff::QueryTriggerInteraction::Ignore))
    return nullptr;
  if (at) *at = hit.distance;
  return hit.gameObject.TryGet();
}

}  // namespace

LevelChecker::LevelChecker(std::filesystem::path assetsDir) : _assets(std::move(assetsDir)) {}

// Findings and gathered names are not cleared between calls, so a second call on the same checker
// returns the earlier findings as well.
std::vector<CheckFinding> LevelChecker::Check(std::vector<std::filesystem::path> files) {
  if (files.empty()) {
    for (const auto& entry : std::filesystem::directory_iterator(_assets / "scenes"))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory is listed in no fixed order; sorting keeps the report the same from run to run.
    // Files named by the caller keep the caller's order.
    std::sort(files.begin(), files.end());
  }
  for (const auto& file : files) CheckFile(file);
  ReportUnreachedLevels();
  return _findings;
}

// Right only while CheckFile is at work on the file in question, because the file name comes from
// _file.
void LevelChecker::Report(std::string place, std::string message) {
  _findings.push_back({_file.string(), std::move(place), std::move(message)});
}

void LevelChecker::CheckFile(const std::filesystem::path& file) {
  // Set before anything can fail, so that load errors too are reported under this file.
  _file = file;
  // Each scene in a fresh engine of its own, with a throw-away data folder: checking never
  // touches a player's progress.
  // One per process: a data folder is held by one engine at a time.
  auto data = std::filesystem::temp_directory_path() /
              ("puffpush-check-" + std::to_string(::getpid()));
  puff::EngineConfig config;
  config.assetsDir = _assets;
  config.dataDir = data;
  puff::CaptureSink log;
  puff::Log::SetConsole(false);
  // The engine lives inside this block alone. It is gone, after success or failure, before the log
  // is read and the data folder is removed.
  try {
    puff::Engine engine(config);
    puff::Scene& scene = engine.world().LoadSceneFileNow(file);
    if (!ComponentsIn<game::LevelSystem>(scene).empty()) CheckMainScene(scene);
    // Kept as a file and a copied name, since the scene itself goes with the engine. A file that
    // fails to load never gets here, so it is not also reported as unreached.
    if (!ComponentsIn<game::LevelLoop>(scene).empty()) _levels.emplace_back(file, scene.name());
    CheckLevelScene(scene);
  } catch (const puff::LoadError& e) {
    // The loader's message already names the file and the place.
    std::string what = e.what();
    // Cuts the leading file name and the ": " after it, two characters, because the finding
    // carries the file in a field of its own. A message that starts otherwise is kept whole.
    auto colon = what.find(": ");
    if (what.rfind(_file.string(), 0) == 0 && colon != std::string::npos)
      what = what.substr(_file.string().size() + 2);
    Report("", what);
  } catch (const std::exception& e) {
    Report("", e.what());
  }
  puff::Log::SetConsole(true);
  for (const std::string& error : log.Errors()) Report("", "logged while loading: " + error);
  std::filesystem::remove_all(data);
}

// Sets _sawMainScene even when the scene has faults: ReportUnreachedLevels needs to know only that
// group lists were read.
void LevelChecker::CheckMainScene(const puff::Scene& scene) {
  _sawMainScene = true;
  for (game::LevelSystem* selector : ComponentsIn<game::LevelSystem>(scene)) {
    std::string place = PathOf(selector->gameObject());
    // From level 10 on (index 9) every level must land in a group; past the last group the
    // scene manager keeps cycling the last one, so only gaps below the highest bound count.
    std::vector<std::pair<int, int>> ranges;
    for (std::size_t g = 0; g < selector->groups.size(); ++g) {
      const game::GroupItem& group = selector->groups[g];
      CheckGroup(group, g == 0, place + " group " + std::to_string(g));
      // Taken from every group of every selector, whatever else is wrong with the group, so a bad
      // range does not make its levels look unreached too.
      for (const game::LevelItem& item : group.levels) _grouped.insert(item.level);
      ranges.emplace_back(group.lowerRange, group.upperRange);
    }
    if (ranges.empty()) {
      Report(place, "no groups: level 10 and later have no scene");
      continue;
    }
    // Once sorted by lower bound, one pass finds the gaps. With 9 to 14 and 20 to 29, the first
    // range moves next to 15; the second starts at 20, so indices 15 to 19 (levels 16 to 20) are
    // reported and next becomes 30.
    std::sort(ranges.begin(), ranges.end());
    long next = 9;  // the first index not yet covered
    for (auto [low, high] : ranges) {
      // This range ends below what is already covered, so it can neither show a gap nor move next
      // forward.
      if (high < next) continue;
      if (low > next)
        Report(place, "level indices " + std::to_string(next) + " to " + std::to_string(low - 1) +
                          " (levels " + std::to_string(next + 1) + " to " + std::to_string(low) +
                          ") are in no group");
      next = std::max<long>(next, static_cast<long>(high) + 1);
    }
  }
}

// `first` means first in the selector's list, not lowest in range. Such a group, when it does not
// pick at random, needs as many levels as its upper bound: with upperRange 14, index 14 plays item
// 13, the fourteenth.
void LevelChecker::CheckGroup(const game::GroupItem& group, bool first, const std::string& at) {
  if (group.upperRange < group.lowerRange)
    Report(at, "upperRange " + std::to_string(group.upperRange) + " is below lowerRange " +
                   std::to_string(group.lowerRange));
  if (group.levels.empty()) Report(at, "group lists no level scenes");
  for (std::size_t i = 0; i < group.levels.size(); ++i) {
    const game::LevelItem& item = group.levels[i];
    std::string itemAt = at + " item " + std::to_string(i);
    // Looked up by scene name, so a misspelt level shows here rather than when a player reaches
    // it.
    if (!game::RSceneManager::IsScene(item.level))
      Report(itemAt, "level scene \"" + item.level + "\" does not exist");
    // A pick made before the selector's first frame uses the weights as written.
    if (group.randomSelection && !(item.probability > 0))
      Report(itemAt, "\"" + item.level + "\" has no weight: give it a \"probability\" above 0");
  }
  // The first group, walked by position, plays its item (index - 1) at level index `index`.
  if (first && !group.randomSelection && group.upperRange >= 9 &&
      static_cast<long>(group.levels.size()) < static_cast<long>(group.upperRange))
    Report(at, "the first group walks by position and plays item (index - 1) at each index up to " +
                   std::to_string(group.upperRange) + ", so it needs " +
                   std::to_string(group.upperRange) + " levels; it lists " +
                   std::to_string(group.levels.size()));
}

void LevelChecker::ReportUnreachedLevels() {
  // Without a main scene the groups are unknown, and every level that is not a fixed one would be
  // reported.
  if (!_sawMainScene) return;
  const auto& fixed = puff::EnumNames<game::RSceneManager::Scenes>::kNames;
  for (const auto& [file, name] : _levels) {
    bool isFixed = std::any_of(fixed.begin(), fixed.end(),
                               [&](const auto& entry) { return entry.first == name; });
    // Both lookups compare whole scene names, as stored in the scene and not taken from the file
    // name.
    if (isFixed || _grouped.count(name)) continue;
    // Written directly and not through Report: by now _file holds the last file checked, not this
    // level's.
    _findings.push_back({file.string(), "",
                         "no fixed level and no level group plays the scene \"" + name + "\""});
  }
}

void LevelChecker::CheckLevelScene(const puff::Scene& scene) {
  auto loops = ComponentsIn<game::LevelLoop>(scene);
  auto stages = ComponentsIn<game::Stage>(scene);
  auto finishes = ComponentsIn<game::Finish>(scene);
  auto spawners = ComponentsIn<game::TouchMansSpawner>(scene);
  // A scene with none of these four is no level, such as a menu, and is left alone. One of them is
  // enough to call for the rest.
  if (loops.empty() && stages.empty() && finishes.empty() && spawners.empty()) return;

  // The place lists every object found. Two finishes give "A, B" as the place and "2 Finish
  // components" as the message; none gives an empty place and "no Finish".
  auto exactlyOne = [&](const auto& found, const char* type) {
    if (found.size() == 1) return;
    std::string where;
    for (const auto* c : found) where += (where.empty() ? "" : ", ") + PathOf(c->gameObject());
    Report(where, found.empty() ? std::string("no ") + type
                                : std::to_string(found.size()) + " " + type + " components");
  };
  exactlyOne(loops, "LevelLoop");
  exactlyOne(finishes, "Finish");
  exactlyOne(spawners, "TouchMansSpawner");
  if (stages.empty()) Report("", "no Stage: the level has nothing to play");

  for (game::Gate* gate : ComponentsIn<game::Gate>(scene)) {
    if (!gate->gameObject().CompareTag("Gate"))
      Report(PathOf(gate->gameObject()), "a gate's object must be tagged \"Gate\"");
    if (!gate->transform().parent())
      Report(PathOf(gate->gameObject()),
             "a gate needs a parent: breaking it hides and destroys its root, the parent");
  }
  if (!ComponentsIn<game::PickUpable>(scene).empty() &&
      !puff::World::Get().FindWithTag(game::REnum::Name(game::Utils::Tags::VFXcollector)))
    Report("", "pick-ups need an object tagged \"VFXcollector\" for their effects");
  for (game::Finish* finish : finishes) CheckFinish(*finish, scene);
  for (game::KunaiCannon* cannon : ComponentsIn<game::KunaiCannon>(scene)) CheckCannon(*cannon);

  for (game::TouchMansSpawner* spawner : spawners) CheckSpawner(*spawner);
  // Several spawners are reported above, and the first one's camera then serves all stages. With
  // none, CheckStage gets null and leaves out its touch test.
  for (game::Stage* stage : stages) CheckStage(*stage, spawners.empty() ? nullptr : spawners[0]);
}

void LevelChecker::CheckSpawner(const game::TouchMansSpawner& spawner) {
  std::string place = PathOf(spawner.gameObject());
  if (!spawner.SpawnCamera()) Report(place, "the spawner has no camera to cast touches through");
  else if (!spawner.SpawnCamera()->gameObject().CompareTag("MainCamera"))
    Report(PathOf(spawner.SpawnCamera()->gameObject()), "the camera must be tagged \"MainCamera\"");
  // Everything below reads a copy of the template, so there is nothing more to check without one.
  if (!spawner.ManTemplate()) {
    Report(place, "the spawner has no man template");
    return;
  }
  // A throw-away copy, to read the template as the game will create it.
  puff::GameObject& man = puff::World::Get().Instantiate(*spawner.ManTemplate(), {0, -1000, 0});
  std::string templ = "template " + spawner.ManTemplate()->name();
  if (!man.CompareTag("Man")) Report(templ, "a man must be tagged \"Man\"");
  if (man.layer() != puff::LayerMask::NameToLayer("Man"))
    Report(templ, "a man must lie on the layer \"Man\"");
  auto* character = man.GetComponent<game::Character>();
  if (!character) Report(templ, "a man must carry a Character");
  else if (character->MaterialCount() == 0)
    Report(templ, "the man's Character lists no _materials to colour him with");
  // Each spawner's copy is given up here, before CheckStage casts its rays in the same world.
  puff::World::Get().Destroy(man);
}

// The stage as the player meets it: camera at the stage's viewpoint, its blocking plane gone.
// A touch on the spawn zone must reach it first.
void LevelChecker::CheckStage(game::Stage& stage, const game::TouchMansSpawner* spawner) {
  std::string place = PathOf(stage.gameObject());
  if (!stage.MainGate()) Report(place, "the stage has no main gate");
  if (!stage.BlockSpawnPlane())
    Report(place, "the stage has no _blockSpawnPlane, which it hides as it comes into play");
  if (!stage.BackWall())
    Report(place, "the stage has no _backWall, which it shows once the camera arrives");
  // The layer decides what counts as a spawn zone. The name serves only to notice a zone that was
  // put on another layer.
  int spawnLayer = puff::LayerMask::NameToLayer("SpawnZone");
  std::vector<puff::Collider*> zones;
  for (puff::Collider* c : stage.gameObject().GetComponentsInChildren<puff::Collider>(true)) {
    const puff::GameObject& o = c->gameObject();
    bool named = o.name().find("SpawnZone") != std::string::npos;
    if (o.layer() == spawnLayer) zones.push_back(c);
    else if (named) Report(PathOf(o), "a spawn zone must lie on the layer \"SpawnZone\"");
  }
  if (zones.empty()) {
    Report(place, "the stage has no spawn zone (a collider on the layer \"SpawnZone\")");
    return;
  }
  puff::Camera* camera = spawner ? spawner->SpawnCamera() : nullptr;
  // The touch test needs a camera to cast through. Its absence is CheckSpawner's to report.
  if (!camera) return;
  puff::Transform& eye = camera->transform();
  // The camera and the blocking plane are shared with the checks that follow, so both are put back
  // after the loop. Leaving the loop by a return would skip that, which is why a bad zone uses
  // continue.
  puff::Vec3 home = eye.position();
  eye.SetPosition(stage.Settings().cameraPosition);
  puff::GameObject* block = stage.BlockSpawnPlane();
  bool blockShown = block && block->activeSelf();
  if (block) block->SetActive(false);
  for (puff::Collider* zone : zones) {
    puff::Vec3 target = zone->transform().TransformPoint(zone->center());
    puff::Vec3 screen = camera->WorldToScreenPoint(target);
    std::string at = PathOf(zone->gameObject());
    // A z of zero or less means the point is not in front of the camera, where x and y say nothing
    // of what the player sees.
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x > puff::Screen::width() ||
        screen.y > puff::Screen::height()) {
      Report(at, "the spawn zone is off screen from the stage's camera viewpoint");
      continue;
    }
    puff::RaycastHit hit;
    puff::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    bool hitSomething = puff::Physics::Raycast(ray, hit);
    puff::GameObject* first = hitSomething ? hit.gameObject.TryGet() : nullptr;
    // Compares objects, not colliders, so a hit on another collider of the same object still
    // counts as reaching the zone.
    if (first != &zone->gameObject())
      Report(at, "a touch on the spawn zone's centre hits " +
                     (first ? "\"" + PathOf(*first) + "\"" : std::string("nothing")) + " first");
  }
  if (block) block->SetActive(blockShown);
  eye.SetPosition(home);
}

// The finish man runs from the finish into its gates, the last of them before the chest.
void LevelChecker::CheckFinish(const game::Finish& finish, const puff::Scene& scene) {
  std::string place = PathOf(finish.gameObject());
  if (!finish.FinishMan()) Report(place, "the finish has no finish man");
  std::vector<game::Gate*> gates = finish.gameObject().GetComponentsInChildren<game::Gate>(true);
  if (gates.size() < kMinFinishGates)
    Report(place, "the finish has " + std::to_string(gates.size()) + " finish gate" +
                      (gates.size() == 1 ? "" : "s") + "; it needs at least " +
                      std::to_string(kMinFinishGates));
  // Looked for in the whole scene, while the gates must lie below the finish object.
  std::vector<game::FinalChest*> chests = ComponentsIn<game::FinalChest>(scene);
  if (chests.empty()) {
    Report(place, "no FinalChest: a finish man who breaks every gate would run on for ever");
    return;
  }
  if (gates.empty()) return;
  // The running direction is taken from the finish to the first gate found and kept level, so that
  // height differences do not count. If the two stand at the same spot there is no direction to
  // normalise, and the order cannot be judged.
  puff::Vec3 run = gates.front()->transform().position() - finish.transform().position();
  run.y = 0;
  if (run.Length() < 1e-4f) return;
  run = run.Normalized();
  for (game::FinalChest* chest : chests) {
    auto* volume = chest->GetComponent<puff::Collider>();
    float chestFront = volume ? ExtentAlong(*volume, run).from
                              : puff::Dot(chest->transform().position(), run);
    // Every chest is held against every gate, its near face against the gate's far one. A gate
    // centred at 30 and 1 deep ends at 30.5; a chest centred at 31 and 2 deep starts at 30, so it
    // is reported.
    for (game::Gate* gate : gates) {
      auto* wall = gate->GetComponent<puff::Collider>();
      float gateBack =
          wall ? ExtentAlong(*wall, run).to : puff::Dot(gate->transform().position(), run);
      if (chestFront < gateBack)
        Report(PathOf(chest->gameObject()),
               "the chest is not behind the finish gate \"" + PathOf(gate->gameObject()) +
                   "\": the finish man would reach it before breaking that gate");
    }
  }
}

// A blade starts at the cannon and flies along its up axis: it must start clear of every wall
// and fly across the track's middle (the stage's main gate) before it meets one.
void LevelChecker::CheckCannon(game::KunaiCannon& cannon) {
  std::string place = PathOf(cannon.gameObject());
  // A real blade is shot to measure it. Its box, start, length and layer must all be read before
  // it is destroyed below.
  puff::GameObject& blade = cannon.Shot();
  auto* box = blade.GetComponent<puff::BoxCollider>();
  puff::Vec3 dir = cannon.transform().up();
  puff::Vec3 start = box ? blade.transform().TransformPoint(box->center())
                         : blade.transform().position();
  float half = box ? ExtentAlong(*box, dir).to - puff::Dot(start, dir) : 0;
  int mask = LayersMeeting(blade.layer());
  // Out of the world before the rays, so that they do not meet the blade itself.
  blade.SetActive(false);
  puff::World::Get().Destroy(blade);

  // Stays infinite when nothing lies ahead, so both comparisons with it below come out as a free
  // path.
  float reach = puff::Physics::kInfinity;
  puff::GameObject* ahead = FirstSolid(start, dir, puff::Physics::kInfinity, mask, &reach);
  // From clear air just ahead of the blade back over its whole length, so a wall the blade
  // starts inside is met at its face.
  float lead = half + kBladeClearance;
  // With half 0.3, lead is 0.35. A wall 0.2 ahead is within that and is taken at once; otherwise a
  // ray from 0.35 ahead runs back 0.7, to 0.35 behind the blade's centre.
  puff::GameObject* around =
      reach > lead ? FirstSolid(start + dir * lead, dir * -1.0f, 2 * lead, mask) : ahead;
  if (around) {
    Report(place, "the blade starts inside or against \"" + PathOf(*around) +
                      "\" and breaks before it crosses the track");
    return;
  }
  auto* stage = cannon.gameObject().GetComponentInParent<game::Stage>();
  game::Gate* gate = stage ? stage->MainGate() : nullptr;
  if (!gate) return;
  // Signed distance from the blade's centre to the gate along the flight. A cannon at x = -5 that
  // shoots towards +x at a gate at x = 0 has middle 5, so a wall met at 3 is reported; shooting
  // the other way gives -5.
  float middle = puff::Dot(gate->transform().position() - start, dir);
  if (middle <= 0)
    Report(place, "the cannon shoots away from the track: turn its up axis across it");
  else if (reach < middle)
    Report(place, "the blade meets \"" + (ahead ? PathOf(*ahead) : std::string("?")) +
                      "\" before it crosses the track: the cannon stands behind a wall");
}

// Returns 2 without checking anything when the scenes folder is missing, even if files are named.
// An empty list of files makes Check take the whole folder.
int RunLevelCheck(const std::filesystem::path& assetsDir, const std::vector<std::string>& files) {
  if (!std::filesystem::is_directory(assetsDir / "scenes")) {
    std::fprintf(stderr, "error: %s has no scenes folder\n", assetsDir.string().c_str());
    return 2;
  }
  std::vector<std::filesystem::path> paths(files.begin(), files.end());
  std::vector<CheckFinding> findings = LevelChecker(assetsDir).Check(paths);
  for (const CheckFinding& f : findings)
    std::printf("%s: %s%s%s\n", f.file.c_str(), f.place.c_str(), f.place.empty() ? "" : ": ",
                f.message.c_str());
  std::printf("check: %zu problem%s\n", findings.size(), findings.size() == 1 ? "" : "s");
  return findings.empty() ? 0 : 1;
}
