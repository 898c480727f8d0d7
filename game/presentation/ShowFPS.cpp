#include "game/presentation/ShowFPS.h"

#include <cstdio>

#include "engine/core/ProjectSettings.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"

namespace game {

void ShowFPS::Post(const std::string& name, std::string value, float duration) {
  customValues.erase(name);
  customValues.emplace(name,
                       CustomValue{std::move(value), duration, puff::Time::timeSinceLevelLoad()});
  ++_customVersion;
}

// A tenth of the way to each new frame time: steady enough to read.
void ShowFPS::Update() {
  deltaTime += (puff::Time::unscaledDeltaTime() - deltaTime) * 0.1f;
}

const std::string& ShowFPS::Text() const {
  char frame[64];
  std::snprintf(frame, sizeof frame, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
  if (_textVersion == _customVersion && _textValues == customValues.size() && _frameText == frame)
    return _text;
  _frameText = frame;
  _textVersion = _customVersion;
  _textValues = customValues.size();
  _text = frame;
  _text += '\n';
  AppendCustomValuesText(_text);
  return _text;
}

// Values expire after drawing, so a value is shown in the pass at the end of its lifetime.
// The overlay is a developer's: players never see it.
void ShowFPS::OnGUI() {
  if (!puff::ProjectSettings::Get().debug) {
    UpdateCustomValues();
    return;
  }
  int width = puff::Screen::width();
  int size = FontSizeFor(puff::Screen::height());
  puff::GUIStyle style;
  style.alignment = puff::TextAnchor::UpperLeft;
  style.fontSize = size;
  style.textColor = {0, 0, 0.5f, 1};
  puff::GUI::Label({0, 0, static_cast<float>(width), static_cast<float>(size)}, Text(), style);
  UpdateCustomValues();
}

void ShowFPS::UpdateCustomValues() {
  float now = puff::Time::timeSinceLevelLoad();
  for (auto it = customValues.begin(); it != customValues.end();) {
    if (now > it->second.timestamp + it->second.duration) {
      it = customValues.erase(it);
      ++_customVersion;
    } else {
      ++it;
    }
  }
}

void ShowFPS::AppendCustomValuesText(std::string& text) {
  bool first = true;
  for (const auto& [name, entry] : customValues) {
    if (!first) text += '\n';
    first = false;
    text += name;
    text += ": ";
    text += entry.value;
  }
}

PUFF_REGISTER_COMPONENT(ShowFPS)

}  // namespace game
