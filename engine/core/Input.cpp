/*
 * Holds one process-wide snapshot of the pointer and keys, rebuilt by Begin from a list of events.
 * Presses, releases and keys last until the next Begin, while the held state and position carry
 * over. Injected events wait in their own queue, which Begin does not read: the caller takes them
 * with TakeInjected and passes them in.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/internal/InputFrame.h"

namespace puff {
namespace {

struct InputState {
  bool down = false, held = false, up = false;
  Vec2 position;
  std::vector<Key> keysDown;
  std::vector<InputEvent> injected;
};

InputState& State() {
  static InputState state;
  return state;
}

}  // namespace

Key KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Relies on the letters being consecutive in Key: 'c' becomes 'C', which is Key::A + 2.
    if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    if (c >= '0' && c <= '9')
      return static_cast<Key>(static_cast<int>(Key::Alpha0) + (c - '0'));
  }
  static const std::array<std::pair<std::string_view, Key>, 9> named{{
      {"Space", Key::Space},
      {"Return", Key::Return},
      {"Escape", Key::Escape},
      {"Backspace", Key::Backspace},
      {"Tab", Key::Tab},
      {"LeftArrow", Key::LeftArrow},
      {"RightArrow", Key::RightArrow},
      {"UpArrow", Key::UpArrow},
      {"DownArrow", Key::DownArrow},
  }};
  // Unlike single letters, these names match by exact case: "space" gives Key::None.
  for (const auto& [n, k] : named)
    if (n == name) return k;
  return Key::None;
}

bool Input::GetMouseButtonDown(int button) { return button == 0 && State().down; }
bool Input::GetMouseButton(int button) { return button == 0 && State().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().up; }
Vec2 Input::mousePosition() { return State().position; }

bool Input::GetKeyDown(Key key) {
  const auto& keys = State().keysDown;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Input::Inject(const InputEvent& event) { State().injected.push_back(event); }

// The exchange leaves an empty queue behind, so each event is handed out once.
std::vector<InputEvent> detail::InputFrame::TakeInjected() { return std::exchange(State().injected, {}); }

void detail::InputFrame::Begin(const std::vector<InputEvent>& events) {
  InputState& s = State();
  // The held flag is left alone, so a press kept over three frames is down in the first and held
  // in all three.
  s.down = s.up = false;
  s.keysDown.clear();
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        s.down = s.held = true;
        s.position = e.position;
        break;
      case InputEvent::Type::PointerMove:
        s.position = e.position;
        break;
      case InputEvent::Type::PointerUp:
        // Leaves the down flag set: a press and release within one list give down and up both true
        // and held false, so a quick tap is still seen.
        s.up = true;
        s.held = false;
        s.position = e.position;
        break;
      case InputEvent::Type::KeyDown:
        s.keysDown.push_back(e.key);
        break;
    }
  }
}

// Also drops injected events that were not yet taken.
void detail::InputFrame::Reset() { State() = InputState{}; }

}  // namespace puff
