/*
 * Builds model, view and projection transforms that act on column vectors, so in a product a * b
 * the right-hand factor b applies first. A default matrix is the identity, and the static builders
 * overwrite all sixteen elements.
 */
#pragma once
// Column-major 4x4 matrix, as OpenGL expects it.

#include <array>

#include "engine/core/math/Quat.h"

namespace puff {

struct Mat4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  // Storage runs down the columns: the x translation, row 0 and column 3, is m[12].
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  float operator()(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += (*this)(rr, k) * o(k, c);
        r(rr, c) = s;
      }
    return r;
  }

  struct Vec4 {
    float x, y, z, w;
  };
  Vec4 Transform(Vec3 p, float w = 1) const {
    const Mat4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3) * w,
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3) * w,
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3) * w,
            a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3) * w};
  }

  // The columns are the scaled and then rotated axes, so a point is scaled first, then rotated,
  // then moved by t.
  static Mat4 TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    Vec3 cx = q * Vec3{s.x, 0, 0}, cy = q * Vec3{0, s.y, 0}, cz = q * Vec3{0, 0, s.z};
    r.m = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    return r;
  }

  // The world is left-handed (x right, y up, z forward); OpenGL's eye space looks down -z.
  static Mat4 View(Vec3 eye, Quat rotation) {
    Vec3 r = rotation * Vec3::Right(), u = rotation * Vec3::Up(), f = rotation * Vec3::Forward();
    Mat4 v;
    // Inverts a rigid camera pose: the axes lie in rows and the last column takes the eye to the
    // origin. Negating f gives a point ahead of the camera a negative z.
    v.m = {r.x, u.x, -f.x, 0, r.y, u.y, -f.y, 0, r.z, u.z, -f.z, 0,
           -Dot(r, eye), -Dot(u, eye), Dot(f, eye), 1};
    return v;
  }

  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    float f = 1.0f / std::tan(fovYDegrees * Quat::kDegToRad * 0.5f);
    Mat4 p;
    // The -1 makes w equal to -z, so after division by w an eye z of -nearZ lands at -1 and -farZ
    // at 1.
    p.m = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (farZ + nearZ) / (nearZ - farZ), -1, 0, 0,
           2 * farZ * nearZ / (nearZ - farZ), 0};
    return p;
  }
};

}  // namespace puff
