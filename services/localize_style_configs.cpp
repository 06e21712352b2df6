/*
 * Parses the JSON style file into one style per language, with a chain of readers that goes from
 * entry to font asset or material and down to single values. A reader reports a fault as text and
 * its caller puts its own field name in front, so the logged message carries the full path to the
 * fault. A fault in the document's frame ends the load with all styles empty, while a fault inside
 * an entry costs that entry alone.
 */
#include "services/localize_style_configs.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/error_log.h"

namespace pb {
namespace {

using Json = nlohmann::json;

// Each reader fills its value and returns an empty text, or what is wrong: ": problem" about the value
// itself, "field: problem" or "[i]: problem" about a part of it.

std::string Nest(std::string_view field, const std::string& fault) {
  // The fault must not be empty, since front() is read. Nest("bold", ": expected true or false")
  // gives "bold: expected true or false", Nest("faces", "[2]: ...") gives "faces[2]: ...", and
  // Nest("fontAsset", "faces: missing") gives "fontAsset.faces: missing".
  return std::string(field) + (fault.front() == ':' || fault.front() == '[' ? "" : ".") + fault;
}

std::optional<float> FiniteFloat(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // The range is tested as a double, before the cast, because converting a value that float cannot
  // hold is undefined. 1e39 is refused, as the largest float is about 3.4e38.
  if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(number);
}

std::string ReadColor(const Json& value, Color& color) {
  if (!value.is_array() || value.size() != 4) return ": expected [red, green, blue, alpha]";
  // Collected in a local array first, so a bad fourth channel leaves the caller's colour
  // untouched.
  float channels[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const std::optional<float> channel = FiniteFloat(value[i]);
    if (!channel || *channel < 0 || *channel > 1) return ": expected [red, green, blue, alpha] in 0..1";
    channels[i] = *channel;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return {};
}

// A field absent from the object keeps the value the material already had. Reading stops at the
// first fault, with earlier fields already written, so a caller must discard the material when the
// result is not empty.
std::string ReadMaterial(const Json& value, LabelMaterial& material) {
  if (!value.is_object()) return ": expected an object";
  for (const auto& [field, fieldValue] : value.items()) {
    std::string fault;
    if (field == "faceColor") {
      fault = ReadColor(fieldValue, material.faceColor);
    } else if (field == "outlineColor") {
      fault = ReadColor(fieldValue, material.outlineColor);
    } else if (field == "shadowColor") {
      fault = ReadColor(fieldValue, material.shadowColor);
    } else if (field == "outlineWidth") {
      const std::optional<float> width = FiniteFloat(fieldValue);
      if (width && *width >= 0) {
        material.outlineWidth = *width;
      } else {
        fault = ": expected a number, 0 or more";
      }
    } else if (field == "shadowOffset") {
      // The size test comes before the indexing, so a value that is not a two-element array gives
      // nullopt and falls into the error branch.
      const auto x =
          fieldValue.is_array() && fieldValue.size() == 2 ? FiniteFloat(fieldValue[0]) : std::nullopt;
      const auto y =
          fieldValue.is_array() && fieldValue.size() == 2 ? FiniteFloat(fieldValue[1]) : std::nullopt;
      if (x && y) {
        material.shadowOffset = {*x, *y};
      } else {
        fault = ": expected [x, y]";
      }
    } else if (field == "bold") {
      if (fieldValue.is_boolean()) {
        material.bold = fieldValue.get<bool>();
      } else {
        fault = ": expected true or false";
      }
    } else {
      fault = ": unknown field";
    }
    if (!fault.empty()) return Nest(field, fault);
  }
  return {};
}

// A face file must stay inside the content folder: relative, with no ".." step.
bool IsContentRelative(const std::string& file) {
  if (file.empty() || file.front() == '/') return false;
  std::size_t start = 0;
  // Walks the path step by step. "fonts/x.ttf" has 11 characters: the steps are 0 to 5 and 6 to
  // 11, then start becomes 12 and the loop ends. "a/../b" is refused at its second step, while a
  // name such as "..x" passes because the whole step is compared.
  while (start <= file.size()) {
    const std::size_t end = std::min(file.find('/', start), file.size());
    if (file.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

std::string ReadFaces(const Json& value, std::vector<FontFace>& faces) {
  if (!value.is_array() || value.empty()) return ": expected a non-empty list of faces";
  for (std::size_t i = 0; i < value.size(); ++i) {
    const Json& face = value[i];
    // end() stands for "not found" when the face is not an object, so the iterators can be tested
    // below.
    const auto file = face.is_object() ? face.find("file") : face.end();
    const auto index = face.is_object() ? face.find("index") : face.end();
    // The order matters: each iterator is compared with end() before it is dereferenced. Size 2
    // with both keys present rules out further keys, and the upper bound on index keeps the later
    // get<int> from overflowing.
    const bool valid = face.is_object() && face.size() == 2 && file != face.end() && file->is_string() &&
                       IsContentRelative(file->get<std::string>()) && index != face.end() &&
                       index->is_number_integer() && *index >= 0 && *index <= std::numeric_limits<int>::max();
    if (!valid) {
      return "[" + std::to_string(i) +
             "]: expected {\"file\": a path inside the content folder, \"index\": 0 or more}";
    }
    faces.push_back({file->get<std::string>(), index->get<int>()});
  }
  return {};
}

std::string ReadFontAsset(const Json& value, FontAsset& asset) {
  if (!value.is_object()) return ": expected an object";
  for (const auto& [field, fieldValue] : value.items()) {
    std::string fault;
    if (field == "faces") {
      fault = ReadFaces(fieldValue, asset.faces);
    } else if (field == "boldFaces") {
      fault = ReadFaces(fieldValue, asset.boldFaces);
    } else {
      fault = ": unknown field";
    }
    if (!fault.empty()) return Nest(field, fault);
  }
  // ReadFaces already refuses an empty list, so at this point an empty one means the key was
  // absent and the loop never saw it.
  if (asset.faces.empty()) return "faces: missing";
  // Without faces of their own, bold labels use the regular ones.
  if (asset.boldFaces.empty()) asset.boldFaces = asset.faces;
  return {};
}

std::string ReadStyle(const Json& entry, std::string_view language, LocalizationStyleConfig& style) {
  if (!entry.is_object()) return ": expected an object";
  const auto entryLanguage = entry.find("language");
  // The entry must name the language expected at its position, so swapped or shifted entries are
  // reported instead of giving one language another's style.
  if (entryLanguage == entry.end() || *entryLanguage != language) {
    return "language: expected \"" + std::string(language) + "\" at this position";
  }
  // Checked separately, because the loop below visits just the fields that are present and cannot
  // notice a missing one.
  for (const char* field : {"fontAsset", "headerMat", "descMat"}) {
    if (!entry.contains(field)) return std::string(field) + ": missing";
  }
  for (const auto& [field, value] : entry.items()) {
    std::string fault;
    if (field == "fontAsset") {
      fault = ReadFontAsset(value, style.fontAsset);
    } else if (field == "headerMat") {
      fault = ReadMaterial(value, style.headerMat);
    } else if (field == "descMat") {
      fault = ReadMaterial(value, style.descMat);
    } else if (field != "language") {
      fault = ": unknown field";
    }
    if (!fault.empty()) return Nest(field, fault);
  }
  return {};
}

}  // namespace

LocalizeStyleConfigs LoadLocalizeStyleConfigs(std::string_view json, std::string_view fileName) {
  LocalizeStyleConfigs configs;
  const std::string where = "text styles " + std::string(fileName) + ": ";
  // With exceptions off, malformed text yields a discarded value, which the next test catches.
  // That test also makes sure the document is an object before find looks up its members.
  const Json document = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded() || !document.is_object()) {
    LogError(where + "not a JSON object");
    return configs;
  }
  const auto format = document.find("format");
  const auto version = document.find("version");
  if (format == document.end() || *format != "pencilbox-localize-styles" || version == document.end() ||
      *version != 1) {
    LogError(where + "expected format \"pencilbox-localize-styles\" version 1");
    return configs;
  }
  const auto styles = document.find("LocalizationStyles");
  if (styles == document.end() || !styles->is_array()) {
    LogError(where + "LocalizationStyles: expected a list");
    return configs;
  }
  // Counts over the languages, not the file's entries. A list of 8 logs entries 8 and 9 as
  // missing; a list of 12 fills all ten slots and has its last two reported after the loop.
  for (std::size_t i = 0; i < kLocalizeStyleLanguages.size(); ++i) {
    const std::string entryName = "LocalizationStyles[" + std::to_string(i) + "]";
    if (i >= styles->size()) {
      LogError(where + entryName + ": missing; left empty");
      continue;
    }
    // Filled as a local and moved into its slot on success. A half-read style could already hold
    // faces, and IsEmpty would then take it for a usable one.
    LocalizationStyleConfig style;
    const std::string fault = ReadStyle((*styles)[i], kLocalizeStyleLanguages[i], style);
    if (fault.empty()) {
      configs.LocalizationStyles[i] = std::move(style);
    } else {
      // A missing face list in the second entry is logged as
      // "LocalizationStyles[1].fontAsset.faces: missing; left empty", and the loop goes on to the
      // next language.
      LogError(where + Nest(entryName, fault) + "; left empty");
    }
  }
  if (styles->size() > kLocalizeStyleLanguages.size()) {
    LogError(where + "LocalizationStyles: " + std::to_string(styles->size()) + " entries, only the first " +
             std::to_string(kLocalizeStyleLanguages.size()) + " are used");
  }
  return configs;
}

}  // namespace pb
