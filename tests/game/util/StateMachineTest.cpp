/*
 * Sets several states on one machine and follows their routines through a shared list of steps.
 * Setting a new state changes the current one but does not stop the routine of the state before
 * it.
 */
#include "game/util/StateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace game {
namespace {

std::vector<std::string> g_steps;

// Gives the test read access to the current state, which it needs to compare by address.
class Machine : public StateMachine {
 public:
  const State* current() const { return CurrentState.get(); }
};

class Counting : public State {
 public:
  explicit Counting(std::string name) : _name(std::move(name)) {}
  // Records one step and then waits a frame, so steps of two states running together appear
  // interleaved.
  puff::Routine Start() override {
    for (int i = 0; i < 3; ++i) {
      g_steps.push_back(_name + std::to_string(i));
      co_await puff::NextFrame();
    }
  }

 private:
  std::string _name;
};

class Idle : public State {};

TEST(StateMachineTest, EveryStateSetKeepsRunningItsRoutine) {
  g_steps.clear();
  puff::test::TestEngine env;
  auto& machine = env.world().CreateObject("machine").AddComponent<Machine>();
  EXPECT_EQ(machine.current(), nullptr);

  auto first = std::make_shared<Counting>("a");
  machine.SetState(first);
  // The routine runs up to its first wait inside SetState, so "a0" is there before any frame has
  // run.
  EXPECT_EQ(g_steps, std::vector<std::string>{"a0"});
  machine.SetState(std::make_shared<Counting>("b"));
  first.reset();  // the machine keeps a replaced state alive while its routine runs
  // The first two frames bring steps 1 and 2 of each routine, and the third lets both loops end.
  // In each frame the state set earlier goes first.
  env.Frames(3);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"a0", "b0", "a1", "b1", "a2", "b2"}));

  auto idle = std::make_shared<Idle>();
  machine.SetState(idle);
  EXPECT_EQ(machine.current(), idle.get());
}

}  // namespace
}  // namespace game
