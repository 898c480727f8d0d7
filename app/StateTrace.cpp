/*
 * Once game time enters a new whole second, EndFrame has Describe build a line and hands it to the
 * open file and to the listeners. The counts and objects go into _fields first, because the state
 * hash is taken over that finished text and stands before it in the line. Repeated names are told
 * apart by _keys, which starts afresh with each line.
 */
#include "StateTrace.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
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

void AppendNumber(std::string& out, long long value) {
  char text[24];
  // to_chars writes no terminating zero, so the end pointer it returns bounds the append.
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// To the last bit: nine significant digits tell every float apart.
void AppendExact(std::string& out, float value) {
  char text[32];
  int length = std::snprintf(text, sizeof text, "%.9g", value);
  out.append(text, static_cast<std::size_t>(length));
}

// As StateHash::Hex: sixteen lower-case digits.
void AppendHex(std::string& out, std::uint64_t value) {
  char text[16];
  // Fills from the last digit back, lowest four bits first, so 0x1f becomes fourteen zeros and
  // then "1f".
  for (int i = 15; i >= 0; --i, value >>= 4) text[i] = "0123456789abcdef"[value & 15];
  out.append(text, sizeof text);
}

}  // namespace

StateTrace::StateTrace() {
  _fields.reserve(kLineRoom);
  _line.state.reserve(16);
  _line.text.reserve(kLineRoom + 64);  // and "second=S frame=F state=HASH "
}

StateTrace& StateTrace::Of(puff::Engine& engine) {
  // A second trace would have its own listeners and last second, so an installed one is handed
  // back.
  if (auto* trace = engine.GetSubsystem<StateTrace>()) return *trace;
  return engine.AddSubsystem(std::make_unique<StateTrace>());
}

void StateTrace::WriteTo(const std::string& file) {
  _file.open(file, std::ios::trunc);
  if (!_file) throw std::runtime_error(file + ": cannot be written");
}

void StateTrace::WriteKey(const char* kind, const std::string& name) {
  _fields += ' ';
  // Past the leading space, so the counted key is "body:NAME" alone. The view of it must be used
  // before the next append, which may move the buffer.
  std::size_t start = _fields.size();
  _fields += kind;
  _fields += ':';
  // Cleaned before counting: "Left Wall" and "Left_Wall" share one key and become #0 and #1.
  for (char c : name) _fields += c == ' ' || c == '=' || c == '\t' ? '_' : c;
  int earlier = _keys.Next(std::string_view(_fields).substr(start));
  _fields += '#';
  AppendNumber(_fields, earlier);
  _fields += '=';
}

void StateTrace::WriteFields() {
  _fields.clear();
  WriteCounts();
  WriteObjects();
}

void StateTrace::WriteCounts() {
  puff::World& world = puff::World::Get();
  puff::Engine& engine = puff::Engine::Get();
  int men = 0;
  const puff::GameObject* last = nullptr;  // a man counts once, whatever he holds
  world.ForEachObjectOfType<game::Character>([&](game::Character& man) {
    // Compares with the previous object only, so this relies on an object's components being
    // visited one after another.
    if (&man.gameObject() != last) ++men;
    last = &man.gameObject();
  });
  auto* spawner = world.FindObjectOfType<game::TouchMansSpawner>();
  _fields += "men=";
  AppendNumber(_fields, men);
  _fields += " touches=";
  AppendNumber(_fields, spawner ? spawner->MaxTouches() : 0);
  _fields += '/';
  AppendNumber(_fields, spawner ? spawner->SpawnedCount() : 0);
  _fields += " routines=";
  AppendNumber(_fields, static_cast<long long>(engine.routines().count()));
  _fields += " tweens=";
  AppendNumber(_fields, static_cast<long long>(engine.tweens().count()));
}

// An object is named once for each kind, after the first body or gate it holds.
void StateTrace::WriteObjects() {
  _keys.Clear();
  const puff::GameObject* lastBody = nullptr;
  const puff::GameObject* lastGate = nullptr;
  puff::World::Get().ForEachObjectOfTypes<puff::Rigidbody, game::Gate>(
      [&](puff::Rigidbody& body) {
        const puff::GameObject& o = body.gameObject();
        // Bodies and gates remember their last object separately, so an object holding both gets
        // an entry of each kind.
        if (&o == lastBody) return;
        lastBody = &o;
        puff::StateHash pose;
        pose.Add(o.transform().position()).Add(o.transform().rotation()).Add(body.velocity());
        WriteKey("body", o.name());
        AppendHex(_fields, pose.value());
      },
      [&](game::Gate& gate) {
        if (&gate.gameObject() == lastGate) return;
        lastGate = &gate.gameObject();
        WriteKey("gate", gate.gameObject().name());
        AppendExact(_fields, gate.GateHp());
        _fields += '/';
        AppendExact(_fields, gate.TargetGateHp());
      });
}

const TraceLine& StateTrace::Describe(int second, int frame) {
  WriteFields();
  _line.second = second;
  _line.frame = frame;
  _line.state.clear();
  // Second and frame stay out of the hash, so equal fields give equal hashes whenever they occur.
  AppendHex(_line.state, puff::StateHash().Add(_fields).value());
  _line.text = "second=";
  AppendNumber(_line.text, second);
  _line.text += " frame=";
  AppendNumber(_line.text, frame);
  _line.text += " state=";
  _line.text += _line.state;
  _line.text += ' ';
  _line.text += _fields;
  return _line;
}

void StateTrace::EndFrame() {
  int second = static_cast<int>(std::floor(puff::Engine::Get().routines().gameTime()));
  // Second 0 gets no line, as _lastSecond starts at 0. A frame that carries game time from 1.9 to
  // 4.1 writes one line, for second 4.
  if (second <= _lastSecond) return;
  _lastSecond = second;
  const TraceLine& line = Describe(second, puff::Time::frameCount());
  // Flushed at once, so a run that dies later still leaves its lines.
  if (_file.is_open()) _file << line.text << '\n' << std::flush;
  for (auto& listener : _listeners) listener(line);
}
