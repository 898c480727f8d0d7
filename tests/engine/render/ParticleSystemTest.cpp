/*
 * Checks how many particles are alive, and whether the system still counts as playing, as
 * emission, lifetimes, looping and stopping interact. Each test loads a one-object scene from
 * JSON. The first two then step the system by hand with Simulate, so counts are exact; the last
 * two run engine frames and allow one particle of slack.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "support/TestEngine.h"

namespace puff {
namespace {

// The text is spliced in after a comma and only the component and what encloses it are closed
// here, so `fields` must be non-empty, balance its own braces and end without a comma.
ParticleSystem& MakeSystem(test::TestEngine& env, const std::string& fields) {
  env.WriteAsset("scenes/P.json", R"({"objects": [{"name": "Fx", "position": [0, 2, 0],
      "components": [{"type": "ParticleSystem", )" +
                                      fields + "}]}]}");
  env.world().LoadSceneNow("P");
  return *env.world().Find("Fx")->GetComponent<ParticleSystem>();
}

TEST(ParticleSystemTest, BurstsAndRateEmitOverTheCycle) {
  test::TestEngine env;
  auto& ps =
      MakeSystem(env, R"("main": {"duration": 1, "playOnAwake": false, "startLifetime": [10, 10]},
      "emission": {"rateOverTime": 20, "bursts": [{"time": 0, "count": 30}, {"time": 0.5, "count": 5}]})");
  EXPECT_FALSE(ps.isPlaying());
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particleCount(), 0) << "not played";
  ps.Play();
  struct Step {
    float dt;
    int count;
  };
  // A burst belongs to the step that starts at its time: the step ending at 0.5 still shows 30 +
  // 20 * 0.5 = 40, and the 5 come in the next. The last step runs to 1.25 but emits only up to 1,
  // hence 20 from the rate and not 25.
  for (Step s :
       {Step{0.25f, 30 + 5}, Step{0.25f, 30 + 10}, Step{0.25f, 35 + 15}, Step{0.5f, 35 + 20}}) {
    ps.Simulate(s.dt);
    EXPECT_EQ(ps.particleCount(), s.count) << "at " << ps.time();
  }
  EXPECT_FALSE(ps.isEmitting()) << "one cycle only";
  EXPECT_TRUE(ps.isPlaying()) << "while particles live";
  ps.Simulate(10);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST(ParticleSystemTest, LoopingRefiresBurstsAndStopLetsParticlesLiveOut) {
  test::TestEngine env;
  auto& ps = MakeSystem(env, R"("main": {"duration": 0.5, "loop": true, "startLifetime": [1, 1],
      "maxParticles": 25, "startColor": [1, 0, 0, 1]}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 10}]})");
  EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
  ps.Simulate(0.6f);  // bursts at 0 and 0.5
  EXPECT_EQ(ps.particleCount(), 20);
  // The dead make room before the burst at 1.0 is counted against the cap; the other way round, 30
  // would be cut to 25 and leave 15.
  ps.Simulate(0.5f);  // the first ten die, one burst comes, capped at 25
  EXPECT_EQ(ps.particleCount(), 20);
  ps.Stop();
  // Unlike a cycle that runs out, Stop ends playing at once, though 20 particles still live.
  EXPECT_FALSE(ps.isPlaying());
  ps.Simulate(0.45f);
  EXPECT_EQ(ps.particleCount(), 10) << "no new bursts, the older ten die";
  EXPECT_EQ(ps.particles().front().color, (Color{1, 0, 0, 1}));
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystemTest, RunsOnGameTimeFromItsObject) {
  test::TestEngine env;
  auto& ps =
      MakeSystem(env, R"("main": {"duration": 1, "startLifetime": [1, 1], "startSpeed": [0, 0],
      "gravityModifier": 1}, "emission": {"rateOverTime": 60, "bursts": []}, "shape": {"radius": 0})");
  // With no speed and no radius, gravity alone moves the particles, and none reaches its
  // one-second lifetime in these frames.
  env.Frames(30);
  EXPECT_NEAR(ps.particleCount(), 30, 1);
  const Particle& first = ps.particles().front();
  EXPECT_LT(first.position.y, 2.0f) << "falls from where it was born";
  EXPECT_NEAR(first.position.x, 0, 1e-5);
  float fadedAlpha = ps.ColorOf(first).a;
  EXPECT_LT(fadedAlpha, 1.0f);
  Time::SetTimeScale(0);
  int count = ps.particleCount();
  env.Frames(30);
  EXPECT_EQ(ps.particleCount(), count) << "paused games freeze effects";
}

// A system that waits to be played costs no Update, so it must run again from its Play, and
// after a Stop until its last particle has died.
TEST(ParticleSystemTest, AWaitingSystemRunsFromEachPlayUntilItsParticlesHaveDied) {
  test::TestEngine env;
  auto& ps = MakeSystem(env, R"("main": {"duration": 0.5, "playOnAwake": false,
      "startLifetime": [0.25, 0.25]}, "emission": {"rateOverTime": 60, "bursts": []})");
  env.Frames(10);
  EXPECT_EQ(ps.particleCount(), 0);
  for (bool stopped : {false, true}) {
    ps.Play();
    env.Frames(6);
    EXPECT_NEAR(ps.particleCount(), 6, 1);
    if (stopped) ps.Stop();
    // Long enough for both passes: unstopped, the last particle dies by about 0.5 + 0.25 = 0.75
    // seconds.
    env.Frames(60);
    EXPECT_EQ(ps.particleCount(), 0) << (stopped ? "stopped" : "played out");
    EXPECT_FALSE(ps.isPlaying());
  }
}

}  // namespace
}  // namespace puff
