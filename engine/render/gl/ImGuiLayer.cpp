/*
 * Sets up an ImGui context with two fonts and the OpenGL back-end, then brackets each frame:
 * NewFrame opens it, callers fill the draw lists, and Render closes it and submits the result.
 * Set-up runs context, fonts, back-end, and the destructor undoes it in reverse, because the
 * back-end keeps its state in the context.
 */
#include "engine/render/gl/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace puff {
namespace {

ImFont* LoadFont(const char* path) {
  // Tested first because ImGui's own loader asserts on a file it cannot open, which in a build
  // with assertions would come before the null check below.
  if (!std::filesystem::exists(path))
    throw std::runtime_error(std::string("font file ") + path +
                             " is missing; install the fonts-dejavu-core package");
  ImFontConfig config;
  config.OversampleH = 2;
  ImFont* font = ImGui::GetIO().Fonts->AddFontFromFileTTF(
      path, ImGuiLayer::kBakedFontSize, &config, ImGui::GetIO().Fonts->GetGlyphRangesDefault());
  if (!font) throw std::runtime_error(std::string("font file ") + path + " cannot be read");
  return font;
}

#ifdef PUFF_GLES
constexpr const char* kGlslVersion = "#version 300 es";
#else
constexpr const char* kGlslVersion = "#version 330 core";
#endif

}  // namespace

ImGuiLayer::ImGuiLayer() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // A null name stops ImGui from writing its settings file to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  try {
    _regular = LoadFont(kRegularFontPath);
    _bold = LoadFont(kBoldFontPath);
  } catch (...) {
    // The destructor does not run after a throw here, so the context is destroyed by hand. The
    // back-end has not started yet and needs no shutdown.
    ImGui::DestroyContext();
    throw;
  }
  io.FontDefault = _regular;
  ImGui_ImplOpenGL3_Init(kGlslVersion);
}

ImGuiLayer::~ImGuiLayer() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::NewFrame(int width, int height, float deltaTime) {
  ImGui_ImplOpenGL3_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // The interface works in drawable pixels, like Screen.
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui asserts that time moves forward between frames, so a zero or negative step counts as a
  // sixtieth of a second.
  io.DeltaTime = deltaTime > 0 ? deltaTime : 1.0f / 60.0f;
  ImGui::NewFrame();
}

ImDrawList& ImGuiLayer::background() const { return *ImGui::GetBackgroundDrawList(); }

ImDrawList& ImGuiLayer::foreground() const { return *ImGui::GetForegroundDrawList(); }

void ImGuiLayer::Render() {
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  _drawCalls = 0;
  for (int i = 0; i < data->CmdListsCount; ++i) _drawCalls += data->CmdLists[i]->CmdBuffer.Size;
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace puff
