/*
 * Builds level descriptions as JSON text by joining raw string literals with numbers, for a test
 * fixture to load. StageScene makes a whole level by calling StageObject once per stage and adding
 * what the stages share, while GateScene makes a plain track with one gate, to which the caller
 * adds men made by ManObject. Objects refer to each other by "id", not by "name", so a reference
 * and its id must be spelled alike. The returned text is a comma-separated list without enclosing
 * brackets, which lets a caller append more objects or wrap it in a scene.
 */
#pragma once
// A two-stage track for the stage tests: spawn zones at z 3 and 43, main gates at z 12 and 55,
// an active and a hidden enemy in stage 2, a spawner, a level loop and a finish.

#include <optional>
#include <string>

#include "support/LevelFixture.h"

namespace game::test {

// Tests set only the fields they care about with designated initializers, such as {.touches1 = 3,
// .gate1Hp = 2}. C++ requires those in declaration order, so reordering the fields breaks the
// callers.
struct StageSetup {
  int touches1 = 3;
  int touches2 = 4;
  // High enough that a single man released at once does not break the gate; tests that want it
  // broken pass 1 or 2.
  float gate1Hp = 30;
  float gate2Hp = 30;
  // The expected mass in the spawner tests rests on this value: their 49 is 50 less a starting
  // mass of 1.
  float maxManMass = 50;
  float maxManScaleFactor = 3.2f;
};

// `extra` lands inside the children array right after the gate, so it must be empty or start with
// a comma.
inline std::string StageObject(int n, int touches, float hp, float zoneZ, float gateZ,
                               const StageSetup& s, const std::string& extra = "") {
  // The number becomes the suffix of every name and id, which keeps the two stages apart: 2 gives
  // "Stage2" with id "stage2", "Gate2" with id "gate2" and so on.
  std::string i = std::to_string(n);
  std::string z = std::to_string(zoneZ);
  // The camera position is 12 short of the zone, so zone 43 gives z 31, which the level loop tests
  // check. The block covers the same 7.5 by 6 area as the zone but lies higher, at 0.4 against
  // 0.05, so a press from above meets the block first while it is there. The wall starts inactive,
  // which lets a test see it being switched on.
  return R"({"name": "Stage)" + i + R"(", "id": "stage)" + i + R"(",
    "components": [{"type": "Stage", "_mainGate": "gate)" + i + R"(", "_mainGateHp": )" +
         std::to_string(hp) + R"(, "_blockSpawnPlane": "block)" + i + R"(",
      "_backWall": "wall)" + i + R"(", "_settings": {"cameraPosition": [0, 11, )" +
         std::to_string(zoneZ - 12) + R"(], "maxManMass": )" + std::to_string(s.maxManMass) +
         R"(, "maxManScaleFactor": )" + std::to_string(s.maxManScaleFactor) +
         R"(, "_manRunSpeed": 5.5, "maxTouchAllowed": )" + std::to_string(touches) + R"(}}],
    "children": [
      {"name": "Zone)" + i + R"(", "layer": "SpawnZone", "position": [0, 0.05, )" + z + R"(],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [7.5, 0.1, 6]}]},
      {"name": "Block)" + i + R"(", "id": "block)" + i + R"(", "position": [0, 0.4, )" + z + R"(],
       "components": [{"type": "BoxCollider", "isTrigger": true, "size": [7.5, 0.1, 6]}]},
      {"name": "Wall)" + i + R"(", "id": "wall)" + i + R"(", "active": false},
      {"name": "Gate)" + i + R"(", "id": "gate)" + i + R"(", "template": "Gate", "position": [0, 0, )" +
         std::to_string(gateZ) + R"(], "components": [{"type": "Gate", "_isGateMain": true}]})" +
         extra + "]}";
}

inline std::string StageScene(const StageSetup& s) {
  // Starts with a comma because it is passed as `extra` of stage 2. One enemy is active and one is
  // not, so a test can tell which of them finishing the stage removes.
  std::string enemies = R"(,
      {"name": "ActiveEnemy", "template": "Enemy", "position": [3, 0, 50],
       "components": [{"type": "Enemy", "_moveSpeed": 0}]},
      {"name": "HiddenEnemy", "template": "Enemy", "position": [-3, 0, 50], "active": false})";
  // The missing-reference test edits this text by exact search, for example for "_camera":
  // "camera", "_spawner" on one line. Changing the spacing or the order of these keys makes that
  // search fail. The finish man is a Character too, so a search for characters finds him before
  // any man is spawned.
  return CameraObject(R"({"type": "CameraTransition"}, {"type": "CameraController"})") + ",\n" +
         kMonitorObject + ",\n" + kGroundObject + ",\n" +
         StageObject(1, s.touches1, s.gate1Hp, 3, 12, s) + ",\n" +
         StageObject(2, s.touches2, s.gate2Hp, 43, 55, s, enemies) + R"(,
    {"name": "Spawner", "id": "spawner",
     "components": [{"type": "TouchMansSpawner", "_camera": "camera", "_manTemplate": "Man"}]},
    {"name": "LevelLoop", "components": [{"type": "LevelLoop", "_stages": ["stage1", "stage2"],
                                          "_camera": "camera", "_spawner": "spawner"}]},
    {"name": "Finish", "position": [0, 0, 90],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [8, 3, 1]},
                    {"type": "Finish", "_finishMan": "finishMan", "_blockPlane": "finishBlock"}]},
    {"name": "FinishMan", "id": "finishMan", "template": "FinishMan", "position": [0, 0, 100]},
    {"name": "FinishBlock", "id": "finishBlock"})";
}

}  // namespace game::test

namespace game::test {

// Unlike `extra` in StageObject, `extraComponents` must not start with a comma: one is put before
// it when it is not empty.
inline std::string ManObject(const std::string& name, puff::Vec3 at, float mass,
                             const std::string& extraComponents = "") {
  return R"({"name": ")" + name + R"(", "template": "Man", "position": [)" +
         std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
         R"(], "components": [{"type": "Character", "_currentMass": )" + std::to_string(mass) +
         "}" + (extraComponents.empty() ? "" : ", " + extraComponents) + "]}";
}

// A gate at z 10 on a plain track, given `hp` through a stage (none: never given any), a
// spawner with no touches left, and `men`.
inline std::string GateScene(std::optional<float> hp, const std::string& men) {
  // The test is whether a value is present, not whether it is above zero: an `hp` of 0 still makes
  // a stage that hands 0 to the gate.
  std::string stage = hp ? R"(, {"name": "Stage", "components": [{"type": "Stage", "_mainGate": "gate",
      "_mainGateHp": )" + std::to_string(*hp) + "}]}"
                         : std::string();
  // A comma is written before `men` unconditionally, so it must hold at least one object or the
  // list ends in a stray comma.
  return CameraObject() + ",\n" + kMonitorObject + ",\n" + kGroundObject + R"(,
    {"name": "GateRoot", "id": "gate", "template": "Gate", "position": [0, 0, 10]},
    {"name": "Spawner", "components": [{"type": "TouchMansSpawner", "_camera": "camera",
                                        "_manTemplate": "Man"}]})" +
         stage + ",\n" + men;
}

}  // namespace game::test
