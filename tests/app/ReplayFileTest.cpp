// The replay file and the trace comparison: what they refuse and what survives a round trip.

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "app/TraceDiff.h"

namespace {

// Checks how a replay is turned into text and back, what text is refused, and how two traces are
// compared. The round trip sends a Replay built in memory through Format and Parse and compares
// floats as bit patterns, because == would take -0.0 for 0.0. The other two tests walk tables: a
// malformed text must make Parse throw a std::runtime_error, and a differing trace must give a
// verdict. Both look for the listed text anywhere in the message, so the message may say more than
// the table does.
TEST(ReplayFileTest, AReplayReadsBackBitForBit) {
  Replay replay;
  // This is 2^64 - 1, the largest unsigned 64-bit value; a seed parsed through a signed or
  // floating type would not come back the same.
  replay.seed = 18446744073709551615ull;
  // 1/30 has no exact binary form, so the text must carry enough digits to give back the very same
  // float.
  replay.fixedDt = 1.0f / 30.0f;
  replay.screenWidth = 600;
  replay.screenHeight = 1000;
  replay.scene = "Main";
  replay.level = "Level3";
  replay.levels = 15;
  replay.stored = {{"Diamond", 12}, {"Level", 3}};
  replay.data = {{"gold", -4}};
  using Type = puff::InputEvent::Type;
  using Kind = ReplayEntry::Kind;
  auto input = [](int frame, Type type, puff::Vec2 at, puff::Key key = puff::Key::None) {
    ReplayEntry e;
    e.frame = frame;
    e.input = {type, at, key};
    return e;
  };
  // The positions strain the text form: -0.0f must keep its sign, 539.99994f is the float just
  // below 540, and 3.4e38f is close to the largest float. Frames 1 and 2 appear twice, since frame
  // numbers may repeat but not fall.
  replay.entries = {input(1, Type::PointerDown, {0.1f, 1e-7f}),
                    input(1, Type::PointerMove, {123.456f, -0.0f}),
                    input(2, Type::PointerUp, {539.99994f, 3.4e38f}),
                    input(2, Type::KeyDown, {}, puff::Key::Escape),
                    input(3, Type::KeyDown, {}, puff::Key::Alpha7)};
  ReplayEntry screen{4, Kind::Screen, {}, 300, 500, 0, 0, ""};
  ReplayEntry frameTime{5, Kind::FrameTime, {}, 0, 0, 0.0123456789f, 0, ""};
  ReplayEntry hash{60, Kind::Hash, {}, 0, 0, 0, 1, "0123456789abcdef"};
  // The state of the end holds spaces, so it must be read to the end of its line and not as one
  // word.
  ReplayEntry end{61, Kind::End, {}, 0, 0, 0, 0, "summary: scene=Main seconds=1.017"};
  replay.entries.push_back(screen);
  replay.entries.push_back(frameTime);
  replay.entries.push_back(hash);
  replay.entries.push_back(end);

  Replay back = Replay::Parse(replay.Format(), "run.replay");
  // Equal texts alone are not enough: a field that Format left out would be missing from both, so
  // the fields are compared one by one as well.
  EXPECT_EQ(back.Format(), replay.Format());
  EXPECT_EQ(back.seed, replay.seed);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(back.fixedDt),
            std::bit_cast<std::uint32_t>(replay.fixedDt));
  EXPECT_EQ(back.stored, replay.stored);
  EXPECT_EQ(back.data, replay.data);
  ASSERT_EQ(back.entries.size(), replay.entries.size());
  // Only entries 0 to 4 are input events; 5 is the screen, 6 the frame time, 7 the hash and 8 the
  // end.
  for (std::size_t i = 0; i < 5; ++i) {
    const puff::InputEvent &a = back.entries[i].input, &b = replay.entries[i].input;
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.position.x),
              std::bit_cast<std::uint32_t>(b.position.x));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.position.y),
              std::bit_cast<std::uint32_t>(b.position.y));
  }
  EXPECT_EQ(std::bit_cast<std::uint32_t>(back.entries[6].frameTime),
            std::bit_cast<std::uint32_t>(frameTime.frameTime));
  ASSERT_NE(back.end(), nullptr);
  EXPECT_EQ(back.end()->state, end.state);
}

TEST(ReplayFileTest, WhatIsWrongIsNamedWithTheLine) {
  const std::string head = "replay 1\nscene Main\n";
  struct Case {
    std::string text;
    std::string error;
  };
  // Comment lines count towards the line number, as the third case shows. A missing scene is known
  // only once the text has ended, so its message names no line.
  const std::vector<Case> cases = {
      {"", "run.replay: empty, not a replay"},
      {"seed 1\n", "run.replay:1: not a replay"},
      {"# a comment\nreplay 2\n", "run.replay:2: not a replay"},
      {"replay 1\n", "run.replay: no \"scene\""},
      {"replay 1\nfixed-dt -1\n", "run.replay:2: the frame time must be 0 (real time) or positive"},
      {head + "@2 dt -0.1\n", "run.replay:3: a frame time cannot be negative"},
      {head + "speed 3\n", "run.replay:3: unknown header line \"speed\""},
      {head + "@5 down 1\n", "run.replay:3: expected y"},
      {head + "@0 key B\n", "run.replay:3: expected a frame number such as @12, got \"@0\""},
      {head + "@2x key B\n", "run.replay:3: expected a frame number"},
      {head + "@2 key Banana\n", "run.replay:3: unknown key \"Banana\""},
      {head + "@2 hop\n", "run.replay:3: unknown event \"hop\""},
      {head + "@2 up 1 2 3\n", "run.replay:3: unexpected \"3\""},
      {head + "@5 up 1 2\n@3 up 1 2\n", "run.replay:4: frame 3 comes after frame 5"},
      {head + "@2 end\n@3 up 1 2\n", "run.replay:4: nothing may follow the end"},
      {head + "@2 up 1 2\nseed 4\n", "run.replay:4: header line \"seed\" after the first frame"},
      {head + "@2 screen 0 10\n", "run.replay:3: the screen must have a size"},
  };
  for (const Case& c : cases) {
    try {
      Replay::Parse(c.text, "run.replay");
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
          << c.text << "\ngave: " << e.what();
    }
  }
}

TEST(TraceDiffTest, NamesTheFirstSecondAndObjectWhereTracesPart) {
  const std::string one = "second=1 frame=60 state=aa men=1 body:Man#0=11 gate:Gate#0=5/5";
  const std::string two = "second=2 frame=120 state=bb men=1 body:Man#0=22 gate:Gate#0=5/5";
  struct Case {
    std::vector<std::string> b;
    std::string verdict;
  };
  // A is {one, two} in each case and b is the other trace. The order of fields matters: in the
  // third case the state, men and a new body all differ, yet men must be named. The state hash is
  // named only when nothing else differs, as with state=zz.
  const std::vector<Case> cases = {
      {{one, "second=2 frame=120 state=cc men=1 body:Man#0=23 gate:Gate#0=5/5"},
       "the traces part at second 2 (line 2): body:Man#0 is 22 in A, 23 in B"},
      {{one, "second=2 frame=121 state=cc men=1 body:Man#0=22 gate:Gate#0=5/5"},
       "the traces part at second 2 (line 2): frame is 120 in A, 121 in B"},
      {{one, "second=2 frame=120 state=cc men=2 body:Man#0=22 body:Man#1=9 gate:Gate#0=5/5"},
       "the traces part at second 2 (line 2): men is 1 in A, 2 in B"},
      {{one, "second=2 frame=120 state=cc men=1 body:Man#0=22 body:Man#1=9 gate:Gate#0=5/5"},
       "body:Man#1 only in B"},
      {{one, "second=2 frame=120 state=cc men=1 gate:Gate#0=5/5"}, "body:Man#0 only in A"},
      {{one, "second=2 frame=120 state=cc men=1 body:Man#0=22"}, "gate:Gate#0 only in A"},
      {{one}, "B ends before second 2; A goes on"},
      {{one, "second=2 frame=120 state=zz men=1 body:Man#0=22 gate:Gate#0=5/5"},
       "only the state hash differs"},
  };
  EXPECT_EQ(FirstTraceDifference({one, two}, {one, two}), std::nullopt);
  for (const Case& c : cases) {
    auto verdict = FirstTraceDifference({one, two}, c.b);
    // Stops the test here, as the next line dereferences the verdict.
    ASSERT_TRUE(verdict) << c.verdict;
    EXPECT_NE(verdict->find(c.verdict), std::string::npos) << *verdict;
  }
  EXPECT_EQ(*FirstTraceDifference({one}, {one, two}), "A ends before second 2; B goes on");
}

}  // namespace
