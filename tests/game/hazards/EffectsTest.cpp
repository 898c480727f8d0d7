/*
 * Runs the ragdoll and the hit effect in small scenes written as JSON. Each test loads its scene,
 * steps one frame, triggers the effect and then advances game time to see the object gone. The
 * ragdoll is also checked shortly before its time is up.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/hazards/Ragdoll.h"
#include "game/hazards/VFX.h"
#include "support/FinishScene.h"

namespace game::test {
namespace {

TEST(RagdollTest, EveryBodyGetsTheSameImpulseAndTheRagdollGoesAfterThreeSeconds) {
  LevelFixture fx;
  fx.Load("Ragdoll", CameraObject() + R"(,
    {"name": "Ragdoll", "position": [0, 20, 0],
     "components": [{"type": "Ragdoll"}, {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}],
     "children": [{"name": "Arm", "position": [3, 0, 0],
                   "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}]}]})");
  fx.Frames(1);
  fx.Get<Ragdoll>("Ragdoll").RagdollFly({0, 0, 1});
  fx.Frames(1);
  puff::Vec3 body = fx.Get<puff::Rigidbody>("Ragdoll").velocity();
  puff::Vec3 arm = fx.Get<puff::Rigidbody>("Arm").velocity();
  // Neither body sets a mass, so the same impulse has to give both the same speed.
  EXPECT_NEAR(body.z, arm.z, 1e-3);
  EXPECT_GE(body.z, 10 - 0.01f);
  EXPECT_LE(body.z, 25 + 0.01f);
  // One frame has passed since the launch, so 2.9 s stays just under the three seconds and 0.2 s
  // more goes past them.
  fx.Seconds(2.9f);
  EXPECT_TRUE(fx.Exists("Ragdoll"));
  fx.Seconds(0.2f);
  EXPECT_FALSE(fx.Exists("Ragdoll"));
}

TEST(VFXTest, TheChainMakesColoursPlaysAndRemovesOneEffect) {
  LevelFixture fx;
  fx.Load("Effects", CameraObject());
  fx.Frames(1);
  puff::Color red{1, 0, 0, 1};
  VFX vfx(fx.env.engine->assets().Load<puff::Template>("HitEffect"));
  // SummonEffect comes first because the setters colour the copy it made.
  vfx.SummonEffect({1, 2, 3}).SetSartColor(red).SetMaterialColor(red).PlayAndDestroy();
  puff::GameObject* effect = fx.world().Find("HitEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), (puff::Vec3{1, 2, 3}));
  auto* particles = effect->GetComponent<puff::ParticleSystem>();
  EXPECT_EQ(particles->main().startColor, red);
  EXPECT_EQ(effect->GetComponent<puff::Renderer>()->material()->color, red);
  EXPECT_TRUE(particles->isPlaying());
  // The extra 0.05 s carries the clock past the duration, when the effect is removed.
  fx.Seconds(particles->main().duration + 0.05f);
  EXPECT_FALSE(fx.Exists("HitEffect"));
}

}  // namespace
}  // namespace game::test
