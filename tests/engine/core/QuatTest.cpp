#include <gtest/gtest.h>

#include "engine/core/math/Quat.h"

namespace puff {
namespace {

// Euler takes shortcuts for zero angles and the unit axes; it must still be the product of
// turns about y, then x, then z, to the bit, or replays recorded before would drift.
TEST(QuatTest, EulerIsTheTurnsAboutYThenXThenZ) {
  const Vec3 cases[] = {{0, 0, 0},     {30, 0, 0},      {0, -45, 0},  {0, 0, 150},
                        {-95, 0, 8},   {0, 180, 15},    {18, 360, 0}, {12.5f, -70, 200},
                        {90, 90, 90},  {-0.001f, 0, 0}};
  for (Vec3 d : cases) {
    Quat expected = Quat::AngleAxis(d.y, Vec3::Up()) * Quat::AngleAxis(d.x, Vec3::Right()) *
                    Quat::AngleAxis(d.z, Vec3::Forward());
    Quat q = Quat::Euler(d);
    EXPECT_EQ(q.x, expected.x) << d.x << " " << d.y << " " << d.z;
    EXPECT_EQ(q.y, expected.y) << d.x << " " << d.y << " " << d.z;
    EXPECT_EQ(q.z, expected.z) << d.x << " " << d.y << " " << d.z;
    EXPECT_EQ(q.w, expected.w) << d.x << " " << d.y << " " << d.z;
  }
}

TEST(QuatTest, EulerTurnsVectorsAsTheConventionSays) {
  // y turns forward towards right; x turns forward down; z turns up towards left.
  Vec3 f = Quat::Euler({0, 90, 0}) * Vec3::Forward();
  EXPECT_NEAR(f.x, 1, 1e-6f);
  EXPECT_NEAR(f.z, 0, 1e-6f);
  Vec3 d = Quat::Euler({90, 0, 0}) * Vec3::Forward();
  EXPECT_NEAR(d.y, -1, 1e-6f);
  Vec3 u = Quat::Euler({0, 0, 90}) * Vec3::Up();
  EXPECT_NEAR(u.x, -1, 1e-6f);
}

}  // namespace
}  // namespace puff
