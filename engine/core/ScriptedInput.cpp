/*
 * Turns script text into timed events and plays them back as pointer and key input. Parse checks
 * each line and records where it stood, the constructor sorts the events by time, and each Poll
 * hands out those that have come due. A button press takes two polls: one finds the button through
 * the shared locator and presses there, the next only releases.
 */
#include "engine/core/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>


namespace puff {
namespace {

// Shared by every ScriptedInput. As a function-local static it is built on first use, so a locator
// may be set even from a static initialiser.
ScriptedInput::ButtonLocator& Locator() {
  static ScriptedInput::ButtonLocator locator;
  return locator;
}

}  // namespace

ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events) : _events(std::move(events)) {
  // Poll stops at the first event that is not yet due, so it needs ascending times. The stable
  // sort keeps events of equal time in script order, such as a down and an up both at 1.0.
  std::stable_sort(_events.begin(), _events.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
}

void ScriptedInput::SetButtonLocator(ButtonLocator locator) { Locator() = std::move(locator); }

std::vector<ScriptedEvent> ScriptedInput::Parse(const std::string& text,
                                                const std::string& fileName) {
  std::vector<ScriptedEvent> events;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    auto fail = [&](const std::string& what) {
      throw std::runtime_error(fileName + ":" + std::to_string(number) + ": " + what);
    };
    ScriptedEvent e;
    e.place = fileName + ":" + std::to_string(number);
    try {
      std::size_t used = 0;
      e.time = std::stod(first, &used);
      // stod stops at the first character it cannot use: for "1.5x" it reads 3 of 4 characters, so
      // the entry fails. The runtime_error from fail is no logic_error and passes the catch below,
      // which is there for stod's own exceptions.
      if (used != first.size() || e.time < 0) fail("expected a time in seconds, got \"" + first + "\"");
    } catch (const std::logic_error&) {
      fail("expected a time in seconds, got \"" + first + "\"");
    }
    std::string verb;
    if (!(words >> verb)) fail("expected an event after the time");
    auto readPoint = [&] {
      if (!(words >> e.position.x >> e.position.y)) fail("\"" + verb + "\" needs x and y");
    };
    if (verb == "down") {
      e.kind = ScriptedEvent::Kind::Down;
      readPoint();
    } else if (verb == "move") {
      e.kind = ScriptedEvent::Kind::Move;
      readPoint();
    } else if (verb == "up") {
      e.kind = ScriptedEvent::Kind::Up;
    } else if (verb == "key") {
      e.kind = ScriptedEvent::Kind::Key;
      std::string name;
      if (!(words >> name) || (e.key = KeyFromName(name)) == Key::None)
        fail("\"key\" needs a key name such as B or Space");
    } else if (verb == "button") {
      e.kind = ScriptedEvent::Kind::Button;
      if (!(words >> e.button)) fail("\"button\" needs a button object's name");
    } else {
      fail("unknown event \"" + verb + "\" (down, move, up, key, button)");
    }
    std::string extra;
    if (words >> extra) fail("unexpected \"" + extra + "\"");
    events.push_back(e);
  }
  return events;
}

std::vector<ScriptedEvent> ScriptedInput::ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

void ScriptedInput::Poll(double unscaledTime, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  // Nothing else is played in this call, so events that came due meanwhile wait for the next Poll.
  if (_releasePending) {  // a button press lifts one frame after it went down
    out.push_back({T::PointerUp, _pointer, Key::None});
    _releasePending = false;
    return;
  }
  // The small tolerance lets a clock sum that rounds to just under 0.1 still play an event set for
  // 0.1.
  while (_next < _events.size() && _events[_next].time <= unscaledTime + 1e-9) {
    // _next moves on before the event is handled, so an entry that throws below is not tried
    // again.
    const ScriptedEvent& e = _events[_next++];
    switch (e.kind) {
      case ScriptedEvent::Kind::Down:
        _pointer = e.position;
        out.push_back({T::PointerDown, _pointer, Key::None});
        break;
      case ScriptedEvent::Kind::Move:
        _pointer = e.position;
        out.push_back({T::PointerMove, _pointer, Key::None});
        break;
      case ScriptedEvent::Kind::Up:
        out.push_back({T::PointerUp, _pointer, Key::None});
        break;
      case ScriptedEvent::Kind::Key:
        out.push_back({T::KeyDown, _pointer, e.key});
        break;
      case ScriptedEvent::Kind::Button: {
        // Looked up when the press is due, not when the script is parsed, so the button need only
        // be on screen by then.
        std::optional<Vec2> at = Locator() ? Locator()(e.button) : std::nullopt;
        if (!at) throw std::runtime_error(e.place + ": no button \"" + e.button + "\" on screen");
        _pointer = *at;
        out.push_back({T::PointerDown, _pointer, Key::None});
        _releasePending = true;
        return;  // the rest waits until the press has been released
      }
    }
  }
}

}  // namespace puff
