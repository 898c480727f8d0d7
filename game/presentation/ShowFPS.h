#pragma once
// The debug overlay: smoothed frame time and frame rate in the top-left corner, then the values
// that code has posted, each for its own number of seconds. The table of values is shared by
// every overlay and can be posted to with or without one.

#include <map>
#include <sstream>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class ShowFPS : public puff::Component {
 public:
  struct CustomValue {
    std::string value;
    float duration = 0;
    float timestamp = 0;  // scene time of the posting
  };

  // `value` in its stream text form, shown for `duration` seconds of scene time.
  template <class T>
  static void AddOrReplaceValue(const std::string& name, const T& value, float duration) {
    std::ostringstream text;
    text << value;
    Post(name, text.str(), duration);
  }

  // The overlay's text as the next pass draws it; rebuilt only when some part of it changed.
  const std::string& Text() const;
  // The font size and line height of the overlay on a screen `height` pixels high.
  static int FontSizeFor(int height) { return height * 2 / 100; }

  void Update() override;
  void OnGUI() override;

  static inline std::map<std::string, CustomValue> customValues;

 private:
  static void Post(const std::string& name, std::string value, float duration);
  static void UpdateCustomValues();
  static void AppendCustomValuesText(std::string& text);

  float deltaTime = 0;
  mutable std::string _frameText;  // what the text was made from
  mutable unsigned _textVersion = ~0u;
  mutable std::size_t _textValues = 0;
  mutable std::string _text;
  static inline unsigned _customVersion = 0;  // changes with every post and expiry
};

}  // namespace game
