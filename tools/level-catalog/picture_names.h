#pragma once
// Level ids from OpenMoji's own names: "red apple" becomes the id "red-apple".
#include <map>
#include <string>
#include <string_view>

namespace pb::level_catalog {

struct Annotations {
  std::map<std::string, std::string> byHexcode;  // "1F34E" -> "red apple"
  std::string error;
};

// OpenMoji's data/openmoji.json: a list of objects with "hexcode" and "annotation".
Annotations ParseAnnotations(std::string_view json);

// Lower-case letters and digits, every other run of characters one '-', at most 64 characters; the
// hexcode in lower case when nothing is left.
std::string LevelIdFor(std::string_view annotation, std::string_view hexcode);

}  // namespace pb::level_catalog
