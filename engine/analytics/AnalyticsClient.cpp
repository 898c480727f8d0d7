#include "engine/analytics/AnalyticsClient.h"

#include "engine/analytics/GameAnalytics.h"
#include "engine/analytics/HttpSender.h"
#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"

namespace puff {

AnalyticsClient& AnalyticsClient::Get() {
  Engine& engine = Engine::Get();
  if (auto* client = engine.GetSubsystem<AnalyticsClient>()) return *client;
  std::string endpoint = engine.config().analyticsEndpoint.empty()
                             ? ProjectSettings::Get().analyticsEndpoint
                             : engine.config().analyticsEndpoint;
  std::unique_ptr<AnalyticsSender> sender;
  if (!endpoint.empty()) sender = std::make_unique<HttpSender>(endpoint);
  AnalyticsOptions options;
  // The engine's settings outlive its subsystems.
  options.storedFirst = [&settings = engine.settings()] { settings.AwaitWritten(); };
  return Install(
      std::make_unique<GameAnalytics>(engine.config().dataDir, std::move(sender), options));
}

AnalyticsClient& AnalyticsClient::Install(std::unique_ptr<AnalyticsClient> client) {
  return Engine::Get().AddSubsystem(std::move(client));
}

}  // namespace puff
