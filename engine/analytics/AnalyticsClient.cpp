#include "engine/analytics/AnalyticsClient.h"

#include "engine/analytics/GameAnalytics.h"
#include "engine/analytics/HttpSender.h"
#include "engine/core/Engine.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SubsystemDefaults.h"

namespace puff {
namespace {

// The queueing client on the data folder, posting to the configured collector if there is one.
std::unique_ptr<Subsystem> MakeQueueingClient(Engine& engine) {
  std::string endpoint = engine.config().analyticsEndpoint.empty()
                             ? ProjectSettings::Get().analyticsEndpoint
                             : engine.config().analyticsEndpoint;
  std::unique_ptr<AnalyticsSender> sender;
  if (!endpoint.empty()) sender = std::make_unique<HttpSender>(endpoint);
  AnalyticsOptions options;
  // The engine's settings outlive its subsystems.
  options.storedFirst = [&settings = engine.settings()] { return settings.AwaitWritten(); };
  return std::make_unique<GameAnalytics>(engine.config().dataDir, std::move(sender), options);
}

[[maybe_unused]] const bool kProvided =
    SubsystemDefaults::Provide(SubsystemSlot::Analytics, MakeQueueingClient);

}  // namespace
}  // namespace puff
