#pragma once
// Input from a script: timed pointer, key and button events, for tests, demos and bots.
// The file format is described in docs/input-script.md.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/InputSource.h"

namespace puff {

struct ScriptedEvent {
  double time = 0;
  enum class Kind { Down, Move, Up, Key, Button } kind = Kind::Move;
  Vec2 position;
  Key key = Key::None;
  std::string button;
  std::string place;  // "file:line" of the script entry, for errors found while playing
};

class ScriptedInput : public InputSource {
 public:
  explicit ScriptedInput(std::vector<ScriptedEvent> events);
  // Throws std::runtime_error naming the file and line of a malformed entry.
  static std::vector<ScriptedEvent> Parse(const std::string& text, const std::string& fileName);
  static std::vector<ScriptedEvent> ReadFile(const std::filesystem::path& file);

  // Finds the screen centre of a named button; the interface module provides it.
  using ButtonLocator = std::function<std::optional<Vec2>(const std::string&)>;
  static void SetButtonLocator(ButtonLocator locator);

  // Throws std::runtime_error naming the script line of a button that is not on screen.
  void Poll(double unscaledTime, std::vector<InputEvent>& out) override;
  bool finished() const { return _next >= _events.size() && !_releasePending; }

 private:
  std::vector<ScriptedEvent> _events;
  std::size_t _next = 0;
  bool _releasePending = false;
  Vec2 _pointer;
};

}  // namespace puff
