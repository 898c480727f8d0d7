// The real game started on one damaged file at a time: stored settings, the analytics queue
// and its delivery mark, scenes, templates and the project file. Each is refused or mended
// with a message naming the file, the game never crashes, and stored progress is not lost.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/IntMapFile.h"
#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

// Selects the root that a row's file is relative to: the folder with the stored data or the copy
// of the assets.
enum class Place { Data, Assets };

// One row of the table: what to break, how to start the game and what must come of it. Rows are
// filled by position, so a new field belongs at the end with a default, as the last one has, or
// every row must change.
struct Damage {
  const char* name;
  Place place;
  const char* file;      // relative to the data or assets folder
  std::string contents;  // empty with `folder`: a folder in the file's place
  bool folder;
  const char* args;
  // In the table, damage to stored data still lets the game run and exit with 0, while damaged
  // assets end it with 1.
  int exitCode;
  const char* message;  // what the output must say
  bool optOutUnknown = false;  // the stored analytics choice is lost with the file
};

// Written before every run, so that each row has progress to lose. The lower limits at the end of
// the test, 50 and 2, come from here and must change with it.
const char* kStored = R"({"Diamond": 50, "Level": 2, "MaxLevelReached": 2})";

// Deep(2) gives {"objects": [{"children": [{"children": []}]}]}. All brackets are closed, so the
// text is valid JSON and only its depth can be the reason for a refusal.
std::string Deep(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// The binary row passes its length, 4, because its first byte is zero and a string built from the
// bare literal would be empty. In the overflow row, column 28 is where 1e400 starts, so changing
// the text before it moves the expected column. Rows that break Level2 or the Gate template also
// start Level2, so that the damaged file is really read.
const Damage kDamages[] = {
    {"SettingsCutShort", Place::Data, "settings.json", R"({"Diamond": 50, "Lev)", false,
     "--seconds 1", 0, "settings.json: not a JSON object of whole numbers; kept as", true},
    {"SettingsBinary", Place::Data, "settings.json", std::string("\x00\xff\x13{", 4), false,
     "--seconds 1", 0, "settings.json: not a JSON object", true},
    {"SettingsOneBadKey", Place::Data, "settings.json",
     R"({"Diamond": 50, "Level": 2, "MaxLevelReached": 2, "Sound": "on"})", false, "--seconds 1",
     0, "key \"Sound\" does not hold a whole number"},
    {"SettingsBeyondTheRange", Place::Data, "settings.json",
     R"({"Diamond": 50, "Level": 2, "MaxLevelReached": 2, "Touches": 18446744073709551615})",
     false, "--seconds 1", 0, "key \"Touches\" does not hold a whole number"},
    {"SettingsAFolder", Place::Data, "settings.json", "", true, "--seconds 1", 0,
     "settings.json: cannot be read", true},
    {"QueueGarbageLine", Place::Data, "analytics-queue.jsonl",
     "{\"id\": 1, \"status\": \"Start\", \"level\": \"1\", \"time\": \"t\"}\n\x01garbage\n", false,
     "--seconds 1", 0, "analytics-queue.jsonl"},
    {"MarkDamaged", Place::Data, "analytics-sent.json", R"({"lastSent": "x"})", false,
     "--seconds 1", 0, "analytics-sent.json"},
    {"SceneCutShort", Place::Assets, "scenes/Level2.json", R"({"objects": [{"name": )", false,
     "--scene Level2 --seconds 1", 1, "Level2.json: line 1"},
    {"SceneNumberOverflow", Place::Assets, "scenes/Level2.json",
     R"({"objects": [{"position": [1e400, 0, 0]}]})", false, "--scene Level2 --seconds 1", 1,
     "Level2.json: line 1, column 28: a number beyond the range"},
    {"SceneTooDeep", Place::Assets, "scenes/Level2.json", Deep(20000), false,
     "--scene Level2 --seconds 1", 1, "Level2.json: /objects/0: objects nested more than 256"},
    {"SceneNameNotAString", Place::Assets, "scenes/Level2.json", R"({"objects": [{"name": 1}]})",
     false, "--scene Level2 --seconds 1", 1, "Level2.json: /objects/0/name: expected a string"},
    {"SceneLongMaterialName", Place::Assets, "scenes/Level2.json",
     R"({"objects": [{"components": [{"type": "MeshRenderer", "material": ")" +
         std::string(300, 'm') + R"("}]}]})",
     false, "--scene Level2 --seconds 1", 1,
     "Level2.json: object \"GameObject\" at /objects/0/components/0/material"},
    {"TemplateCutShort", Place::Assets, "templates/Gate.json", R"({"name": "Gate", )", false,
     "--scene Level2 --seconds 1", 1, "Gate.json: line 1"},
    {"ProjectGarbage", Place::Assets, "project.json", "layers = [Default]", false, "--seconds 1",
     1, "project.json: line 1"},
    {"ProjectBadSolver", Place::Assets, "project.json",
     R"({"physics": {"solverIterations": "many"}})", false, "--seconds 1", 1,
     "project.json: /physics/solverIterations"},
};

class DamagedFileTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, IsReportedByNameAndCostsNoStoredProgress) {
  const Damage& d = GetParam();
  fs::path assets = puff::test::MakeTempFolder("puff-damaged-assets");
  // The damage is done to a copy, so the assets in the source tree stay whole for the other tests.
  fs::copy(fs::path(PUFF_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  fs::path data = puff::test::MakeTempFolder("puff-damaged-data");
  puff::test::WriteFile(data / "settings.json", kStored);
  fs::path damaged = (d.place == Place::Data ? data : assets) / d.file;
  // Clears the way for a folder, which cannot be created where a file stands. Removing a file that
  // does not exist is no error, which the queue and mark rows rely on.
  fs::remove(damaged);
  if (d.folder) {
    // Creates the folder in the file's place and one more within it. The inner one is the marker
    // that shows later whether the game replaced what it could not read.
    fs::create_directories(damaged / "inside");
  } else {
    puff::test::WriteFile(damaged, d.contents);
  }

  puff::test::AppRun run = puff::test::RunApp(std::string("--headless --assets ") +
                                              assets.string() + " --data-dir " + data.string() +
                                              " " + d.args);
  EXPECT_EQ(run.exitCode, d.exitCode) << run.output;
  EXPECT_NE(run.output.find(d.message), std::string::npos) << run.output;
  // The C++ runtime prints these words when an uncaught exception ends the program, so a crash
  // shows up even if the expected message was printed before it.
  EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << run.output;

  // With the settings unreadable, the player's choice about analytics is unknown, and the game
  // must then act as if they had opted out: not even a queue file may appear.
  if (d.optOutUnknown) {
    EXPECT_FALSE(fs::exists(data / "analytics-queue.jsonl"))
        << "events were queued while the opt-out could not be known";
  }
  // What must survive depends on what was damaged: a folder stays in place, a damaged settings
  // file is set aside byte for byte, and for any other damage the settings must still hold the
  // progress.
  if (d.folder) {
    EXPECT_TRUE(fs::is_directory(damaged / "inside")) << "what could not be read was replaced";
  } else if (std::string(d.file) == "settings.json") {
    EXPECT_EQ(puff::ReadWholeFile(data / "settings.json.corrupt-1", nullptr), d.contents)
        << "the damaged original is kept aside";
  } else {
    // Whatever else was damaged, the stored progress is untouched or moved on.
    std::optional<puff::IntMap> stored =
        puff::ParseIntMap(puff::ReadWholeFile(data / "settings.json", nullptr).value_or(""));
    // Stops here if the settings do not parse, because the next lines read the parsed value.
    ASSERT_TRUE(stored);
    // At least, not exactly: the game ran for a moment and may have added to the stored numbers.
    EXPECT_GE((*stored)["Diamond"], 50);
    EXPECT_GE((*stored)["MaxLevelReached"], 2);
  }
}

// The row name becomes part of the test name, so it must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
