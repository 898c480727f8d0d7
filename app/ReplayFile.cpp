/*
 * Turns a replay into text and back. Going out, Format writes the header and then has AppendEntry
 * add one line per entry. Coming in, Parse wraps each line in a LineReader and hands header lines
 * to ReadHeader and lines starting with '@' to ReadEntry, which take the words off the same reader
 * in order. The two directions mirror each other, so a new header name or event verb has to be
 * added to both. Bad text stops the parse with a std::runtime_error that starts with the file's
 * name.
 */
#include "ReplayFile.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr int kVersion = 1;

// Inverts puff::KeyFromName by trying candidate names until one maps to the key, so the name
// written is one that function accepts.
std::string KeyName(puff::Key key) {
  static const std::array<const char*, 9> named{"Space",      "Return",  "Escape",
                                                "Backspace",  "Tab",     "LeftArrow",
                                                "RightArrow", "UpArrow", "DownArrow"};
  for (char c = 'A'; c <= 'Z'; ++c)
    if (puff::KeyFromName(std::string(1, c)) == key) return std::string(1, c);
  for (char c = '0'; c <= '9'; ++c)
    if (puff::KeyFromName(std::string(1, c)) == key) return std::string(1, c);
  for (const char* name : named)
    if (puff::KeyFromName(name) == key) return name;
  return "None";
}

// Floats written so that reading them back gives the same bits.
void AppendExact(std::string& out, float value) {
  char text[32];
  // Nine significant digits are enough to tell any two 32-bit floats apart: 1/60 becomes
  // 0.0166666675 and reads back as the same float. With sign and exponent the text stays far below
  // 32 characters.
  int length = std::snprintf(text, sizeof text, "%.9g", value);
  out.append(text, static_cast<std::size_t>(length));
}

std::string Exact(float value) {
  std::string text;
  AppendExact(text, value);
  return text;
}

void AppendNumber(std::string& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room and its error code needs no check. It writes no terminator; the returned pointer marks
  // the end.
  char text[24];
  out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void AppendPoint(std::string& out, const char* verb, puff::Vec2 p) {
  out += verb;
  out += ' ';
  AppendExact(out, p.x);
  out += ' ';
  AppendExact(out, p.y);
}

// The words of one line with a single read position: each Read takes the next word, so the order
// of calls is the order of the format.
class LineReader {
 public:
  LineReader(const std::string& fileName, int number, const std::string& line)
      : _fileName(fileName), _number(number), _words(line) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(_fileName + ":" + std::to_string(_number) + ": " + what);
  }
  template <class T>
  T Read(const char* what) {
    T value{};
    // A number stops at the first character that does not fit: "12x" read as an int gives 12 and
    // leaves "x" for the next Read or for End to refuse.
    if (!(_words >> value)) Fail(std::string("expected ") + what);
    return value;
  }
  // Takes what is left of the line, inner spaces included, without the leading blanks; empty when
  // nothing is left.
  std::string Rest() {
    std::string rest;
    std::getline(_words >> std::ws, rest);
    return rest;
  }
  void End() {
    std::string extra;
    if (_words >> extra) Fail("unexpected \"" + extra + "\"");
  }

 private:
  std::string _fileName;
  int _number;
  std::istringstream _words;
};

// Sets the one field that the line names; a repeated name replaces the earlier value. The checks
// at the bottom run after every header line, and fields not read yet pass them with their
// defaults.
void ReadHeader(LineReader& in, const std::string& name, Replay& replay) {
  if (name == "seed")
    replay.seed = in.Read<std::uint64_t>("a seed");
  else if (name == "fixed-dt")
    replay.fixedDt = in.Read<float>("a frame time in seconds");
  else if (name == "screen") {
    replay.screenWidth = in.Read<int>("a width");
    replay.screenHeight = in.Read<int>("a height");
  } else if (name == "scene")
    replay.scene = in.Read<std::string>("a scene name");
  else if (name == "level")
    replay.level = in.Read<std::string>("a level scene name");
  else if (name == "levels")
    replay.levels = in.Read<int>("a count of levels");
  else if (name == "stored" || name == "data") {
    // The key needs its own statement: an assignment evaluates its right side first, so the number
    // would otherwise be read before the key.
    auto key = in.Read<std::string>("a key");
    (name == "stored" ? replay.stored : replay.data)[key] = in.Read<int>("a whole number");
  } else
    in.Fail("unknown header line \"" + name + "\"");
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
  if (!(replay.fixedDt >= 0)) in.Fail("the frame time must be 0 (real time) or positive");
  if (replay.screenWidth <= 0 || replay.screenHeight <= 0) in.Fail("the screen must have a size");
}

ReplayEntry ReadEntry(LineReader& in, int frame, const std::string& verb) {
  using Type = puff::InputEvent::Type;
  // Only the fields that belong to the verb's kind are filled; the others keep their defaults.
  ReplayEntry e;
  e.frame = frame;
  auto point = [&](Type type) {
    e.input.type = type;
    e.input.position.x = in.Read<float>("x");
    e.input.position.y = in.Read<float>("y");
  };
  if (verb == "down")
    point(Type::PointerDown);
  else if (verb == "move")
    point(Type::PointerMove);
  else if (verb == "up")
    point(Type::PointerUp);
  else if (verb == "key") {
    e.input.type = Type::KeyDown;
    auto name = in.Read<std::string>("a key name");
    if ((e.input.key = puff::KeyFromName(name)) == puff::Key::None)
      in.Fail("unknown key \"" + name + "\"");
  } else if (verb == "screen") {
    e.kind = ReplayEntry::Kind::Screen;
    e.width = in.Read<int>("a width");
    e.height = in.Read<int>("a height");
    if (e.width <= 0 || e.height <= 0) in.Fail("the screen must have a size");
  } else if (verb == "dt") {
    e.kind = ReplayEntry::Kind::FrameTime;
    e.frameTime = in.Read<float>("a frame time in seconds");
    if (!(e.frameTime >= 0)) in.Fail("a frame time cannot be negative");
  } else if (verb == "hash") {
    e.kind = ReplayEntry::Kind::Hash;
    e.second = in.Read<int>("a second");
    e.state = in.Read<std::string>("a state hash");
  } else if (verb == "end") {
    e.kind = ReplayEntry::Kind::End;
    // The summary may contain spaces, so it takes the whole rest of the line, and the End call
    // below finds nothing left.
    e.state = in.Rest();
  } else {
    in.Fail("unknown event \"" + verb + "\" (down, move, up, key, screen, dt, hash, end)");
  }
  in.End();
  return e;
}

}  // namespace

// A PointerDown at (100, 250.5) in frame 12 becomes "@12 down 100 250.5". The text is added in
// place, so a caller can gather many entries in one buffer.
void AppendEntry(std::string& out, const ReplayEntry& e) {
  using Type = puff::InputEvent::Type;
  out += '@';
  AppendNumber(out, e.frame);
  out += ' ';
  switch (e.kind) {
    case ReplayEntry::Kind::Input:
      switch (e.input.type) {
        case Type::PointerDown: AppendPoint(out, "down", e.input.position); break;
        case Type::PointerMove: AppendPoint(out, "move", e.input.position); break;
        case Type::PointerUp: AppendPoint(out, "up", e.input.position); break;
        case Type::KeyDown:
          out += "key ";
          out += KeyName(e.input.key);
          break;
      }
      break;
    case ReplayEntry::Kind::Screen:
      out += "screen ";
      AppendNumber(out, e.width);
      out += ' ';
      AppendNumber(out, e.height);
      break;
    case ReplayEntry::Kind::FrameTime:
      out += "dt ";
      AppendExact(out, e.frameTime);
      break;
    case ReplayEntry::Kind::Hash:
      out += "hash ";
      AppendNumber(out, e.second);
      out += ' ';
      out += e.state;
      break;
    case ReplayEntry::Kind::End:
      out += "end";
      if (!e.state.empty()) {
        out += ' ';
        out += e.state;
      }
      break;
  }
  out += '\n';
}

// Looks at the last entry alone, which is enough because Parse lets nothing follow an End. The
// pointer goes into `entries` and is invalid once that vector grows.
const ReplayEntry* Replay::end() const {
  return !entries.empty() && entries.back().kind == ReplayEntry::Kind::End ? &entries.back()
                                                                           : nullptr;
}

std::string Replay::FormatHeader() const {
  std::ostringstream out;
  out << "# puffpush replay: play it back with --replay FILE\n"
      << "replay " << kVersion << '\n'
      << "seed " << seed << '\n'
      << "fixed-dt " << Exact(fixedDt) << '\n'
      << "screen " << screenWidth << ' ' << screenHeight << '\n'
      << "scene " << scene << '\n';
  // Left out at their defaults, which Parse then leaves in place.
  if (!level.empty()) out << "level " << level << '\n';
  if (levels > 0) out << "levels " << levels << '\n';
  for (const auto& [key, value] : stored) out << "stored " << key << ' ' << value << '\n';
  for (const auto& [key, value] : data) out << "data " << key << ' ' << value << '\n';
  return out.str();
}

std::string Replay::Format() const {
  std::string out = FormatHeader();
  for (const ReplayEntry& e : entries) AppendEntry(out, e);
  return out;
}

// The version line comes first, then header lines, then events whose frames start at 1 and never
// go back: a second @12 is fine, @11 after it is not. Blank and comment lines are skipped but
// still counted, so that line numbers in errors stay right.
Replay Replay::Parse(const std::string& text, const std::string& fileName) {
  Replay replay;
  std::istringstream lines(text);
  std::string line;
  bool versioned = false;
  // Also tells whether the header is over: it stays 0 until the first event line.
  int lastFrame = 0;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    LineReader in(fileName, number, line);
    std::string first;
    {
      // A separate stream looks at the first word, so that a blank line can be skipped without an
      // error from the reader.
      std::istringstream probe(line);
      if (!(probe >> first)) continue;
    }
    // Moves the reader past the word the probe already found.
    in.Read<std::string>("a word");
    if (!versioned) {
      if (first != "replay" || in.Read<int>("a format version") != kVersion)
        in.Fail("not a replay: the first line must be \"replay " + std::to_string(kVersion) + "\"");
      in.End();
      versioned = true;
      continue;
    }
    if (first[0] != '@') {
      if (lastFrame > 0) in.Fail("header line \"" + first + "\" after the first frame");
      ReadHeader(in, first, replay);
      in.End();
      continue;
    }
    int frame = 0;
    try {
      std::size_t used = 0;
      // `used` does not count the '@', hence the + 1: "@12" uses 2 of 3 characters, while "@12x"
      // also uses 2 but has 4 and is set to 0. No digits or a number too large throws a
      // std::logic_error and leaves 0, so the check below refuses all of these.
      frame = std::stoi(first.substr(1), &used);
      if (used + 1 != first.size()) frame = 0;
    } catch (const std::logic_error&) {
    }
    if (frame < 1) in.Fail("expected a frame number such as @12, got \"" + first + "\"");
    if (frame < lastFrame)
      in.Fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
    if (replay.end()) in.Fail("nothing may follow the end");
    lastFrame = frame;
    replay.entries.push_back(ReadEntry(in, frame, in.Read<std::string>("an event")));
  }
  if (!versioned) throw std::runtime_error(fileName + ": empty, not a replay");
  if (replay.scene.empty()) throw std::runtime_error(fileName + ": no \"scene\" in the header");
  return replay;
}

Replay Replay::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::stringstream text;
  // An empty file copies nothing, and Parse then refuses the empty text.
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}
