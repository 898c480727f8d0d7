#pragma once
// `--level NAME` as a try-out: the level is played under its own number where it has one
// (LevelN), and the progress it makes stays in memory unless the run was asked to keep it.

#include <optional>
#include <string>

void BeginTryOut(const std::string& levelName, bool save);

// Why `levelName` cannot be tried out, or nothing when it can: it must be a scene file under
// `assetsFolder`/scenes, and neither the main scene nor the start menu, which are no levels.
std::optional<std::string> TryOutRefusal(const std::string& levelName,
                                         const std::string& assetsFolder);
