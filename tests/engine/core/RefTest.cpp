/*
 * Handles to a game object and its components are followed through a destroy call: they stay
 * usable until the frame ends, then test false. Destroying a single component empties only its own
 * handle.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "support/TestEngine.h"

namespace puff {
namespace {

class Marker : public Component {};

TEST(RefTest, HandlesTestFalseOnceTheirTargetIsGoneAndDieWhenDereferenced) {
  test::TestEngine env;
  auto& o = env.world().CreateObject("o");
  Ref<GameObject> object(&o);
  Ref<Marker> marker(&o.AddComponent<Marker>());
  // A handle converts to its base type implicitly; the way back needs RefCast.
  Ref<Component> base = marker;
  EXPECT_TRUE(object && marker && base);
  EXPECT_EQ(RefCast<Marker>(base).Get(), marker.Get());

  env.world().Destroy(o);
  EXPECT_TRUE(marker);  // readable until the end of the frame
  env.Frames(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(marker);
  EXPECT_EQ(marker.TryGet(), nullptr);
  EXPECT_TRUE(marker == nullptr);
  // The dereference runs in a child process, which must die with this word in its error output.
  EXPECT_DEATH(marker->gameObject(), "destroyed");
}

TEST(RefTest, DestroyingOneComponentLeavesItsObject) {
  test::TestEngine env;
  auto& o = env.world().CreateObject("o");
  Ref<Marker> marker(&o.AddComponent<Marker>());
  env.world().Destroy(*marker);
  EXPECT_EQ(o.GetComponent<Marker>(), nullptr);  // gone from lookups at once
  env.Frames(1);
  EXPECT_FALSE(marker);
  EXPECT_TRUE(o.components().empty());
}

}  // namespace
}  // namespace puff
