#include "engine/core/internal/JsonFile.h"

#include <fstream>
#include <sstream>

namespace puff::detail {

using nlohmann::json;

namespace {

// Builds the document as nlohmann's own DOM parser does, but keeps where a fault was found:
// a number beyond double range is reported with its place like any syntax error.
class PlacedDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  explicit PlacedDomParser(json& result) : json_sax_dom_parser(result, false) {}
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
    overflow = e.id == 406;
    // An overflowing number is reported where it starts, not where the lexer stopped.
    faultAt = overflow && position > token.size() ? position - token.size() + 1 : position;
    return false;
  }
  std::size_t faultAt = 0;
  bool overflow = false;
};

std::string LineAndColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

json JsonFile::Parse(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadError(file.string() + ": cannot be read");
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) throw LoadError(file.string() + ": cannot be read");
  std::string text = buffer.str();
  json doc;
  PlacedDomParser parser(doc);
  if (!json::sax_parse(text, &parser))
    throw LoadError(file.string() + ": " + LineAndColumn(text, parser.faultAt) + ": " +
                    (parser.overflow ? "a number beyond the range of numbers" : "not valid JSON"));
  return doc;
}

}  // namespace puff::detail
