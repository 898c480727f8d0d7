// The level checker, run as designers run it, on broken copies of a shipped level.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

// A file that cannot be opened gives an empty text, which the edit cases then report as text they
// no longer find.
std::string ReadLevel1() {
  std::ifstream in(std::string(PUFF_SOURCE_DIR) + "/assets/scenes/Level1.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns the output alone; tests that care about the exit code call RunApp themselves.
std::string Check(const std::string& args) {
  return puff::test::RunApp("--assets " + std::string(PUFF_SOURCE_DIR) + "/assets check " + args)
      .output;
}

TEST(LevelCheckerTest, TheShippedScenesPass) {
  // Without a file argument, the check covers the shipped scenes.
  puff::test::AppRun run = puff::test::RunApp(
      "--assets " + std::string(PUFF_SOURCE_DIR) + "/assets check");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("check: 0 problems"), std::string::npos);
}

TEST(LevelCheckerTest, BrokenLevelsAreReportedWithFileAndPlace) {
  // One way to break the level: the text to find, what to put in its place and the message that
  // must follow. An empty replacement deletes the text.
  struct Case {
    const char* what;
    std::string from, to;  // one edit of Level1
    std::string expected;
  };
  // The searched texts must match Level1.json to the letter, spaces included. Cases that add an
  // object repeat the found text after it, so the new object lands just before an existing one and
  // the rest stays valid. The three cannons differ in place and turn: x = -3.9 starts at the left
  // wall, -5.5 starts beyond it, and -3 stands clear of it but is turned by 90 instead of -90.
  // Moving the chest from 114 to 104 puts it no longer behind the last gate.
  const Case cases[] = {
      {"finish removed", R"({"type": "Finish", "_finishMan": "finishMan", "_blockPlane": "finishBlock"})",
       R"({"type": "BoxCollider"})", ": no Finish"},
      {"main gate unset", R"("_mainGate": "gate1")", R"("_mainGate": null)",
       "Stage1: the stage has no main gate"},
      {"spawn zone on the wrong layer", R"("name": "SpawnZone1", "layer": "SpawnZone")",
       R"("name": "SpawnZone1", "layer": "Default")",
       "Stage1/SpawnZone1: a spawn zone must lie on the layer \"SpawnZone\""},
      {"spawn zone behind a wall", R"({"name": "BlockSpawnPlane1", "id": "block1",)",
       R"({"name": "Crate", "position": [0, 1, 1], "components": [{"type": "BoxCollider", "size": [9, 2, 1]}]},
          {"name": "BlockSpawnPlane1", "id": "block1",)",
       "Stage1/SpawnZone1: a touch on the spawn zone's centre hits \"Stage1/Crate\" first"},
      {"camera untagged", R"("id": "camera", "tag": "MainCamera")", R"("id": "camera")",
       "Camera: the camera must be tagged \"MainCamera\""},
      {"dangling reference", R"("_stages": ["stage1", "stage2"])", R"("_stages": ["stage1", "stage3"])",
       "object \"LevelLoop\" at /objects/9/components/0/_stages/1: no object with id \"stage3\" in this file"},
      {"gate without a root", R"({"name": "LevelLoop",)",
       R"({"name": "LooseGate", "tag": "Gate", "components": [{"type": "BoxCollider"}, {"type": "Gate"}]},
          {"name": "LevelLoop",)",
       "LooseGate: a gate needs a parent"},
      {"blocking plane unset", R"("_blockSpawnPlane": "block1")", R"("_blockSpawnPlane": null)",
       "Stage1: the stage has no _blockSpawnPlane"},
      {"back wall unset", R"("_backWall": "backWall1")", R"("_backWall": null)",
       "Stage1: the stage has no _backWall"},
      {"man without materials", R"("_manTemplate": "Man")", R"("_manTemplate": "FinishMan")",
       "template FinishMan: the man's Character lists no _materials"},
      {"cannon inside a wall", R"({"name": "BlockSpawnPlane1", "id": "block1",)",
       R"({"name": "Cannon", "template": "BladeCannon", "position": [-3.9, 1, 12], "rotation": [0, 0, -90]},
          {"name": "BlockSpawnPlane1", "id": "block1",)",
       "Stage1/Cannon: the blade starts inside or against \"WallLeft\""},
      {"cannon behind a wall", R"({"name": "BlockSpawnPlane1", "id": "block1",)",
       R"({"name": "Cannon", "template": "BladeCannon", "position": [-5.5, 1, 12], "rotation": [0, 0, -90]},
          {"name": "BlockSpawnPlane1", "id": "block1",)",
       "Stage1/Cannon: the blade meets \"WallLeft\" before it crosses the track"},
      {"cannon turned away", R"({"name": "BlockSpawnPlane1", "id": "block1",)",
       R"({"name": "Cannon", "template": "BladeCannon", "position": [-3, 1, 12], "rotation": [0, 0, 90]},
          {"name": "BlockSpawnPlane1", "id": "block1",)",
       "Stage1/Cannon: the cannon shoots away from the track"},
      {"chest beside the last gate", R"("template": "FinalChest", "position": [0, 0, 114])",
       R"("template": "FinalChest", "position": [0, 0, 104])",
       "FinalChest: the chest is not behind the finish gate \"Finish/FinishGate3/Gate\""},
      {"two finish gates", R"({"name": "FinishGate2", "template": "FinishGate", "position": [0, 0, 30]},)",
       "", "Finish: the finish has 2 finish gates; it needs at least 3"},
  };
  // One folder and one file name serve all cases; each case writes over the file of the one
  // before.
  auto dir = puff::test::MakeTempFolder("puff-check");
  const std::string level = ReadLevel1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the untouched level, so edits never add up and a message can come
    // only from its own case.
    std::string broken = level;
    auto at = broken.find(c.from);
    // Without this, a reworded level would leave the case with nothing to edit. It ends the whole
    // test, so the cases after it do not run either.
    ASSERT_NE(at, std::string::npos) << "Level1 no longer holds the text this case edits";
    // Only the first place where the text occurs is changed, so a text that occurs more than once
    // must mean its first place.
    broken.replace(at, c.from.size(), c.to);
    auto file = dir / "Broken.json";
    puff::test::WriteFile(file, broken);
    // The broken level lies outside the assets folder, but the shipped assets are still given
    // because the level uses their templates.
    puff::test::AppRun run = puff::test::RunApp("--assets " + std::string(PUFF_SOURCE_DIR) +
                                                "/assets check " + file.string());
    // Problems found in a level give 1.
    EXPECT_EQ(run.exitCode, 1);
    // The full path opens the message, so a designer who checks several files can tell which one
    // is meant.
    EXPECT_NE(run.output.find(file.string() + ": "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
  }
}

TEST(LevelCheckerTest, MainSceneGroupsMustCoverEveryLaterLevel) {
  auto dir = puff::test::MakeTempFolder("puff-check");
  auto file = dir / "MainBroken.json";
  // Each flaw has its own message below. The groups cover 9 to 12 and 15 up to the largest int,
  // which leaves 13 and 14 open; the message counts levels from 1 and so calls them 14 to 15. The
  // first group lists one level for a walk that reaches item 11 and needs 12. In the second, one
  // level has no scene and the other no probability.
  puff::test::WriteFile(file, R"({"objects": [{"name": "Selector", "components": [
      {"type": "LevelSystem", "groups": [
        {"lowerRange": 9, "upperRange": 12, "levels": [{"level": "Level1"}]},
        {"lowerRange": 15, "upperRange": 2147483647, "randomSelection": true,
         "levels": [{"level": "Nowhere", "probability": 1}, {"level": "Level2"}]}]}]}]})");
  std::string output = Check(file.string());
  // All flaws sit in one file, so this also shows that the checker goes on after the first
  // problem.
  for (const char* expected : {
           "Selector: level indices 13 to 14 (levels 14 to 15) are in no group",
           "Selector group 1 item 0: level scene \"Nowhere\" does not exist",
           // Walked by position, the first group plays item 11 at index 12.
           "Selector group 0: the first group walks by position and plays item (index - 1) at "
           "each index up to 12, so it needs 12 levels; it lists 1",
           "Selector group 1 item 1: \"Level2\" has no weight",
       })
    EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
}

// Checked with a main scene, a level scene that nothing plays is named.
TEST(LevelCheckerTest, ALevelNoGroupPlaysIsReported) {
  auto dir = puff::test::MakeTempFolder("puff-check");
  // The only group plays Level2, so neither of the two level files written next is named by a
  // group.
  puff::test::WriteFile(dir / "Main.json", R"({"objects": [{"name": "Selector", "components": [
      {"type": "LevelSystem", "groups": [{"lowerRange": 9, "upperRange": 2147483647,
       "randomSelection": true, "levels": [{"level": "Level2", "probability": 1}]}]}]}]})");
  // Both files hold the same level and differ only in name, so the name alone must decide which
  // one is reported.
  puff::test::WriteFile(dir / "Lonely.json", ReadLevel1());
  puff::test::WriteFile(dir / "Level1.json", ReadLevel1());
  // The main scene and both levels go into a single run, since whether a level is played can be
  // told only with the main scene at hand.
  std::string output = Check((dir / "Main.json").string() + " " + (dir / "Lonely.json").string() +
                             " " + (dir / "Level1.json").string());
  EXPECT_NE(output.find((dir / "Lonely.json").string() +
                        ": no fixed level and no level group plays the scene \"Lonely\""),
            std::string::npos)
      << output;
  // Level1 is in no group either, yet it must not be reported: it counts as a fixed level. This
  // guards against a checker that looks at the groups alone.
  EXPECT_EQ(output.find("scene \"Level1\""), std::string::npos) << output;
}

}  // namespace
