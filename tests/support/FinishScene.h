#pragma once
// A level reduced to its finish: one stage whose main gate (100 hit points, out of the way behind
// the camera) sets the finish gates, a finish zone at z 150 with three finish gates behind it,
// the finish man at z 160, and whatever `extra` objects a test adds.

#include <string>

#include "support/LevelFixture.h"

namespace game::test {

inline std::string PlacedMan(const std::string& name, const std::string& templ, puff::Vec3 at,
                             float mass, const std::string& extraComponents = "") {
  return R"({"name": ")" + name + R"(", "template": ")" + templ + R"(", "position": [)" +
         std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
         R"(], "components": [{"type": "Character", "_currentMass": )" + std::to_string(mass) +
         "}" + (extraComponents.empty() ? "" : ", " + extraComponents) + "]}";
}

inline std::string FinishScene(const std::string& extra) {
  return CameraObject(R"({"type": "CameraTransition"}, {"type": "CameraController"})") + ",\n" +
         kMonitorObject + ",\n" + kGroundObject + R"(,
    {"name": "VFXcollector", "tag": "VFXcollector"},
    {"name": "Stage", "id": "stage", "components": [{"type": "Stage", "_mainGate": "stageGate",
      "_mainGateHp": 100, "_blockSpawnPlane": "stageBlock", "_backWall": "stageWall",
      "_settings": {"cameraPosition": [0, 11, -9], "maxManMass": 50, "maxManScaleFactor": 3.2,
                    "_manRunSpeed": 5.5, "maxTouchAllowed": 3}}],
     "children": [{"name": "StageBlock", "id": "stageBlock"}, {"name": "StageWall", "id": "stageWall"},
                  {"name": "StageGate", "id": "stageGate", "template": "Gate", "position": [0, 0, -40]}]},
    {"name": "Spawner", "id": "spawner",
     "components": [{"type": "TouchMansSpawner", "_camera": "camera", "_manTemplate": "Man"}]},
    {"name": "LevelLoop", "components": [{"type": "LevelLoop", "_stages": ["stage"],
                                          "_camera": "camera", "_spawner": "spawner"}]},
    {"name": "Finish", "position": [0, 0, 150],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [8, 3, 1], "center": [0, 1.5, 0]},
                    {"type": "Finish", "_finishMan": "finishMan", "_blockPlane": "finishBlock"}],
     "children": [
       {"name": "FinishGate1", "template": "FinishGate", "position": [0, 0, 20]},
       {"name": "FinishGate2", "template": "FinishGate", "position": [0, 0, 30]},
       {"name": "FinishGate3", "template": "FinishGate", "position": [0, 0, 40]}]},
    {"name": "FinishMan", "id": "finishMan", "template": "FinishMan", "position": [0, 0, 160]},
    {"name": "FinishBlock", "id": "finishBlock"})" +
         (extra.empty() ? "" : ",\n" + extra);
}

}  // namespace game::test
