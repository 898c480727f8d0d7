#include "engine/core/Random.h"

#include <random>

namespace puff {
namespace {

// The standard distributions differ between library builds; these do not.
std::mt19937_64& Engine() {
  static std::mt19937_64 engine(0x5eedu);
  return engine;
}

std::uint64_t& Seed() {
  static std::uint64_t seed = 0x5eedu;
  return seed;
}

// FNV-1a: std::hash may differ between library builds.
std::uint64_t NameHash(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return hash;
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
  Seed() = seed;
  Engine().seed(seed);
}

void Random::Restart(std::string_view name) {
  std::seed_seq mix{Seed(), Seed() >> 32, NameHash(name), NameHash(name) >> 32};
  Engine().seed(mix);
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1 exactly.
  std::uint64_t bits = Engine()() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Engine()() % span));
}

}  // namespace puff
