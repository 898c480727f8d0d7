#pragma once
// The Dear ImGui context of a window: fonts from the system's DejaVu set, drawn through the
// OpenGL 3 back-end. The interface only draws into it, so it takes no input events: the
// platform gives it the display size, and the interface fills its draw lists.

struct ImDrawList;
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

  // Starts a frame of `width` x `height` pixels.
  void NewFrame(int width, int height, float deltaTime);
  // The frame's lists drawn under and over everything else; valid between NewFrame and Render.
  ImDrawList& background() const;
  ImDrawList& foreground() const;
  // Draws everything the frame collected over what is on screen.
  void Render();
  // Draw commands the last Render handed to OpenGL.
  int drawCalls() const { return _drawCalls; }

  static constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFontPath =
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Baked once at this size; labels of other sizes scale it.
  static constexpr float kBakedFontSize = 48;

 private:
  ImFont* _regular = nullptr;
  ImFont* _bold = nullptr;
  int _drawCalls = 0;
};

}  // namespace puff
