#pragma once
// `puffpush diff-trace A B`: where two state traces part, to the second and the object.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Nothing when the traces agree line for line; otherwise one sentence naming the first second
// where they part and the first field or object that differs there.
std::optional<std::string> FirstTraceDifference(const std::vector<std::string>& a,
                                                const std::vector<std::string>& b);

// Prints the verdict; returns 0 when the traces agree, 1 when they part, 2 when one is unreadable.
int RunTraceDiff(const std::filesystem::path& a, const std::filesystem::path& b);
