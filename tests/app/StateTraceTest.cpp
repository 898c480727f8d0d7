// The trace line: what it names, in which order and how, since replays recorded by earlier
// builds carry its hash and must still verify.

#include <gtest/gtest.h>

#include <string>

#include "app/StateTrace.h"
#include "engine/core/StateHash.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/Character.h"
#include "game/stage/Gate.h"
#include "support/TestEngine.h"

namespace {

using puff::GameObject;
using puff::Quat;
using puff::Rigidbody;
using puff::Vec3;

// A world with a bit of everything the line names, skips or orders, made before the first frame.
class StateTraceTest : public ::testing::Test {
 protected:
  GameObject& Make(const std::string& name, Vec3 position = {}) {
    GameObject& o = env.world().CreateObject(name);
    o.transform().SetPosition(position);
    return o;
  }
  GameObject& MakeBody(const std::string& name, Vec3 position = {}) {
    GameObject& o = Make(name, position);
    o.AddComponent<Rigidbody>();
    return o;
  }
  // "body:KEY=HASH" with the hash of the object's pose and velocity by their bits.
  static std::string Body(const std::string& key, GameObject& o) {
    puff::StateHash pose;
    pose.Add(o.transform().position())
        .Add(o.transform().rotation())
        .Add(o.GetComponent<Rigidbody>()->velocity());
    return " body:" + key + "=" + pose.Hex();
  }

  puff::test::TestEngine env;
};

TEST_F(StateTraceTest, NamesBodiesAndGatesInObjectOrderCountingEachKindAndName) {
  GameObject& kept = MakeBody("Kept", {0, 0, 9});  // first made, but moved to a later scene
  env.world().DontDestroyOnLoad(kept);
  GameObject& wallA = MakeBody("Wall A", {1, 2, 3});
  wallA.transform().SetRotation(Quat::Euler({10, 20, 30}));
  GameObject& wall_A = MakeBody("Wall_A", {-1, 0, 0});  // the same key once spaces are gone
  GameObject& man = MakeBody("Man", {0, 1, 0});
  man.AddComponent<game::Character>();
  man.GetComponent<Rigidbody>()->SetVelocity({0.25f, 0, -3});
  GameObject& hiddenMan = MakeBody("Man");
  hiddenMan.AddComponent<game::Character>();
  hiddenMan.SetActive(false);
  Make("Post=1\t").AddComponent<game::Gate>().Init(0.1f);
  GameObject& door = MakeBody("Door", {0, 0, 5});
  door.AddComponent<game::Gate>();
  GameObject& doorLeaf = MakeBody("Door", {0, 0, 6});
  doorLeaf.transform().SetParent(&door.transform(), true);
  env.world().Destroy(MakeBody("Gone"));

  const TraceLine& line = StateTrace::Of(*env.engine).Describe(3, 180);

  std::string fields = "men=1 touches=0/0 routines=0 tweens=0" + Body("Wall_A#0", wallA) +
                       Body("Wall_A#1", wall_A) + Body("Man#0", man) +
                       " gate:Post_1_#0=0.100000001/0.100000001" + Body("Door#0", door) +
                       " gate:Door#0=5555/0" + Body("Door#1", doorLeaf) + Body("Kept#0", kept);
  std::string state = puff::StateHash().Add(fields).Hex();
  EXPECT_EQ(line.second, 3);
  EXPECT_EQ(line.frame, 180);
  EXPECT_EQ(line.state, state);
  EXPECT_EQ(line.text, "second=3 frame=180 state=" + state + " " + fields);
}

TEST_F(StateTraceTest, EachLineCountsAfreshAndSeesTheWorldAsItIsThen) {
  GameObject& first = MakeBody("Crate");
  GameObject& second = MakeBody("Crate", {0, 4, 0});
  std::string both = StateTrace::Of(*env.engine).Describe(1, 60).text;
  EXPECT_NE(both.find(Body("Crate#0", first) + Body("Crate#1", second)), std::string::npos) << both;

  first.SetActive(false);
  second.transform().SetPosition({0, 5, 0});
  std::string after = StateTrace::Of(*env.engine).Describe(2, 120).text;
  EXPECT_NE(after.find(Body("Crate#0", second)), std::string::npos) << after;
  EXPECT_EQ(after.find("Crate#1"), std::string::npos) << after;
}

}  // namespace
