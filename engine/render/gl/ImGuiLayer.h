#pragma once
// The Dear ImGui context of a window: fonts from the system's DejaVu set, drawn through the
// OpenGL 3 back-end. The platform feeds it events and display size; the interface fills it.

struct ImFont;

namespace puff {

class ImGuiLayer {
 public:
  // Needs a current GL context. Throws std::runtime_error when a font file is missing.
  ImGuiLayer();
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  ImFont* regularFont() const { return _regular; }
  ImFont* boldFont() const { return _bold; }

  // Starts a frame of `width` x `height` pixels; call after the platform's own NewFrame.
  void NewFrame(int width, int height, float deltaTime);
  // Draws everything the frame collected over what is on screen.
  void Render();

  static constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFontPath =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Baked once at this size; labels of other sizes scale it.
  static constexpr float kBakedFontSize = 48;

 private:
  ImFont* _regular = nullptr;
  ImFont* _bold = nullptr;
};

}  // namespace puff
