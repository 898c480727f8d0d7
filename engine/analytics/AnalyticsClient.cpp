#include "engine/analytics/AnalyticsClient.h"

#include "engine/analytics/GameAnalytics.h"
#include "engine/core/Engine.h"

namespace puff {

AnalyticsClient& AnalyticsClient::Get() {
  Engine& engine = Engine::Get();
  if (auto* client = engine.GetSubsystem<AnalyticsClient>()) return *client;
  return Install(std::make_unique<GameAnalytics>(engine.config().dataDir,
                                                 std::make_unique<KeepQueuedSender>()));
}

AnalyticsClient& AnalyticsClient::Install(std::unique_ptr<AnalyticsClient> client) {
  return Engine::Get().AddSubsystem(std::move(client));
}

}  // namespace puff
