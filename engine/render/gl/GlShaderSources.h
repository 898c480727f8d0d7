/*
 * Holds the GLSL stage pairs for lit instanced meshes, depth-only drawing, textured particles and
 * coloured lines. Each vertex stage fixes its attribute locations, so the vertex arrays bound for
 * a draw have to follow the numbers given here. Within a pair, the outputs of the vertex stage
 * must match the inputs of the fragment stage in name and type, or the program does not link.
 */
#pragma once
// The renderer's shader sources, without their #version line (GlShader adds it).

#include <string_view>

namespace puff::glsl {

// A mat4 attribute takes four locations in a row, so aModel fills 3 to 6 and aColor starts at 7.
// Normals use the inverse transpose of the model's 3x3 part, which keeps them perpendicular to the
// surface under uneven scale: a scale of (2, 1, 1) halves a normal's x instead of doubling it. The
// matrix must therefore be invertible. The result is not of unit length; the fragment stage
// normalises it.
inline constexpr std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: the object's matrix and its material's colour.
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vShadow = uShadowMatrix * world;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as fully lit. Sunlight compares against the 0 to 1 range, so
// uShadowMatrix has to include the step from clip space to texture space. The normal is turned
// towards the eye, so both sides of a face are lit. In full shadow with facing 0.2, diffuse is
// (0.15 + 0.25) * 0.35 = 0.14. uUnlit at 1 bypasses the lighting but not the fog, which covers at
// most 65 percent; uFog holds its start and end distances, which must differ.
inline constexpr std::string_view kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
in vec4 vColor;
uniform sampler2D uTexture;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform float uUnlit;
layout(location = 0) out vec4 oColor;
// How much of the sun reaches this point: four filtered taps soften the shadow's edge.
float Sunlight() {
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float sum = 0.0;
  sum += texture(uShadowMap, p + vec3(-0.5, -0.5, 0.0) * vec3(uShadowTexel, 0.0));
  sum += texture(uShadowMap, p + vec3(0.5, -0.5, 0.0) * vec3(uShadowTexel, 0.0));
  sum += texture(uShadowMap, p + vec3(-0.5, 0.5, 0.0) * vec3(uShadowTexel, 0.0));
  sum += texture(uShadowMap, p + vec3(0.5, 0.5, 0.0) * vec3(uShadowTexel, 0.0));
  return sum * 0.25;
}
void main() {
  // Texture rows are stored top first; v runs upwards.
  vec4 base = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  vec3 toEye = uEye - vWorld;
  vec3 n = normalize(vNormal);
  if (dot(n, toEye) < 0.0) n = -n;
  // Wrapped diffuse and a sky-to-ground ambient keep the shaded sides soft and readable.
  float facing = dot(n, uToLight);
  // Shadows only take the sun away where it would light; they stay soft, never black.
  float sun = facing > 0.0 ? mix(0.35, 1.0, Sunlight()) : 1.0;
  float diffuse = clamp(facing * 0.75 + 0.25, 0.0, 1.0) * sun;
  vec3 ambient = uAmbient * mix(0.72, 1.0, n.y * 0.5 + 0.5);
  vec3 lit = base.rgb * (ambient + uLightColor * diffuse * 0.45);
  vec3 rgb = mix(lit, base.rgb, uUnlit);
  float fog = clamp((length(toEye) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) * 0.65;
  oColor = vec4(mix(rgb, uFogColor, fog), base.a);
}
)";

// Position and model matrix sit at the same locations as in kLitVertex, so vertex arrays laid out
// for the lit pass fit this one too.
inline constexpr std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
  gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// The rasteriser supplies the depth value, so this stage has no output to write.
inline constexpr std::string_view kDepthFragment = R"(
void main() {
}
)";

// There is no model matrix: positions must already be in world space.
inline constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The three factors multiply, so a white uColor leaves the vertex colour and texture as they are.
// v is flipped for the same reason as in kLitFragment.
inline constexpr std::string_view kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() {
  oColor = uColor * vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
}
)";

// Location 1 is the colour here but the texture coordinate in kParticleVertex, so the two need
// different vertex layouts.
inline constexpr std::string_view kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
  oColor = vColor;
}
)";

}  // namespace puff::glsl
