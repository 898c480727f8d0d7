/*
 * Subscribes listeners, publishes click commands and compares the order of the calls, which the
 * listeners write to one shared list. Mediator is used through static functions, so its
 * subscriptions are not tied to a test. Each test therefore removes what it subscribed, or lets a
 * holder do so, because a later test would otherwise reach listeners that no longer exist.
 */
#include "game/util/Mediator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/util/DoubleClickCommand.h"
#include "game/util/MediatorSubscription.h"
#include "game/util/SingleClickCommand.h"
#include "support/TestEngine.h"

namespace game {
namespace {

std::vector<std::string> g_calls;

// The name tells in the recorded calls which listener ran. Fail throws without recording anything,
// so it leaves no entry.
struct Listener {
  std::string name;
  void OnClick(const SingleClickCommand&) { g_calls.push_back(name); }
  void Fail(const SingleClickCommand&) { throw std::runtime_error("listener failed"); }
};

class ListeningComponent : public puff::Component {
 public:
  void OnClick(const SingleClickCommand&) { g_calls.push_back("component"); }
};

void OnDouble(const DoubleClickCommand&) {
  g_calls.push_back("double");
}

class MediatorTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  // Clears the list first, so the result holds the calls of this one publication and none from
  // earlier ones.
  static std::vector<std::string> PublishClick() {
    g_calls.clear();
    Mediator::Publish(SingleClickCommand());
    return g_calls;
  }
  using Calls = std::vector<std::string>;
  using Click = MediatorCallback<SingleClickCommand>;

  Listener a{"a"}, b{"b"};
};

TEST_F(MediatorTest, PublishWithoutSubscribersDoesNothing) {
  EXPECT_EQ(PublishClick(), Calls{});
}

TEST_F(MediatorTest, TwiceSubscribedIsCalledTwiceAndDeletingRemovesTheLastOne) {
  Mediator::Subscribe(Click(a, &Listener::OnClick));
  Mediator::Subscribe(Click(b, &Listener::OnClick));
  Mediator::Subscribe(Click(a, &Listener::OnClick));
  EXPECT_EQ(PublishClick(), (Calls{"a", "b", "a"}));

  // A newly built callback matches the stored one by object and method. Of the two entries for "a"
  // the later one goes: removing the first would have left "b", "a".
  Mediator::DeleteSubscriber(Click(a, &Listener::OnClick));
  EXPECT_EQ(PublishClick(), (Calls{"a", "b"}));
  // The object is subscribed but with another method, so nothing matches and nothing is removed.
  Mediator::DeleteSubscriber(Click(a, &Listener::Fail));  // never subscribed
  EXPECT_EQ(PublishClick(), (Calls{"a", "b"}));

  Mediator::DeleteSubscriber(Click(a, &Listener::OnClick));
  Mediator::DeleteSubscriber(Click(b, &Listener::OnClick));
  EXPECT_EQ(PublishClick(), Calls{});
  Mediator::DeleteSubscriber(Click(b, &Listener::OnClick));  // the type is gone: nothing to do
  EXPECT_EQ(PublishClick(), Calls{});
}

TEST_F(MediatorTest, CommandsReachOnlyTheSubscribersOfTheirType) {
  Mediator::Subscribe(MediatorCallback<DoubleClickCommand>(&OnDouble));
  EXPECT_EQ(PublishClick(), Calls{});
  Mediator::Publish(DoubleClickCommand());
  EXPECT_EQ(g_calls, Calls{"double"});
  Mediator::DeleteSubscriber(MediatorCallback<DoubleClickCommand>(&OnDouble));
}

TEST_F(MediatorTest, MissingCallbackIsAnArgumentErrorAndChangesNothing) {
  Mediator::Subscribe(Click(a, &Listener::OnClick));
  // Both functions have the same signature, which lets one list hold them and one loop check them.
  for (auto call : {&Mediator::Subscribe<SingleClickCommand>,
                    &Mediator::DeleteSubscriber<SingleClickCommand>}) {
    try {
      // A default-built callback has nothing to call. The error must come before any change, as
      // the publication after the loop shows.
      call(Click());
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("callback"), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(PublishClick(), Calls{"a"});
  Mediator::DeleteSubscriber(Click(a, &Listener::OnClick));
}

TEST_F(MediatorTest, ErrorInACallbackEndsThePublication) {
  Mediator::Subscribe(Click(a, &Listener::Fail));
  Mediator::Subscribe(Click(b, &Listener::OnClick));
  EXPECT_THROW(Mediator::Publish(SingleClickCommand()), std::runtime_error);
  // The exception leaves Publish before "b" gets its turn, and the failing listener records
  // nothing, so the list stays as SetUp cleared it.
  EXPECT_EQ(g_calls, Calls{});
  Mediator::DeleteSubscriber(Click(a, &Listener::Fail));
  Mediator::DeleteSubscriber(Click(b, &Listener::OnClick));
}

// Removes another listener and then itself while it is being called, so the subscriber list
// changes in the middle of a publication.
struct Unsubscriber {
  Listener* other;
  void OnClick(const SingleClickCommand&) {
    g_calls.push_back("unsubscriber");
    Mediator::DeleteSubscriber(MediatorCallback<SingleClickCommand>(*other, &Listener::OnClick));
    Mediator::DeleteSubscriber(MediatorCallback<SingleClickCommand>(*this, &Unsubscriber::OnClick));
  }
};

TEST_F(MediatorTest, ChangesDuringAPublicationApplyToTheNextOne) {
  Unsubscriber u{&b};
  Mediator::Subscribe(Click(u, &Unsubscriber::OnClick));
  Mediator::Subscribe(Click(b, &Listener::OnClick));
  // "b" is still called although it was removed before its turn: a running publication keeps to
  // the subscribers it began with. The next one finds none.
  EXPECT_EQ(PublishClick(), (Calls{"unsubscriber", "b"}));
  EXPECT_EQ(PublishClick(), Calls{});
}

TEST_F(MediatorTest, DestroyedComponentIsNotCalled) {
  puff::test::TestEngine env;
  auto& component = env.world().CreateObject("listener").AddComponent<ListeningComponent>();
  // Kept in a variable so that the same callback can be deleted at the end, when the component can
  // no longer be used to build an equal one.
  Click callback(component, &ListeningComponent::OnClick);
  Mediator::Subscribe(callback);
  EXPECT_EQ(PublishClick(), Calls{"component"});
  env.world().Destroy(component.gameObject());
  env.Frames(1);
  EXPECT_EQ(PublishClick(), Calls{});
  Mediator::DeleteSubscriber(callback);
}

// A holder's subscription lasts as long as the holder: moving it keeps one subscription, and
// dropping or replacing it ends it, so a listener is neither called twice nor after it is gone.
TEST_F(MediatorTest, SubscriptionEndsWithItsHolder) {
  using Subscription = MediatorSubscription<SingleClickCommand>;
  {
    Subscription first(Click(a, &Listener::OnClick));
    EXPECT_EQ(PublishClick(), Calls{"a"});
    // The moved-from holder gives up its subscription, so "a" is called once and not twice.
    Subscription moved = std::move(first);
    EXPECT_EQ(PublishClick(), Calls{"a"});
    // Assigning ends the subscription to "a" and takes over the one to "b". The temporary is
    // destroyed right after and must not end what it handed over.
    moved = Subscription(Click(b, &Listener::OnClick));
    EXPECT_EQ(PublishClick(), Calls{"b"});
  }
  // Both holders went out of scope at the closing brace, so no DeleteSubscriber is needed here.
  EXPECT_EQ(PublishClick(), Calls{});
}

}  // namespace
}  // namespace game
