#pragma once
// `--level NAME` as a try-out: the level is played under its own number where it has one
// (LevelN), and the progress it makes stays in memory unless the run was asked to keep it.

#include <string>

void BeginTryOut(const std::string& levelName, bool save);
