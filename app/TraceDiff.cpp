/*
 * Compares two traces line by line and puts the first disagreement into words. RunTraceDiff reads
 * both files and turns the outcome into an exit code; FirstTraceDifference finds the first pair of
 * unequal lines, has Split cut them into key and value, and leaves it to FirstFieldDifference to
 * name what changed.
 */
#include "TraceDiff.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

using Field = std::pair<std::string, std::string>;

// The fields of a line without its hash, which differs whenever anything else does.
std::vector<Field> Split(const std::string& line) {
  std::vector<Field> fields;
  std::istringstream words(line);
  std::string word;
  while (words >> word) {
    if (word.rfind("state=", 0) == 0) continue;
    auto eq = word.find('=');
    if (eq == std::string::npos)
      fields.emplace_back(word, "");
    else
      fields.emplace_back(word.substr(0, eq), word.substr(eq + 1));
  }
  return fields;
}

std::string ValueOf(const std::vector<Field>& fields, const std::string& key) {
  for (const auto& [k, v] : fields)
    if (k == key) return v;
  return "?";
}

// The first field that differs; fields are compared in order, so an object that exists in one
// trace only is named as such rather than every later object as changed.
std::string FirstFieldDifference(const std::vector<Field>& a, const std::vector<Field>& b) {
  std::size_t i = 0;
  for (; i < a.size() && i < b.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (a[i].first != b[i].first) {
      // Where A goes on with X, Y and B with Y, X is nowhere in the rest of B, so X is "only in
      // A". Where A has Y and B has X, Y, the Y does come later in B, so X is "only in B".
      bool aLater = false;
      for (std::size_t j = i; j < b.size() && !aLater; ++j) aLater = b[j].first == a[i].first;
      return aLater ? b[i].first + " only in B" : a[i].first + " only in A";
    }
    return a[i].first + " is " + a[i].second + " in A, " + b[i].second + " in B";
  }
  if (i < a.size()) return a[i].first + " only in A";
  if (i < b.size()) return b[i].first + " only in B";
  // Reached when each field matches though the lines did not, since Split leaves the hash out.
  return "only the state hash differs";
}

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  // Empty lines are dropped, so the line number in the verdict counts the lines kept here.
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::optional<std::string> FirstTraceDifference(const std::vector<std::string>& a,
                                                const std::vector<std::string>& b) {
  // Runs to the end of the longer trace, so that one which merely stops early counts as a
  // difference.
  for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
    if (i >= a.size())
      return "A ends before second " + ValueOf(Split(b[i]), "second") + "; B goes on";
    if (i >= b.size())
      return "B ends before second " + ValueOf(Split(a[i]), "second") + "; A goes on";
    if (a[i] == b[i]) continue;
    auto fa = Split(a[i]), fb = Split(b[i]);
    return "the traces part at second " + ValueOf(fa, "second") + " (line " +
           std::to_string(i + 1) + "): " + FirstFieldDifference(fa, fb);
  }
  return std::nullopt;
}

int RunTraceDiff(const std::filesystem::path& a, const std::filesystem::path& b) {
  auto la = ReadLines(a), lb = ReadLines(b);
  // Both files are checked before either list is dereferenced below; the first unreadable one is
  // named.
  for (const auto& [lines, file] : {std::pair{&la, &a}, std::pair{&lb, &b}})
    if (!*lines) {
      std::fprintf(stderr, "error: %s: cannot be read\n", file->string().c_str());
      return 2;
    }
  if (auto difference = FirstTraceDifference(*la, *lb)) {
    std::printf("%s\n", difference->c_str());
    return 1;
  }
  std::printf("the traces agree: %zu lines\n", la->size());
  return 0;
}
