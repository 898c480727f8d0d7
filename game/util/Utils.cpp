/*
 * Stateless helpers that divide numbers, search object lists, draw debug lines and change layers
 * and meshes. The search within a radius filters the list first and hands the result to the plain
 * nearest search, and both ways of giving an object a mesh end in SetMeshObjMesh. Bad chances and
 * unknown layer names throw, while an empty object list or an absent mesh holder is logged and the
 * call returns.
 */
#include "game/util/Utils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/DebugDraw.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"

namespace game {

namespace {

constexpr const char* kEmptyListMessage = "OBJECT LIST TO FIND NEAREST IS EMPTY!";

// Unit length, or zero for vectors too short to have a direction.
puff::Vec3 Direction(puff::Vec3 v) {
  float length = v.Length();
  // The limit keeps the division away from zero when two points nearly coincide.
  return length > 0.00001f ? v / length : puff::Vec3::Zero();
}

}  // namespace

std::vector<int> Utils::DivideIntNumberToPieces(int number,
                                                const std::vector<ChancedPair<int>>& chances) {
  if (chances.empty()) throw std::invalid_argument("chances: the list is empty");
  // Each draw must lower the number by at least 1, or the loop below would not end. Written as
  // !(weight >= 0), the test also refuses NaN, which a plain weight < 0 would let through.
  for (const ChancedPair<int>& pair : chances)
    if (pair.Value() < 1 || !(pair.Weight() >= 0))
      throw std::invalid_argument(
          "chances: every value must be 1 or more and every weight 0 or more");
  std::vector<int> pieces;
  // Draws of 4, 4 and 4 for the number 10 give 4, 4, 2: the third is cut to what is left. A number
  // of 0 or less gives no pieces.
  while (number >= 1) {
    int piece = GetRandomObject(chances);
    if (piece > number) {
      pieces.push_back(number);
      break;
    }
    pieces.push_back(piece);
    number -= piece;
  }
  return pieces;
}

puff::GameObject* Utils::GetNearestObjectToPoint(puff::Vec3 point, Objects* objects) {
  if (!objects) return nullptr;
  if (objects->empty()) {
    puff::Log::Message(kEmptyListMessage);
    return nullptr;
  }
  puff::GameObject* nearest = nullptr;
  float nearestDistance = 0;
  for (auto it = objects->begin(); it != objects->end();) {
    puff::GameObject* object = it->TryGet();
    if (!object) {
      puff::Log::Message("Some of objects in list are null");
      // erase returns the entry after the removed one, so the iterator must not be advanced as
      // well.
      it = objects->erase(it);
      continue;
    }
    // Squared distances order the same way as distances and need no square root. This one is only
    // compared, never returned.
    float distance = (object->transform().position() - point).SqrLength();
    if (!nearest || distance < nearestDistance) {
      nearest = object;
      nearestDistance = distance;
    }
    ++it;
  }
  // Still nullptr if every entry turned out to be destroyed.
  return nearest;
}

std::optional<Utils::Objects> Utils::GetObjectsInRadius(puff::Vec3 center, const Objects& objects,
                                                        float radius) {
  if (objects.empty()) {
    puff::Log::Message(kEmptyListMessage);
    return std::nullopt;
  }
  Objects inside;
  for (const puff::Ref<puff::GameObject>& object : objects)
    if ((object->transform().position() - center).SqrLength() < radius * radius)
      inside.push_back(object);
  return inside;
}

puff::GameObject* Utils::GetNearestObjectInRadius(puff::Vec3 center, const Objects& objects,
                                                  float radius) {
  std::optional<Objects> inside = GetObjectsInRadius(center, objects, radius);
  // The search runs on the filtered copy, so the caller's list keeps its entries. An empty list
  // arrives here as nullptr and is not logged a second time; a list with nothing in range arrives
  // as an empty one and gets the empty list message.
  return GetNearestObjectToPoint(center, inside ? &*inside : nullptr);
}

puff::Vec3 Utils::GetGeometicCenterOfObjects(const Objects& objects) {
  if (objects.empty()) {
    puff::Log::Message("LIST IS EMPTY");
    return puff::Vec3::Zero();
  }
  // The first object starts the box even when it is inactive, so the corners hold real positions
  // from the outset.
  puff::Vec3 min = objects.front()->transform().position();
  puff::Vec3 max = min;
  for (const puff::Ref<puff::GameObject>& object : objects) {
    if (!object->activeSelf()) continue;
    puff::Vec3 p = object->transform().position();
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  // The middle of the extremes, not the average: objects at x = 0, 1 and 10 give 5.
  return (min + max) * 0.5f;
}

void Utils::DrawLine(puff::Vec3 p1, puff::Vec3 p2, float width) {
  int lines = static_cast<int>(std::ceil(width));
  // A single line needs no camera, and it must leave here because the spacing below divides by
  // lines - 1.
  if (lines == 1) {
    puff::DebugDraw::Line(p1, p2);
    return;
  }
  if (lines < 1) return;
  puff::Camera* camera = puff::Camera::main();
  if (!camera) {
    puff::Log::Error("DrawLine: there is no main camera to turn a wide line to");
    return;
  }
  // At right angles to both the line and the view towards its start, so the band shows its broad
  // face to the camera.
  puff::Vec3 side = puff::Cross(Direction(p2 - p1), Direction(camera->transform().position() - p1));
  for (int i = 0; i < lines; ++i) {
    // Runs evenly from -0.5 to 0.5: a width of 2.5 makes 3 lines, offset by -1.25, 0 and 1.25
    // times the side vector.
    float f = static_cast<float>(i) / static_cast<float>(lines - 1) - 0.5f;
    puff::Vec3 offset = side * width * f;
    puff::DebugDraw::Line(p1 + offset, p2 + offset);
  }
}

// Direct children only; their own children are not walked.
Utils::Objects Utils::GetAllChildren(const puff::GameObject& parent) {
  Objects children;
  for (puff::Transform* child : parent.transform().children())
    children.emplace_back(&child->gameObject());
  return children;
}

void Utils::SetLayer(puff::GameObject& trfrmLayerSetTo, std::string_view layer) {
  int number = GetLayerInt(layer);
  if (number < 0)
    throw std::invalid_argument("layer: no collision layer is named \"" + std::string(layer) +
                                "\"");
  trfrmLayerSetTo.SetLayer(number);
}

int Utils::GetLayerInt(std::string_view layer) {
  return puff::LayerMask::NameToLayer(layer);
}

void Utils::SetMeshObjMesh(puff::GameObject& objToSetMesh, puff::MeshRef mesh) {
  auto* holder = objToSetMesh.GetComponent<puff::MeshFilter>();
  if (!holder) {
    puff::Log::Message("\"" + objToSetMesh.name() + "\" has no mesh holder to take the mesh");
    return;
  }
  holder->SetMesh(std::move(mesh));
}

void Utils::Ex(puff::GameObject& objToSetMesh, puff::MeshRef mesh) {
  SetMeshObjMesh(objToSetMesh, std::move(mesh));
}

void Utils::SetMeshObjObj(puff::GameObject& objToSetMesh, const puff::GameObject& objDonor) {
  auto* donor = objDonor.GetComponent<puff::MeshFilter>();
  // Checked before the target is touched, so a donor without a mesh leaves the target as it was.
  if (!donor || !donor->sharedMesh()) {
    puff::Log::Message("Mesh donor \"" + objDonor.name() + "\" has no mesh holder or no mesh");
    return;
  }
  SetMeshObjMesh(objToSetMesh, donor->sharedMesh());
}

Delay Utils::FrameDelay() {
  // The cast drops the fraction: a frame of 1/60 s gives 16, and one shorter than a millisecond
  // gives 0.
  return Delay(static_cast<int>(puff::Time::deltaTime() * 1000.0f));
}

}  // namespace game
