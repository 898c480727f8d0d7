/*
 * Describes the running world as text, at most one line per whole second of game time. EndFrame
 * notices that the second has moved on and asks Describe for a line, which hashes and wraps what
 * Fields gathers from the active objects, the spawner and the engine. The line then goes to the
 * file, if WriteTo opened one, and to each listener in turn.
 */
#include "StateTrace.h"

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/StateHash.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "game/stage/TouchMansSpawner.h"

namespace {

// Object names as keys: no spaces or '=' to break the line apart.
std::string Key(const char* kind, const std::string& name, std::map<std::string, int>& seen) {
  std::string key = std::string(kind) + ":" + name;
  for (char& c : key)
    if (c == ' ' || c == '=' || c == '\t') c = '_';
  // Two bodies named "Man A" become body:Man_A#0 and body:Man_A#1. Counting after the replacement
  // keeps one named "Man_A" from sharing a key with them.
  return key + "#" + std::to_string(seen[key]++);
}

std::string Exact(float value) {
  char text[32];
  // Nine significant digits tell any two different floats apart, so equal text means equal hit
  // points.
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

StateTrace& StateTrace::Of(puff::Engine& engine) {
  if (auto* trace = engine.GetSubsystem<StateTrace>()) return *trace;
  return engine.AddSubsystem(std::make_unique<StateTrace>());
}

void StateTrace::WriteTo(const std::string& file) {
  _file.open(file, std::ios::trunc);
  if (!_file) throw std::runtime_error(file + ": cannot be written");
}

std::string StateTrace::Fields() {
  int men = 0;
  std::ostringstream objects;
  std::map<std::string, int> seen;
  puff::World::Get().ForEachObject([&](puff::GameObject& o) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return true;
    if (o.GetComponent<game::Character>()) ++men;
    if (auto* body = o.GetComponent<puff::Rigidbody>()) {
      puff::StateHash pose;
      pose.Add(o.transform().position()).Add(o.transform().rotation()).Add(body->velocity());
      objects << ' ' << Key("body", o.name(), seen) << '=' << pose.Hex();
    }
    if (auto* gate = o.GetComponent<game::Gate>())
      objects << ' ' << Key("gate", o.name(), seen) << '=' << Exact(gate->GateHp()) << '/'
              << Exact(gate->TargetGateHp());
    return true;
  });
  auto* spawner = puff::World::Get().FindObjectOfType<game::TouchMansSpawner>();
  puff::Engine& engine = puff::Engine::Get();
  std::ostringstream line;
  line << "men=" << men << " touches=" << (spawner ? spawner->MaxTouches() : 0) << '/'
       << (spawner ? spawner->SpawnedCount() : 0) << " routines=" << engine.routines().count()
       << " tweens=" << engine.tweens().count() << objects.str();
  return line.str();
}

TraceLine StateTrace::Describe(int second, int frame) {
  std::string fields = Fields();
  // The hash covers the fields alone, not the second or the frame, so the same state hashes alike
  // at another moment.
  TraceLine line{second, frame, puff::StateHash().Add(fields).Hex(), ""};
  line.text = "second=" + std::to_string(second) + " frame=" + std::to_string(frame) +
              " state=" + line.state + " " + fields;
  return line;
}

void StateTrace::EndFrame() {
  int second = static_cast<int>(std::floor(puff::Engine::Get().routines().gameTime()));
  // Counting from 0, the first line is for second 1. A frame that jumps from 3.9 to 5.1 writes
  // second 5 and leaves 4 out.
  if (second <= _lastSecond) return;
  _lastSecond = second;
  TraceLine line = Describe(second, puff::Time::frameCount());
  // Flushed line by line, so a run that dies early still leaves the seconds it reached.
  if (_file.is_open()) _file << line.text << '\n' << std::flush;
  for (auto& listener : _listeners) listener(line);
}
