// Runs the real executable, as a player or CI would.

#include <gtest/gtest.h>

#include <string>

#include "support/RunApp.h"
#include "support/TestEngine.h"

namespace {

using puff::test::AppRun;
using puff::test::LastLine;
using puff::test::RunApp;

TEST(AppTest, HeadlessRunEndsWithASummary) {
  auto data = puff::test::MakeTempFolder("puff-app");
  AppRun run = RunApp("--headless --scene Demo --seconds 2 --data-dir " + data.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string last = LastLine(run.output);
  EXPECT_EQ(last.rfind("summary:", 0), 0u) << last;
  EXPECT_NE(last.find("scene=Demo"), std::string::npos);
  EXPECT_NE(last.find("seconds=2.000"), std::string::npos);
}

TEST(AppTest, BadScenesAndOptionsExitNonZeroWithAClearMessage) {
  auto assets = puff::test::MakeTempFolder("puff-app-assets");
  puff::test::WriteFile(assets / "scenes" / "Broken.json",
                        R"({"objects": [{"name": "x", "position": "here"}]})");
  auto data = puff::test::MakeTempFolder("puff-app");
  AppRun broken = RunApp("--headless --assets " + assets.string() + " --scene Broken --data-dir " +
                      data.string());
  EXPECT_NE(broken.exitCode, 0);
  EXPECT_NE(broken.output.find("Broken.json: /objects/0/position: expected an array"),
            std::string::npos)
      << broken.output;

  AppRun missing = RunApp("--headless --scene NoSuchScene --data-dir " + data.string());
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("NoSuchScene.json: no such file"), std::string::npos);

  EXPECT_NE(RunApp("--headless --seconds -3").exitCode, 0);
  EXPECT_NE(RunApp("--no-such-option").exitCode, 0);
}

}  // namespace
