#pragma once
// The pinned pictures of the catalogue: the classic list's hexcodes and the large pictures (single
// pictures or scenes composed of several), read from the text files beside this tool.
#include <string>
#include <string_view>
#include <vector>

namespace pb::level_catalog {

// One picture of a scene: its hexcode and where it goes in the scene's 144-unit square.
struct ScenePiece {
  std::string hexcode;
  double x = 0;
  double y = 0;
  double size = 0;  // the width the 72-unit picture is drawn at
};

struct LargeEntry {
  std::string sceneId;             // empty for a single picture
  std::vector<ScenePiece> pieces;  // one piece covering the whole picture for a single picture
};

template <class T>
struct Parsed {
  std::vector<T> entries;
  std::string error;  // the first fault, "line N: ..."; entries are empty then
};

// Words separated by white space; '#' starts a comment. Each word is an upper-case hexcode such as
// "1F34E" (single code points only); a hexcode given twice is an error.
Parsed<std::string> ParseClassicSelection(std::string_view text);

// One entry per line: a hexcode, or "scene ID HEX@X,Y,SIZE ...". Ids and hexcodes are unique.
Parsed<LargeEntry> ParseLargeSelection(std::string_view text);

bool IsHexcode(std::string_view word);

}  // namespace pb::level_catalog
