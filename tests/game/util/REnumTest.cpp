/*
 * Checks the conversion between enum values and text in both directions, with the enums of Utils
 * as samples.
 */
#include "game/util/REnum.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/util/Utils.h"

namespace game {
namespace {

using Scenes = Utils::Scenes;

TEST(REnumTest, ParsesNamesAndNumbers) {
  struct Case {
    const char* text;
    Scenes expected;
  };
  // Spaces and tabs around the text are ignored, and digits stand for the value itself: 1 is Game
  // and 0 is StartMenuScene.
  for (const Case& c :
       {Case{"Game", Scenes::Game}, Case{"  StartMenuScene\t", Scenes::StartMenuScene},
        Case{"1", Scenes::Game}, Case{" 0 ", Scenes::StartMenuScene}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(REnum::Parse<Scenes>(c.text), c.expected);
  }
}

TEST(REnumTest, TextNamingNoValueIsAnArgumentError) {
  // Matching is exact: case counts, extra characters after a name or number are refused, and so is
  // the mere beginning of a name, as in "StartMenu".
  for (const char* text : {"game", "", "Game Over", "1x", "StartMenu"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(REnum::Parse<Scenes>(text), std::invalid_argument);
    // With a second argument the same bad text yields that fallback instead of an exception.
    EXPECT_EQ(REnum::Parse<Scenes>(text, Scenes::Game), Scenes::Game);
  }
}

TEST(REnumTest, NamesAreTheTextsTheGameUses) {
  EXPECT_EQ(REnum::Name(Utils::Tags::VFXcollector), "VFXcollector");
  EXPECT_EQ(REnum::Name(Scenes::StartMenuScene), "StartMenuScene");
  EXPECT_EQ(REnum::Name(Utils::Layers::Table), "Table");
  EXPECT_EQ(REnum::Parse<Scenes>(REnum::Name(Scenes::Game)), Scenes::Game);
}

}  // namespace
}  // namespace game
