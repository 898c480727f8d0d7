#pragma once
// Draws the loaded scenes with OpenGL through the main camera: the sun's shadow map of the
// solid meshes, lit meshes, then blended meshes back to front, then particles as
// camera-facing quads, then debug lines. Meshes are drawn instanced, one call per mesh,
// texture and lighting (DrawBatcher), after dropping what lies outside the view (or, for the
// shadow map, outside the sun's box).
// Needs a current OpenGL 3.3 core (or ES 3.0) context for its whole life. GPU copies of
// meshes and textures are made on first use and kept until the renderer goes.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/WorldDrawing.h"
#include "engine/core/math/Mat4.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Png.h"

namespace puff {

class World;
class Mesh;
class Texture;
struct Material;
class ParticleSystem;
class GlShader;

class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Clears to the camera's background and draws the world into a viewport of Screen's size.
  void DrawWorld(const World& world);
  // The finished picture of the bound framebuffer, first row on top.
  Image ReadPixels() const;
  // The GL texture of `texture`, uploaded on first use; a white one for null.
  unsigned TextureFor(const Texture* texture);
  // OpenGL draw calls made by the last DrawWorld.
  int drawCalls() const { return _drawCalls; }

 private:
  struct GlMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
  };
  struct Instance {
    std::array<float, 16> model;
    float color[4];
  };
  struct ParticleItem {
    const ParticleSystem* system;
    const Material* material;
    float distance;
  };
  struct ParticleVertex {
    float x, y, z, u, v, r, g, b, a;
  };
  struct LineVertex {
    float x, y, z, r, g, b, a;
  };

  void Collect(const World& world, Vec3 eye);
  // Where the sun's shadow map covers the area in front of the camera.
  Mat4 ShadowViewProjection(Vec3 focus, Vec3 lightDirection) const;
  // Renders the depth of the lit solid meshes in the sun's box.
  void DrawShadowMap();
  // Uploads the frame's instances of all three batchers in one buffer.
  void UploadInstances();
  void DrawBatches(const DrawBatcher& batcher, int firstInstance, bool depthOnly);
  void BindInstances(int firstInstance) const;
  void DrawParticles(Vec3 right, Vec3 up);
  void DrawDebugLines();
  const GlMesh& MeshFor(const Mesh& mesh);

  unsigned _context;
  std::unique_ptr<GlShader> _lit, _depth, _particle, _line;
  struct LitUniforms {
    int viewProjection, texture, toLight, lightColor, ambient, eye, fogColor, fog, unlit,
        shadowMatrix, shadowMap, shadowTexel;
  } _u{};
  int _depthLightViewProjection = -1;
  unsigned _shadowFbo = 0, _shadowMap = 0;
  Mat4 _shadowMatrix, _lightViewProjection;
  int _particleViewProjection = -1, _particleColor = -1, _particleTexture = -1;
  int _lineViewProjection = -1;
  std::vector<GlMesh> _meshes;
  std::vector<unsigned> _textures;
  unsigned _white = 0;
  unsigned _instanceVbo = 0;
  unsigned _particleVao = 0, _particleVbo = 0, _lineVao = 0, _lineVbo = 0;
  Mat4 _viewProjection;
  DrawBatcher _opaque, _blended, _shadowCasters;
  std::vector<Instance> _instances;
  int _drawCalls = 0;
  std::vector<ParticleItem> _particleItems;
  std::vector<ParticleVertex> _particleVertices;
  std::vector<LineVertex> _lineVertices;
  WorldDrawing::Drawer _drawer;
};

}  // namespace puff
