/*
 * Draws one frame in a fixed order. DrawWorld sets the camera and sun matrices, Collect uses them
 * to sort visible meshes into three batchers, and UploadInstances puts all their instances in one
 * buffer. The shadow map is drawn first because the lit passes sample it; solid meshes, blended
 * meshes, particles and debug lines follow. The passes share the matrices, the instance buffer and
 * the GL state, so their order matters. Meshes and textures are uploaded on first use and found
 * again through the slot each one carries.
 */
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "engine/core/DebugDraw.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlShaderSources.h"

namespace puff {
namespace {

// Each renderer takes the next number, starting at 1. A slot filled by an earlier renderer then
// fails the comparison in the new one, and its stale index is not used.
unsigned g_contexts = 0;

// Fog starts beyond the play area, so the track fades into the sky instead of ending.
constexpr float kFogStart = 45, kFogEnd = 160;
// The sun's shadows cover a square this far around a point ahead of the camera.
constexpr int kShadowSize = 2048;
// The box is 56 units wide and 120 deep, so one shadow texel covers 56 / 2048, about 0.027 units.
constexpr float kShadowRadius = 28, kShadowDepth = 120;

// Values are listed column by column, as OpenGL reads them. The view looks down -z: with near 0
// and far 120, z = 0 maps to -1 and z = -120 maps to 1.
Mat4 Orthographic(float halfSize, float nearZ, float farZ) {
  Mat4 o;
  o.m = {1 / halfSize,
         0,
         0,
         0,
         0,
         1 / halfSize,
         0,
         0,
         0,
         0,
         -2 / (farZ - nearZ),
         0,
         0,
         0,
         -(farZ + nearZ) / (farZ - nearZ),
         1};
  return o;
}

// Climbs to the root and multiplies back down, parent on the left, so each local transform acts
// inside its parent's space. Nothing is cached, so the cost grows with the depth of the hierarchy.
Mat4 WorldMatrix(const Transform& t) {
  Mat4 local = Mat4::TRS(t.localPosition(), t.localRotation(), t.localScale());
  return t.parent() ? WorldMatrix(*t.parent()) * local : local;
}

void SetColor(int location, Color c) {
  glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetRgb(int location, Color c, float scale = 1) {
  glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

// The context must already be current, since shaders, buffers and textures are all created here.
GlRenderer::GlRenderer() : _context(++g_contexts) {
  _lit = std::make_unique<GlShader>("lit", glsl::kLitVertex, glsl::kLitFragment);
  _particle =
      std::make_unique<GlShader>("particle", glsl::kParticleVertex, glsl::kParticleFragment);
  _line = std::make_unique<GlShader>("line", glsl::kLineVertex, glsl::kLineFragment);
  const GlShader& lit = *_lit;
  // Filled by position, so this list must keep the order of the fields in LitUniforms.
  _u = {lit.Uniform("uViewProjection"), lit.Uniform("uTexture"),     lit.Uniform("uToLight"),
        lit.Uniform("uLightColor"),     lit.Uniform("uAmbient"),     lit.Uniform("uEye"),
        lit.Uniform("uFogColor"),       lit.Uniform("uFog"),         lit.Uniform("uUnlit"),
        lit.Uniform("uShadowMatrix"),   lit.Uniform("uShadowMap"),   lit.Uniform("uShadowTexel")};
  _depth = std::make_unique<GlShader>("depth", glsl::kDepthVertex, glsl::kDepthFragment);
  _depthLightViewProjection = _depth->Uniform("uLightViewProjection");
  glGenBuffers(1, &_instanceVbo);

  glGenTextures(1, &_shadowMap);
  glBindTexture(GL_TEXTURE_2D, _shadowMap);
  // The null data pointer reserves storage without filling it; DrawShadowMap writes the depths
  // each frame that has a camera.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // The map has a single level, so the filter must be one without mipmaps or the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a shadow sampler returns the result of testing a given depth against the
  // stored one, not the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  GLint screen = 0;
  // The caller may be drawing into a framebuffer other than 0, so the current one is noted and
  // bound again below, even when the check fails.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  glGenFramebuffers(1, &_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are switched off; OpenGL 3.3 may
  // otherwise call the framebuffer incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  if (!complete) throw std::runtime_error("the driver cannot render the shadow map");
  _particleViewProjection = _particle->Uniform("uViewProjection");
  _particleColor = _particle->Uniform("uColor");
  _particleTexture = _particle->Uniform("uTexture");
  _lineViewProjection = _line->Uniform("uViewProjection");

  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // Records the layout in the bound vertex array and ties it to the buffer bound at that moment,
  // so both must be bound before each group of calls.
  auto attribute = [](GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
  };
  glGenVertexArrays(1, &_particleVao);
  glGenBuffers(1, &_particleVbo);
  glBindVertexArray(_particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  // A particle vertex is nine floats, 36 bytes: position at 0, texture coordinates at 12, colour
  // at 20. The indices 0 to 2 have to agree with the shader's inputs.
  attribute(0, 3, sizeof(ParticleVertex), offsetof(ParticleVertex, x));
  attribute(1, 2, sizeof(ParticleVertex), offsetof(ParticleVertex, u));
  attribute(2, 4, sizeof(ParticleVertex), offsetof(ParticleVertex, r));
  glGenVertexArrays(1, &_lineVao);
  glGenBuffers(1, &_lineVbo);
  glBindVertexArray(_lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, _lineVbo);
  attribute(0, 3, sizeof(LineVertex), offsetof(LineVertex, x));
  attribute(1, 4, sizeof(LineVertex), offsetof(LineVertex, r));
  glBindVertexArray(0);
}

// The same context must still be current here. Slots in meshes and textures are left as they are,
// since their number matches no later renderer.
GlRenderer::~GlRenderer() {
  for (const GlMesh& m : _meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  if (!_textures.empty())
    glDeleteTextures(static_cast<GLsizei>(_textures.size()), _textures.data());
  glDeleteTextures(1, &_white);
  glDeleteFramebuffers(1, &_shadowFbo);
  glDeleteTextures(1, &_shadowMap);
  glDeleteBuffers(1, &_instanceVbo);
  glDeleteVertexArrays(1, &_particleVao);
  glDeleteBuffers(1, &_particleVbo);
  glDeleteVertexArrays(1, &_lineVao);
  glDeleteBuffers(1, &_lineVbo);
}

// Returns the GPU copy, uploading it when the slot holds another renderer's number. The reference
// points into _meshes, so it lasts until the next upload, which may move the vector's contents.
const GlRenderer::GlMesh& GlRenderer::MeshFor(const Mesh& mesh) {
  const GpuSlot& slot = mesh.gpu();
  if (slot.context == _context) return _meshes[static_cast<std::size_t>(slot.index)];
  GlMesh m;
  m.count = static_cast<int>(mesh.indices().size());
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
               mesh.vertices().data(), GL_STATIC_DRAW);
  // The vertex array remembers the index buffer, so this binding must happen while it is bound.
  // DrawBatches relies on that and binds no index buffer itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
               mesh.indices().data(), GL_STATIC_DRAW);
  const std::size_t offsets[3] = {offsetof(MeshVertex, position), offsetof(MeshVertex, normal),
                                  offsetof(MeshVertex, uv)};
  const GLint sizes[3] = {3, 3, 2};
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsets[i]));
  }
  // The instance attributes advance once per instance; BindInstances points them per batch.
  for (GLuint i = 3; i <= 7; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
  // Taken before the push, so the size is the index the new entry is about to get.
  slot.index = static_cast<int>(_meshes.size());
  slot.context = _context;
  _meshes.push_back(m);
  return _meshes.back();
}

unsigned GlRenderer::TextureFor(const Texture* texture) {
  if (!texture) return _white;
  const GpuSlot& slot = texture->gpu();
  if (slot.context == _context) return _textures[static_cast<std::size_t>(slot.index)];
  GLuint name = 0;
  glGenTextures(1, &name);
  // An upload changes the binding of the active texture unit, so callers bind the returned texture
  // afterwards and keep unit 0 active.
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // For a picture made in code, asking for the pixels here is what runs its formula.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture->pixels().data());
  // The minifying filter below reads the smaller levels; without them the texture would be
  // incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  slot.index = static_cast<int>(_textures.size());
  slot.context = _context;
  _textures.push_back(name);
  return name;
}

// Fills this frame's lists. Both view-projection matrices must be set beforehand, because the
// culling volumes are built from them.
void GlRenderer::Collect(const World& world, Vec3 eye) {
  _opaque.Clear();
  _blended.Clear();
  _shadowCasters.Clear();
  _particleItems.clear();
  Frustum view(_viewProjection), sun(_lightViewProjection);
  // The index by type hands over only what draws, shown, in frame order.
  world.ForEachObjectOfType<MeshRenderer>([&](MeshRenderer& renderer) {
    GameObject& o = renderer.gameObject();
    if (o.isDestroyed() || !renderer.enabled()) return;
    auto* filter = o.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh()) return;
    const Material* material = renderer.drawnMaterial().get();
    const Mesh& mesh = *filter->mesh();
    // The distance is measured to the object's origin, not to the centre of its bounds, and it
    // decides the order of blended meshes.
    DrawItem item{&mesh,
                  material->mainTexture.get(),
                  material->unlit,
                  WorldMatrix(o.transform()),
                  material->color,
                  Distance(o.transform().position(), eye)};
    BoundingSphere bounds = BoundsOf(mesh, item.model);
    // Tested against the sun's box alone, because a mesh outside the view can still throw a shadow
    // into it. A mesh may land in both lists and then has two instances.
    if (!material->transparent && !material->unlit && sun.SphereVisible(bounds.centre, bounds.radius))
      _shadowCasters.Add(item);
    if (view.SphereVisible(bounds.centre, bounds.radius))
      (material->transparent ? _blended : _opaque).Add(item);
  });
  world.ForEachObjectOfType<ParticleSystemRenderer>([&](ParticleSystemRenderer& renderer) {
    GameObject& o = renderer.gameObject();
    if (o.isDestroyed() || !renderer.enabled()) return;
    auto* system = o.GetComponent<ParticleSystem>();
    // Empty systems are dropped, but particles are not tested against the view.
    if (system && system->particleCount() > 0)
      _particleItems.push_back(
          {system, renderer.drawnMaterial().get(), Distance(o.transform().position(), eye)});
  });
  // Building fixes the order of the items and the ranges of the batches, so it must come before
  // UploadInstances copies them.
  _opaque.BuildGrouped();
  _shadowCasters.BuildGrouped();
  _blended.BuildFarToNear();
  auto farFirst = [](const auto& a, const auto& b) { return a.distance > b.distance; };
  // Whole systems are sorted by their object's distance; the particles within a system keep their
  // stored order.
  std::sort(_particleItems.begin(), _particleItems.end(), farFirst);
}

void GlRenderer::UploadInstances() {
  _instances.clear();
  // This order sets where each list starts. With 3 casters and 10 solid meshes, casters begin at
  // 0, solid ones at 3 and blended ones at 13; DrawWorld works out the same offsets.
  for (const DrawBatcher* batcher : {&_shadowCasters, &_opaque, &_blended})
    for (const DrawItem& item : batcher->items())
      _instances.push_back({item.model.m, {item.color.r, item.color.g, item.color.b, item.color.a}});
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  // New storage each frame lets the driver keep the old data for draws still in progress instead
  // of waiting for them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
               _instances.data(), GL_STREAM_DRAW);
}

// Moves the instance attributes of the bound vertex array to a batch's first instance, as OpenGL
// 3.3 has no draw call with a base instance. An instance is 80 bytes, so for instance 3 the base
// is 240, the model's columns start at 240, 256, 272 and 288, and the colour at 304.
void GlRenderer::BindInstances(int firstInstance) const {
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  std::size_t base = static_cast<std::size_t>(firstInstance) * sizeof(Instance);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offsetof(Instance, model) +
                                                        column * 4 * sizeof(float)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(base + offsetof(Instance, color)));
}

void GlRenderer::DrawBatches(const DrawBatcher& batcher, int firstInstance, bool depthOnly) {
  for (const DrawBatch& batch : batcher.batches()) {
    const GlMesh& mesh = MeshFor(*batch.mesh);
    // These settings belong to the lit shader. The depth pass runs another program, where the same
    // uniform location would mean something else.
    if (!depthOnly) {
      glUniform1f(_u.unlit, batch.unlit ? 1.0f : 0.0f);
      glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
    }
    glBindVertexArray(mesh.vao);
    // Writes into the bound vertex array, so it must follow the bind. batch.first counts within
    // its own list, and firstInstance is where that list starts in the shared buffer.
    BindInstances(firstInstance + batch.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr, batch.count);
    ++_drawCalls;
  }
}

void GlRenderer::DrawWorld(const World& world) {
  glViewport(0, 0, Screen::width(), Screen::height());
  Camera* camera = Camera::main();
  Color sky = camera ? camera->backgroundColor() : Color{0.55f, 0.78f, 0.95f, 1};
  glClearColor(sky.r, sky.g, sky.b, 1);
  // Clearing depth obeys the depth mask, so writing must be on first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  _drawCalls = 0;
  // Without a camera the frame is just the fallback sky colour, with a draw count of 0.
  if (!camera) return;

  Vec3 eye = camera->transform().position();
  Quat view = camera->transform().rotation();
  _viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
  Light* light = Light::main();
  // Points from the surface to the sun, the reverse of the light's direction. Without a light a
  // fixed slanting direction is used, with the colours of a default Light.
  Vec3 toLight = light ? -light->direction() : Vec3{0.35f, 0.85f, -0.4f}.Normalized();
  Color lightColor = light ? light->color() : Light().color();
  float intensity = light ? light->intensity() : 1;
  Color ambient = light ? light->ambientColor() : Light().ambientColor();
  // The focus lies 28 * 0.8 = 22.4 units ahead of the eye. That is less than the radius of 28, so
  // the square reaches far ahead and still covers the eye itself.
  _lightViewProjection =
      ShadowViewProjection(eye + view * Vec3::Forward() * (kShadowRadius * 0.8f), -toLight);
  Collect(world, eye);
  UploadInstances();

  // The state is set afresh each frame, before the shadow pass, which depends on the depth test
  // too.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  DrawShadowMap();
  _lit->Use();
  glUniformMatrix4fv(_u.viewProjection, 1, GL_FALSE, _viewProjection.m.data());
  glUniform3f(_u.toLight, toLight.x, toLight.y, toLight.z);
  SetRgb(_u.lightColor, lightColor, intensity);
  SetRgb(_u.ambient, ambient);
  glUniform3f(_u.eye, eye.x, eye.y, eye.z);
  // Fog takes the background colour, so distant meshes fade into the cleared sky.
  SetRgb(_u.fogColor, sky);
  glUniform2f(_u.fog, kFogStart, kFogEnd);
  glUniform1i(_u.texture, 0);
  glUniform1i(_u.shadowMap, 1);
  glUniform2f(_u.shadowTexel, 1.0f / kShadowSize, 1.0f / kShadowSize);
  glUniformMatrix4fv(_u.shadowMatrix, 1, GL_FALSE, _shadowMatrix.m.data());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, _shadowMap);
  // Back to unit 0, because the passes below bind their textures on the active unit; staying on
  // unit 1 would replace the shadow map.
  glActiveTexture(GL_TEXTURE0);
  int opaqueFirst = static_cast<int>(_shadowCasters.items().size());
  DrawBatches(_opaque, opaqueFirst, false);

  glEnable(GL_BLEND);
  // Alpha is blended with its own factors so the picture stays opaque: a half-clear surface over
  // alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still hidden by solid ones, but write no depth, so they cannot cut out
  // others drawn after them.
  glDepthMask(GL_FALSE);
  DrawBatches(_blended, opaqueFirst + static_cast<int>(_opaque.items().size()), false);
  DrawParticles(view * Vec3::Right(), view * Vec3::Up());
  glDepthMask(GL_TRUE);
  // Drawn with blending still on, so a line's alpha counts, and with the depth test, so solid
  // meshes hide lines behind them.
  DrawDebugLines();
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

Mat4 GlRenderer::ShadowViewProjection(Vec3 focus, Vec3 lightDirection) const {
  Quat rotation = Quat::LookRotation(lightDirection);
  // Whole texels of movement only, so shadow edges do not crawl as the camera glides.
  Vec3 right = rotation * Vec3::Right(), up = rotation * Vec3::Up();
  float texel = 2 * kShadowRadius / kShadowSize;
  float x = Dot(focus, right), y = Dot(focus, up);
  // Rounds the focus to the texel grid along the map's two axes. At x = 1, x / texel is about
  // 36.57, which rounds to 37, so the focus moves by about 0.012 to 1.012.
  focus += right * (std::round(x / texel) * texel - x) + up * (std::round(y / texel) * texel - y);
  // Steps back 60 units against the light, which puts the focus in the middle of the depth range
  // of 0 to 120.
  Mat4 view = Mat4::View(focus - lightDirection * (kShadowDepth * 0.5f), rotation);
  return Orthographic(kShadowRadius, 0, kShadowDepth) * view;
}

void GlRenderer::DrawShadowMap() {
  Mat4 toTexture;
  // Maps clip space from -1..1 to 0..1 for texture lookup and depth comparison: half the value
  // plus 0.5, so -1 gives 0 and 1 gives 1.
  toTexture.m = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
  _shadowMatrix = toTexture * _lightViewProjection;

  GLint screen = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the sun, more on steep slopes, so lit surfaces do
  // not shadow themselves.
  glPolygonOffset(2, 4);
  _depth->Use();
  glUniformMatrix4fv(_depthLightViewProjection, 1, GL_FALSE, _lightViewProjection.m.data());
  // Casters come first in the shared buffer, hence the offset 0.
  DrawBatches(_shadowCasters, 0, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  // The viewport was shrunk or stretched to the map's size, so the lit passes need the screen's
  // size back.
  glViewport(0, 0, Screen::width(), Screen::height());
}

void GlRenderer::DrawParticles(Vec3 right, Vec3 up) {
  if (_particleItems.empty()) return;
  _particle->Use();
  glUniformMatrix4fv(_particleViewProjection, 1, GL_FALSE, _viewProjection.m.data());
  glUniform1i(_particleTexture, 0);
  glBindVertexArray(_particleVao);
  // Bound once for all systems: each upload below goes into this buffer, and the layout recorded
  // in the constructor keeps pointing at it.
  glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  for (const ParticleItem& item : _particleItems) {
    _particleVertices.clear();
    for (const Particle& p : item.system->particles()) {
      float half = item.system->SizeOf(p) * 0.5f;
      Color c = item.system->ColorOf(p);
      Vec3 r = right * half, u = up * half;
      Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                         p.position - r + u};
      const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      // Two triangles share the diagonal from corner 0 to corner 2, so each particle takes six
      // vertices; 100 particles make 600.
      for (int k : {0, 1, 2, 0, 2, 3})
        _particleVertices.push_back(
            {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1], c.r, c.g, c.b, c.a});
    }
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_particleVertices.size() * sizeof(ParticleVertex)),
                 _particleVertices.data(), GL_STREAM_DRAW);
    SetColor(_particleColor, item.material->color);
    glBindTexture(GL_TEXTURE_2D, TextureFor(item.material->mainTexture.get()));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_particleVertices.size()));
    ++_drawCalls;
  }
}

// Turns each line into two coloured vertices and draws them all in one call. The list is only read
// here, not emptied.
void GlRenderer::DrawDebugLines() {
  const auto& lines = DebugDraw::Lines();
  if (lines.empty()) return;
  _lineVertices.clear();
  for (const DebugLine& l : lines) {
    const Color& c = l.color;
    _lineVertices.push_back({l.from.x, l.from.y, l.from.z, c.r, c.g, c.b, c.a});
    _lineVertices.push_back({l.to.x, l.to.y, l.to.z, c.r, c.g, c.b, c.a});
  }
  _line->Use();
  glUniformMatrix4fv(_lineViewProjection, 1, GL_FALSE, _viewProjection.m.data());
  glBindVertexArray(_lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, _lineVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_lineVertices.size() * sizeof(LineVertex)),
               _lineVertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(_lineVertices.size()));
  ++_drawCalls;
}

// Reads whatever framebuffer is bound, so it must be called while the finished frame is still
// there. The read waits for the drawing to complete.
Image GlRenderer::ReadPixels() const {
  Image image;
  image.width = Screen::width();
  image.height = Screen::height();
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  // OpenGL's rows start at the bottom.
  std::size_t row = static_cast<std::size_t>(image.width) * 4;
  // Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 and rows 1 and
  // 3 trade places, and row 2 stays.
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(
        image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
        image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
        image.rgba.begin() + static_cast<std::ptrdiff_t>((image.height - 1 - y) * row));
  // Makes the picture fully opaque, whatever alpha the drawing left in the framebuffer.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace puff
