/*
 * Reads a level from JSON into a LevelFile, or returns one line saying what is wrong and where.
 * LoadLevelFile reads the file, passes the text to ParseLevelFile and then checks that the
 * pictures it names exist in the level's folder and look like PNG images. ParseLevelFile tests
 * size and nesting, parses, and lets LevelReader walk the tree. Checks run from cheap to costly
 * and stop at the first fault, so later steps can rely on earlier ones. The pictures are checked
 * here but not decoded.
 */
#include "content/level_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace pb {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr std::string_view kFormat = "pencilbox-level";
constexpr int kVersion = 1;

// Checked on disk before the text is read into memory, and again in ParseLevelFile, which can also
// be given text directly.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;
constexpr int kMaxNesting = 32;  // the format itself nests 5 deep
// LevelBuilder's sorting bands lie 10000 apart and add the path index, so this limit must stay
// below that distance.
constexpr std::size_t kMaxPaths = 2000;
constexpr std::size_t kMaxPathPoints = 20000;
constexpr std::size_t kMaxOutlinePoints = 20000;
constexpr std::size_t kMaxCurveKeys = 1000;
constexpr std::size_t kMaxColors = 256;
constexpr std::size_t kMaxFinishSprites = 64;
constexpr std::size_t kMaxIdBytes = 64;
constexpr std::size_t kMaxNameBytes = 128;
constexpr std::size_t kMaxTextBytes = 1000;
constexpr std::size_t kMaxImageNameBytes = 255;
// Caps the cost of decoding: a picture of 4096 x 4096 with four bytes per pixel takes 64 MiB.
constexpr std::uint32_t kMaxImageSide = 4096;
// Applies to each axis separately, in level units.
constexpr float kClosedPathTolerance = 1e-4f;
constexpr double kUnitQuaternionTolerance = 0.01;

// An interval of accepted numbers; the lower end may be open (0 excluded for speeds and sizes).
struct Range {
  // The upper end is always included; only the lower one can be left out.
  double min;
  double max;
  bool minExcluded = false;
};

constexpr Range kCoordinate{-10000, 10000};
constexpr Range kPathSpeed{0, 1000, true};
constexpr Range kLevelSpeed{0, 100, true};
constexpr Range kLineWidth{0, 100, true};
constexpr Range kPixelsPerUnit{0, 10000, true};
constexpr Range kCameraSize{0, 1000, true};
constexpr Range kCameraSpeed{0, 1, true};
constexpr Range kFramingSpeed{0, 10, true};
// The lower end is above zero, so an accepted framing cannot flatten the picture to nothing. The
// pencil's scale below may be zero or negative.
constexpr Range kFramingScale{0.1, 100};
constexpr Range kPencilScale{-100, 100};
constexpr Range kPencilTransitionSpeed{0, 1000};
constexpr Range kSpreadingPower{0, 100};
// Wider than a unit quaternion needs, so that a slightly long one reaches the length check in
// AsQuaternion; that check is the real limit.
constexpr Range kQuaternionPart{-1.5, 1.5};
constexpr Range kCurveTime{0, 10000};
constexpr Range kCurveValue{0, 1};

// Six significant digits at most, without trailing zeros, so 10000 prints as 10000 and 0.1 as 0.1.
// The buffer is larger than any such text.
std::string FormatNumber(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%g", value);
  return text.data();
}

// Mathematical interval notation: path speed prints as (0, 1000], which tells the author that 0
// itself is refused.
std::string Describe(Range range) {
  return (range.minExcluded ? "(" : "[") + FormatNumber(range.min) + ", " + FormatNumber(range.max) + "]";
}

// A short, single-line rendering of a value for error messages.
std::string Describe(const Json& value) {
  // Containers are named and not printed, as their text could be megabytes long.
  if (value.is_object()) return "an object";
  if (value.is_array()) return "an array";
  constexpr std::size_t kMaxShown = 40;
  // Non-ASCII characters are escaped, so the cut below cannot split a multi-byte character, and
  // invalid UTF-8 is replaced where dump would otherwise throw.
  std::string shown = value.dump(-1, ' ', true, Json::error_handler_t::replace);
  // The result stays within 40 bytes: 37 of the text and three dots.
  if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown - 3) + "...";
  return shown;
}

// Going through a JSON string adds the quotes, escapes control characters and applies the same
// 40-byte cut.
std::string Quoted(std::string_view text) { return Describe(Json(std::string(text))); }

// The top level has an empty path, so "paths" stays "paths", while "paths[2]" with "color" gives
// "paths[2].color".
std::string Join(const std::string& where, std::string_view key) {
  return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string Index(const std::string& where, std::size_t index) {
  return where + "[" + std::to_string(index) + "]";
}

bool EndsWithPng(std::string_view name) {
  constexpr std::string_view kExtension = ".png";
  // The name must be longer than the extension, so ".png" alone is refused; this also keeps the
  // subtraction below from wrapping.
  if (name.size() <= kExtension.size()) return false;
  const std::string_view tail = name.substr(name.size() - kExtension.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    // Folds only ASCII letters, so "CAT.PNG" is accepted whatever the locale.
    const char lower = (tail[i] >= 'A' && tail[i] <= 'Z') ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
    if (lower != kExtension[i]) return false;
  }
  return true;
}

bool IsValidId(std::string_view id) {
  if (id.empty() || id.size() > kMaxIdBytes) return false;
  for (const char c : id) {
    // Ranges are spelled out because the character functions of the C library depend on the
    // locale.
    const bool allowed =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

// Returns 0 to 15, or -1 for any other character, which the caller must test before combining two
// digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA"; nothing when the text has another shape.
std::optional<Color> ParseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1, so a colour without the last two digits is opaque.
  std::array<float, 4> channels{0, 0, 0, 1};
  // Seven characters give channels 0 to 2 and nine give 0 to 3. For "#FF8000" the pairs are 255,
  // 128 and 0, hence 1, about 0.502 and 0, with alpha left at 1.
  for (std::size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
    const int high = HexDigit(text[channel * 2 + 1]);
    const int low = HexDigit(text[channel * 2 + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// "line L, column C" of the character at which the JSON parser stopped (byte counts from 1).
std::string DescribePosition(std::string_view text, std::size_t byte) {
  // The parser counts from 1 and may point past the end of the text or give 0, so the value is
  // shifted and clamped to a valid prefix length.
  const std::size_t position = std::min(byte == 0 ? 0 : byte - 1, text.size());
  const std::string_view before = text.substr(0, position);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(position - lineStart + 1);
}

// Whether arrays and objects nest deeper than the limit. Checked before parsing, because the parsed tree
// of a deeply nested text costs far more memory than the text itself.
bool NestsDeeperThan(std::string_view text, int limit) {
  // With a limit of 32, the 33rd bracket still open at the same time ends the scan. Only depth is
  // measured here; whether brackets match is left to the parser.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string. Brackets inside strings are
      // text and must not count.
      if (c == '\\') ++i;
      if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

// An absent optional field leaves its target untouched, so the default in the record's own
// declaration applies.
enum class Presence { kOptional, kRequired };

// Walks a parsed level text into a LevelFile, stopping at the first fault, which it keeps as
// "where: what" (where is the field's path, such as paths[2].color). The readers return deduced lambda
// types, so each is defined before its first use and the entry point comes last.
class LevelReader {
 private:
  // Returns false in every case, so a reader can report and give up in one return statement, and
  // the && chains above it stop there. The first error is therefore the one that is kept.
  bool Fail(const std::string& where, const std::string& what) {
    error_ = where.empty() ? what : where + ": " + what;
    return false;
  }

  // Reads object[key] with read(value, where) when present; a required field that is absent is a fault.
  template <typename Read>
  bool Field(const Json& object, const std::string& where, std::string_view key, Presence presence,
             Read&& read) {
    // The value must already be known to be an object. The callers make sure of that with
    // ExpectObject or, at the top level, with is_object.
    const auto found = object.find(std::string(key));
    if (found == object.end()) {
      return presence == Presence::kOptional || Fail(where, "missing required field " + Quoted(key));
    }
    // A field set to null counts as present and reaches the reader, whose type check refuses it.
    return read(*found, Join(where, key));
  }

  // Unknown fields are faults, so that a misspelt field never silently falls back to its default.
  bool KnownFields(const Json& object, const std::string& where,
                   std::initializer_list<std::string_view> known) {
    for (const auto& item : object.items()) {
      const bool isKnown = std::find(known.begin(), known.end(), item.key()) != known.end();
      if (!isKnown) return Fail(where, "unknown field " + Quoted(item.key()));
    }
    return true;
  }

  // The type is tested first because looking up and listing fields makes sense only on an object.
  // Readers put this call at the head of their chain for that reason.
  bool ExpectObject(const Json& value, const std::string& where,
                    std::initializer_list<std::string_view> known) {
    if (!value.is_object()) return Fail(where, "expected an object, got " + Describe(value));
    return KnownFields(value, where, known);
  }

  // Callers size their vectors from the array after this call, so the limit holds before any
  // memory is reserved.
  bool ExpectArray(const Json& value, const std::string& where, std::size_t maxCount) {
    if (!value.is_array()) return Fail(where, "expected an array, got " + Describe(value));
    if (value.size() > maxCount) {
      return Fail(where, "at most " + std::to_string(maxCount) + " entries allowed, got " +
                             std::to_string(value.size()));
    }
    return true;
  }

  auto AsBool(bool& out) {
    // The lambda holds a reference to its target, so it must be used while the record lives; here
    // each one is passed straight to Field.
    return [this, &out](const Json& value, const std::string& where) {
      if (!value.is_boolean()) return Fail(where, "expected true or false, got " + Describe(value));
      out = value.get<bool>();
      return true;
    };
  }

  bool ReadNumber(const Json& value, const std::string& where, Range range, float& out) {
    if (!value.is_number()) return Fail(where, "expected a number, got " + Describe(value));
    // Integers are accepted as well as fractions. The range is tested on the double, before
    // narrowing to float, so a huge value is refused and never converted.
    const double number = value.get<double>();
    const bool aboveMin = range.minExcluded ? number > range.min : number >= range.min;
    if (!std::isfinite(number) || !aboveMin || number > range.max) {
      return Fail(where, "expected a number in " + Describe(range) + ", got " + Describe(value));
    }
    out = static_cast<float>(number);
    return true;
  }

  auto AsNumber(Range range, float& out) {
    return [this, range, &out](const Json& value, const std::string& where) {
      return ReadNumber(value, where, range, out);
    };
  }

  auto AsText(std::size_t maxBytes, std::string& out) {
    return [this, maxBytes, &out](const Json& value, const std::string& where) {
      if (!value.is_string()) return Fail(where, "expected a string, got " + Describe(value));
      // Taken by reference, so an overlong text is refused without being copied.
      const auto& text = value.get_ref<const std::string&>();
      // The limit counts UTF-8 bytes, not characters: 1000 bytes hold 500 letters of two bytes
      // each.
      if (text.size() > maxBytes) return Fail(where, "longer than " + std::to_string(maxBytes) + " bytes");
      out = text;
      return true;
    };
  }

  bool ReadVersion(const Json& value, const std::string& where, int& out) {
    // A version written as 1.0 is a floating-point number to the parser and is refused here.
    if (!value.is_number_integer()) return Fail(where, "expected an integer, got " + Describe(value));
    if (value != kVersion) {
      return Fail(where, "unsupported version " + Describe(value) + " (this game reads version " +
                             std::to_string(kVersion) + ")");
    }
    out = kVersion;
    return true;
  }

  bool ReadId(const Json& value, const std::string& where, std::string& out) {
    // The type test must stay on the left, since get_ref throws when the value is not a string.
    if (!value.is_string() || !IsValidId(value.get_ref<const std::string&>())) {
      return Fail(where, "expected 1 to " + std::to_string(kMaxIdBytes) +
                             " letters, digits, '-' or '_', got " + Describe(value));
    }
    out = value.get<std::string>();
    return true;
  }

  // Image names are checked for shape here; LoadLevelFile checks the files themselves.
  auto AsImageName(std::string& out) {
    return [this, &out](const Json& value, const std::string& where) {
      if (!value.is_string()) return Fail(where, "expected a file name, got " + Describe(value));
      const auto& name = value.get_ref<const std::string&>();
      // Shape is tested before the extension, so a name such as "../cat.png" is reported as
      // leaving the folder.
      if (name.size() > kMaxImageNameBytes || !IsContainedRelativePath(name)) {
        return Fail(where, "expected a relative file name inside the level's folder, got " + Describe(value));
      }
      if (!EndsWithPng(name)) return Fail(where, "expected a .png file name, got " + Describe(value));
      out = name;
      return true;
    };
  }

  bool ReadColor(const Json& value, const std::string& where, Color& out) {
    // A value of another type and a badly written text both end as nullopt and share one message.
    const std::optional<Color> color =
        value.is_string() ? ParseHexColor(value.get_ref<const std::string&>()) : std::nullopt;
    if (!color) return Fail(where, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(value));
    out = *color;
    return true;
  }

  auto AsColorList(std::vector<Color>& out) {
    return [this, &out](const Json& value, const std::string& where) {
      if (!ExpectArray(value, where, kMaxColors)) return false;
      // Collected in a local list and moved over at the end, so the target keeps its former
      // content when an entry is refused.
      std::vector<Color> colors(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (!ReadColor(value[i], Index(where, i), colors[i])) return false;
      }
      out = std::move(colors);
      return true;
    };
  }

  // A fixed-size array of numbers, such as [x, y] or [x, y, z].
  template <std::size_t N>
  bool ReadNumbers(const Json& value, const std::string& where, Range range, std::string_view shape,
                   std::array<float, N>& out) {
    // The length must match exactly; a missing or extra number is refused, not padded or ignored.
    if (!value.is_array() || value.size() != N) {
      return Fail(where, "expected " + std::string(shape) + ", got " + Describe(value));
    }
    for (std::size_t i = 0; i < N; ++i) {
      // The index goes into the path, so an error names the single number, for example
      // "paths[0].points[3][1]".
      if (!ReadNumber(value[i], Index(where, i), range, out[i])) return false;
    }
    return true;
  }

  bool ReadVec2(const Json& value, const std::string& where, Vec2& out) {
    std::array<float, 2> xy{};
    if (!ReadNumbers(value, where, kCoordinate, "[x, y]", xy)) return false;
    out = {xy[0], xy[1]};
    return true;
  }

  auto AsVec2(Vec2& out) {
    return [this, &out](const Json& value, const std::string& where) { return ReadVec2(value, where, out); };
  }

  auto AsVec3(Range range, Vec3& out) {
    return [this, range, &out](const Json& value, const std::string& where) {
      std::array<float, 3> xyz{};
      if (!ReadNumbers(value, where, range, "[x, y, z]", xyz)) return false;
      out = {xyz[0], xyz[1], xyz[2]};
      return true;
    };
  }

  // A rotation as [x, y, z, w]; it must be of unit length up to rounding and is normalised.
  auto AsQuaternion(Quaternion& out) {
    return [this, &out](const Json& value, const std::string& where) {
      std::array<float, 4> q{};
      if (!ReadNumbers(value, where, kQuaternionPart, "[x, y, z, w]", q)) return false;
      const double length =
          std::sqrt(double{q[0]} * q[0] + double{q[1]} * q[1] + double{q[2]} * q[2] + double{q[3]} * q[3]);
      // A length of 1.005 passes and is corrected below, while 1.02 is refused. All zeros have
      // length 0 and fail here, so the division that follows never divides by zero.
      if (std::abs(length - 1) > kUnitQuaternionTolerance) {
        return Fail(where,
                    "expected a unit quaternion [x, y, z, w], got one of length " + FormatNumber(length));
      }
      const auto scale = static_cast<float>(1 / length);
      out = {q[0] * scale, q[1] * scale, q[2] * scale, q[3] * scale};
      return true;
    };
  }

  // Sets no minimum; the curve and outline readers add their own after this returns.
  bool ReadPointList(const Json& value, const std::string& where, std::size_t maxCount,
                     std::vector<Vec2>& out) {
    if (!ExpectArray(value, where, maxCount)) return false;
    std::vector<Vec2> points(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!ReadVec2(value[i], Index(where, i), points[i])) return false;
    }
    out = std::move(points);
    return true;
  }

  bool ReadBezierPoints(const Json& value, const std::string& where, std::vector<Vec2>& out) {
    if (!ReadPointList(value, where, kMaxPathPoints, out)) return false;
    // One curve needs 4 points and each further curve adds 3, so 7 points make two curves and 6
    // are refused. The size test comes first, because for an empty list the unsigned subtraction
    // would wrap around.
    if (out.size() < 4 || (out.size() - 1) % 3 != 0) {
      return Fail(where, "expected 3n+1 points (anchor, control, control, anchor, ...), got " +
                             std::to_string(out.size()));
    }
    return true;
  }

  // Only a colouring path has an area, hence outlines.
  auto AsOutline(const PathRecord& path, std::vector<Vec2>& out) {
    return [this, &path, &out](const Json& value, const std::string& where) {
      // Reads isBorder from the record being filled, so that field must be read before either
      // outline.
      if (path.isBorder) return Fail(where, "only colouring paths (isBorder false) have an outline");
      if (!ReadPointList(value, where, kMaxOutlinePoints, out)) return false;
      // Fewer than three points enclose no area.
      if (out.size() < 3) return Fail(where, "expected at least 3 points, got " + std::to_string(out.size()));
      return true;
    };
  }

  auto AsProgressCurve(std::vector<CurveKey>& out) {
    return [this, &out](const Json& value, const std::string& where) {
      if (!ExpectArray(value, where, kMaxCurveKeys)) return false;
      if (value.size() < 2)
        return Fail(where, "expected at least 2 keys, got " + std::to_string(value.size()));
      std::vector<CurveKey> keys(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string keyWhere = Index(where, i);
        if (!value[i].is_array() || value[i].size() != 2) {
          return Fail(keyWhere, "expected [time, progress], got " + Describe(value[i]));
        }
        if (!ReadNumber(value[i][0], Index(keyWhere, 0), kCurveTime, keys[i].time) ||
            !ReadNumber(value[i][1], Index(keyWhere, 1), kCurveValue, keys[i].value)) {
          return false;
        }
        // Together with the next check this gives keys that start at 0 and have strictly
        // increasing times, so two neighbours never share a time and the span between them is
        // never zero. Keys at 0, 1, 1 are refused at the third. Only times are ordered; progress
        // may fall from one key to the next.
        if (i == 0 && keys[i].time != 0) return Fail(keyWhere, "the first key must be at time 0");
        if (i > 0 && keys[i].time <= keys[i - 1].time) return Fail(keyWhere, "times must increase");
      }
      out = std::move(keys);
      return true;
    };
  }

  bool ReadSprite(const Json& value, const std::string& where, SpriteRecord& out) {
    // Only the image is required. Position and resolution keep the defaults of SpriteRecord when
    // absent.
    return ExpectObject(value, where, {"image", "position", "pixelsPerUnit"}) &&
           Field(value, where, "image", Presence::kRequired, AsImageName(out.image)) &&
           Field(value, where, "position", Presence::kOptional, AsVec2(out.position)) &&
           Field(value, where, "pixelsPerUnit", Presence::kOptional,
                 AsNumber(kPixelsPerUnit, out.pixelsPerUnit));
  }

  auto AsSpriteList(std::vector<SpriteRecord>& out) {
    return [this, &out](const Json& value, const std::string& where) {
      if (!ExpectArray(value, where, kMaxFinishSprites)) return false;
      // Each entry starts as a default SpriteRecord, so what one sprite leaves out is never taken
      // from the one before.
      std::vector<SpriteRecord> sprites(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (!ReadSprite(value[i], Index(where, i), sprites[i])) return false;
      }
      out = std::move(sprites);
      return true;
    };
  }

  auto AsLevelTransform(LevelTransform& out) {
    return [this, &out](const Json& value, const std::string& where) {
      // Each part is optional by itself, so a level can change the scale alone and keep the
      // default position and speed.
      return ExpectObject(value, where, {"localPosition", "localScale", "speed"}) &&
             Field(value, where, "localPosition", Presence::kOptional,
                   AsVec3(kCoordinate, out.LocalPosition)) &&
             Field(value, where, "localScale", Presence::kOptional, AsVec3(kFramingScale, out.LocalScale)) &&
             Field(value, where, "speed", Presence::kOptional, AsNumber(kFramingSpeed, out.Speed));
    };
  }

  auto AsCamera(CameraTransitionData& out) {
    return [this, &out](const Json& value, const std::string& where) {
      return ExpectObject(value, where, {"position", "size", "transitionSpeed"}) &&
             Field(value, where, "position", Presence::kOptional, AsVec3(kCoordinate, out.Position)) &&
             Field(value, where, "size", Presence::kOptional, AsNumber(kCameraSize, out.Size)) &&
             Field(value, where, "transitionSpeed", Presence::kOptional,
                   AsNumber(kCameraSpeed, out.TransitionSpeed));
    };
  }

  auto AsPencilPose(PencilTransitionData& out) {
    return [this, &out](const Json& value, const std::string& where) {
      // The rotation is stored normalised, whatever small rounding the file contains.
      return ExpectObject(value, where, {"position", "rotation", "scale"}) &&
             Field(value, where, "position", Presence::kOptional, AsVec3(kCoordinate, out.Position)) &&
             Field(value, where, "rotation", Presence::kOptional, AsQuaternion(out.Rotation)) &&
             Field(value, where, "scale", Presence::kOptional, AsVec3(kPencilScale, out.Scale));
    };
  }

  bool ReadExercise(const Json& value, const std::string& where, LevelExerciseRecord& out) {
    // An exercise may be empty. An empty image name means there is no picture, and CheckImages
    // skips it.
    return ExpectObject(value, where, {"text", "image"}) &&
           Field(value, where, "text", Presence::kOptional, AsText(kMaxTextBytes, out.text)) &&
           Field(value, where, "image", Presence::kOptional, AsImageName(out.image));
  }

  bool ReadPath(const Json& value, const std::string& where, PathRecord& path) {
    // The chain runs left to right and stops at the first false, so its order carries meaning:
    // isBorder must precede outline and fenceOutline, whose reader depends on it. A new field has
    // to be added both to the list of known names and to the chain. The sprite record is created
    // only when the field is present, which is how the level builder tells a path with its own
    // picture from one without.
    const bool fieldsRead =
        ExpectObject(
            value, where,
            {"name", "isBorder", "color", "speed", "points", "closed", "lineWidth", "sprite", "outline",
             "fenceOutline", "progressCurve", "pencilTransitionSpeed", "camera", "dontSetCameraToDefault",
             "startPencil", "additionalSpreadingPower", "levelTransform", "toEnableOnFinish"}) &&
        Field(value, where, "name", Presence::kOptional, AsText(kMaxNameBytes, path.name)) &&
        Field(value, where, "isBorder", Presence::kRequired, AsBool(path.isBorder)) &&
        Field(value, where, "color", Presence::kRequired,
              [&](const Json& v, const std::string& w) { return ReadColor(v, w, path.color); }) &&
        Field(value, where, "speed", Presence::kOptional, AsNumber(kPathSpeed, path.speed)) &&
        Field(value, where, "points", Presence::kRequired,
              [&](const Json& v, const std::string& w) { return ReadBezierPoints(v, w, path.points); }) &&
        Field(value, where, "closed", Presence::kOptional, AsBool(path.closed)) &&
        Field(value, where, "lineWidth", Presence::kOptional, AsNumber(kLineWidth, path.lineWidth)) &&
        Field(value, where, "sprite", Presence::kOptional,
              [&](const Json& v, const std::string& w) { return ReadSprite(v, w, path.sprite.emplace()); }) &&
        Field(value, where, "outline", Presence::kOptional, AsOutline(path, path.outline)) &&
        Field(value, where, "fenceOutline", Presence::kOptional, AsOutline(path, path.fenceOutline)) &&
        Field(value, where, "progressCurve", Presence::kOptional, AsProgressCurve(path.progressCurve)) &&
        Field(value, where, "pencilTransitionSpeed", Presence::kOptional,
              AsNumber(kPencilTransitionSpeed, path.pencilTransitionSpeed)) &&
        Field(value, where, "camera", Presence::kOptional, AsCamera(path.camera)) &&
        Field(value, where, "dontSetCameraToDefault", Presence::kOptional,
              AsBool(path.dontSetCameraToDefault)) &&
        Field(value, where, "startPencil", Presence::kOptional, AsPencilPose(path.startPencil)) &&
        Field(value, where, "additionalSpreadingPower", Presence::kOptional,
              AsNumber(kSpreadingPower, path.additionalSpreadingPower)) &&
        Field(value, where, "levelTransform", Presence::kOptional, AsLevelTransform(path.levelTransform)) &&
        Field(value, where, "toEnableOnFinish", Presence::kOptional, AsSpriteList(path.toEnableOnFinish));
    if (!fieldsRead) return false;
    // Checked after the whole chain because it needs both closed and points, which may appear in
    // the file in any order. By now there are at least four points, so front and back exist.
    if (path.closed) {
      const Vec2 gap = path.points.back() - path.points.front();
      // End points 0.00005 apart on each axis count as the same; a gap of 0.001 on either axis is
      // refused.
      if (std::abs(gap.x) > kClosedPathTolerance || std::abs(gap.y) > kClosedPathTolerance) {
        return Fail(Join(where, "points"), "a closed path must end on its first point");
      }
    }
    return true;
  }

  bool ReadPaths(const Json& value, const std::string& where, std::vector<PathRecord>& out) {
    if (!ExpectArray(value, where, kMaxPaths)) return false;
    // ExpectArray sets only an upper limit, and an empty level could have no current path.
    if (value.empty()) return Fail(where, "a level needs at least one path");
    std::vector<PathRecord> paths(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!ReadPath(value[i], Index(where, i), paths[i])) return false;
    }
    out = std::move(paths);
    return true;
  }

 public:
  bool ReadLevel(const Json& root, LevelFile& level) {
    if (!root.is_object()) return Fail("", "expected a JSON object at the top level, got " + Describe(root));
    // Format and version are checked before unknown fields. A file of another version may hold
    // fields this reader does not know, and its author should be told about the version, not about
    // the first such field.
    return Field(root, "", "format", Presence::kRequired,
                 [&](const Json& v, const std::string& w) {
                   // The string test guards get_ref, which throws on other types.
                   const bool known = v.is_string() && v.get_ref<const std::string&>() == kFormat;
                   return known || Fail(w, "expected " + Quoted(kFormat) + ", got " + Describe(v));
                 }) &&
           Field(root, "", "version", Presence::kRequired,
                 [&](const Json& v, const std::string& w) { return ReadVersion(v, w, level.version); }) &&
           KnownFields(root, "",
                       {"format", "version", "id", "hasAutoMode", "largeLevel", "levelSpeed", "exercise",
                        "mainColors", "additionalColors", "defaultFraming", "paths"}) &&
           Field(root, "", "id", Presence::kRequired,
                 [&](const Json& v, const std::string& w) { return ReadId(v, w, level.id); }) &&
           Field(root, "", "hasAutoMode", Presence::kOptional, AsBool(level.hasAutoMode)) &&
           Field(root, "", "largeLevel", Presence::kOptional, AsBool(level.largeLevel)) &&
           Field(root, "", "levelSpeed", Presence::kOptional, AsNumber(kLevelSpeed, level.levelSpeed)) &&
           Field(root, "", "exercise", Presence::kOptional,
                 [&](const Json& v, const std::string& w) { return ReadExercise(v, w, level.exercise); }) &&
           Field(root, "", "mainColors", Presence::kOptional, AsColorList(level.mainColors)) &&
           Field(root, "", "additionalColors", Presence::kOptional, AsColorList(level.additionalColors)) &&
           Field(root, "", "defaultFraming", Presence::kOptional, AsLevelTransform(level.defaultFraming)) &&
           Field(root, "", "paths", Presence::kRequired,
                 [&](const Json& v, const std::string& w) { return ReadPaths(v, w, level.paths); });
  }

  // Has content only after ReadLevel has returned false.
  const std::string& Error() const { return error_; }

 private:
  std::string error_;
};

// Keeps the error on one line whatever the file name holds.
std::string PrintableName(std::string_view name) {
  std::string printable(name);
  for (char& c : printable) {
    // Control characters become question marks, so a name with a line break in it shows as "a?b".
    // The cast is needed because char may be signed, and bytes above 0x7f would then compare as
    // negative.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return printable;
}

// A rejected result has no level and a filled error, while an accepted one has a level and an
// empty error; callers can test either.
LevelFileResult Rejected(std::string_view fileName, const std::string& fault) {
  return {std::nullopt, "level file " + PrintableName(fileName) + ": " + fault};
}

// Returns the fault, or nothing when the whole file is in text.
std::optional<std::string> ReadWholeFile(const fs::path& file, std::string& text) {
  std::error_code error;
  // Follows links, so a link to a regular file is accepted. With the error code passed in, a
  // failing call does not throw; it shows as a status that does not exist.
  const fs::file_status status = fs::status(file, error);
  if (!fs::exists(status)) return "not found";
  // Refuses folders and devices before their size is asked for, since only a regular file has a
  // meaningful one.
  if (!fs::is_regular_file(status)) return "not a regular file";
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) return "cannot be read";
  // Must come before the resize below, which reserves the full size at once.
  if (size > kMaxFileBytes) return "larger than 16 MiB";
  std::ifstream stream(file, std::ios::binary);
  text.resize(static_cast<std::size_t>(size));
  stream.read(text.data(), static_cast<std::streamsize>(size));
  // Catches a file that could not be opened and one that became shorter since its size was taken.
  if (!stream || stream.gcount() != static_cast<std::streamsize>(size)) return "cannot be read";
  return std::nullopt;
}

// Compares whole path components, so "/a/levels2/x.png" is not taken to lie in "/a/levels", as it
// would be by comparing text. The folder itself does not count as inside. Both paths must be
// canonical, or ".." and links would distort the answer.
bool IsStrictlyInside(const fs::path& path, const fs::path& folder) {
  auto part = path.begin();
  for (const fs::path& folderPart : folder) {
    if (part == path.end() || *part != folderPart) return false;
    ++part;
  }
  return part != path.end();
}

std::uint32_t ReadBigEndian32(const std::array<unsigned char, 24>& bytes, std::size_t offset) {
  // Each byte is widened to 32 unsigned bits before shifting, as a plain int could overflow at 24.
  // The bytes 0, 0, 3, 112 give 3 * 256 + 112 = 880. The offset may be at most 20.
  return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
         std::uint32_t{bytes[offset + 2]} << 8 | std::uint32_t{bytes[offset + 3]};
}

// Reads only the signature and the image header, which is enough to refuse a file before decoding it.
std::optional<std::string> CheckPngHeader(const fs::path& file, const std::string& shownName) {
  // The eight signature bytes, then the length 13 and type of the header chunk, which the PNG
  // standard requires to come first.
  constexpr std::array<unsigned char, 16> kSignatureAndHeaderChunk{
      0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Sixteen fixed bytes, four for the width and four for the height.
  std::array<unsigned char, 24> bytes{};
  std::ifstream stream(file, std::ios::binary);
  stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that is too short or cannot be opened delivers fewer bytes and is reported as no PNG
  // image.
  const bool complete = stream.gcount() == static_cast<std::streamsize>(bytes.size());
  if (!complete ||
      !std::equal(kSignatureAndHeaderChunk.begin(), kSignatureAndHeaderChunk.end(), bytes.begin())) {
    return shownName + " is not a PNG image";
  }
  const std::uint32_t width = ReadBigEndian32(bytes, 16);
  const std::uint32_t height = ReadBigEndian32(bytes, 20);
  if (width == 0 || height == 0) return shownName + " is not a PNG image (its header gives a zero size)";
  // Each side is limited by itself; exactly 4096 is still accepted.
  if (width > kMaxImageSide || height > kMaxImageSide) {
    return shownName + " is " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than " + std::to_string(kMaxImageSide) + " x " + std::to_string(kMaxImageSide);
  }
  return std::nullopt;
}

// The name's shape was checked when parsing; this resolves links so that none leads out of the folder.
std::optional<std::string> CheckImage(const fs::path& realFolder, const std::string& name) {
  const std::string shownName = Quoted(name);
  std::error_code error;
  const fs::path candidate = realFolder / fs::path(name);
  const fs::file_status status = fs::status(candidate, error);
  if (!fs::exists(status)) return shownName + " not found";
  // Gives the real location with links resolved. It needs an existing file, hence the earlier
  // test, and a failure in between is reported as not found.
  const fs::path realImage = fs::canonical(candidate, error);
  if (error) return shownName + " not found";
  // The folder passed in must be canonical too, or a level reached through a link would have its
  // own pictures refused.
  if (!IsStrictlyInside(realImage, realFolder)) return shownName + " leads outside the level's folder";
  if (!fs::is_regular_file(status)) return shownName + " is not a regular file";
  // Opens the resolved path, the one that was just compared with the folder, and not the name as
  // written.
  return CheckPngHeader(realImage, shownName);
}

std::optional<std::string> CheckImages(const LevelFile& level, const fs::path& folder) {
  std::error_code error;
  // A file given by name alone has an empty parent path, which stands for the current folder.
  const fs::path realFolder = fs::canonical(folder.empty() ? fs::path(".") : folder, error);
  if (error) return std::string("the level's folder cannot be resolved");
  // Pairs a field's path with a pointer to the name inside level, which stays unchanged during the
  // call, so the pointers remain valid.
  std::vector<std::pair<std::string, const std::string*>> images;
  if (!level.exercise.image.empty()) images.emplace_back("exercise.image", &level.exercise.image);
  for (std::size_t i = 0; i < level.paths.size(); ++i) {
    const PathRecord& path = level.paths[i];
    const std::string where = Index("paths", i);
    if (path.sprite) images.emplace_back(where + ".sprite.image", &path.sprite->image);
    for (std::size_t j = 0; j < path.toEnableOnFinish.size(); ++j) {
      images.emplace_back(Index(where + ".toEnableOnFinish", j) + ".image", &path.toEnableOnFinish[j].image);
    }
  }
  // Goes through the pictures in the order collected, exercise first and then path by path, so the
  // first bad one is named with its field, such as "paths[4].sprite.image".
  for (const auto& [where, name] : images) {
    if (auto fault = CheckImage(realFolder, *name)) return where + ": " + *fault;
  }
  return std::nullopt;
}

}  // namespace

bool IsContainedRelativePath(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    // Backslash and colon are refused because Windows reads them as a separator and a drive mark,
    // so a name means the same on every platform.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
  }
  std::size_t start = 0;
  // The equality matters: for "a/" the second round starts at the end of the name, finds an empty
  // part and refuses it. "pics/cat.png" splits into "pics" and "cat.png" and passes.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    // An empty part covers a leading slash, a trailing one and a doubled one; ".." would climb out
    // of the folder.
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Works on text alone and opens no files, so a level it accepts may still name pictures that do
// not exist. The file name serves only to begin the error message.
LevelFileResult ParseLevelFile(std::string_view json, std::string_view fileName) {
  try {
    if (json.size() > kMaxFileBytes) return Rejected(fileName, "larger than 16 MiB");
    if (NestsDeeperThan(json, kMaxNesting)) {
      return Rejected(fileName, "nested deeper than " + std::to_string(kMaxNesting) + " levels");
    }
    Json root;
    // A failure to parse is caught here to report its position. The parse_error handler comes
    // first because that type derives from the general exception, which is left with numbers too
    // large to represent, such as 1e999.
    try {
      root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& error) {
      return Rejected(fileName, "not valid JSON (" + DescribePosition(json, error.byte) + ")");
    } catch (const Json::exception&) {
      return Rejected(fileName, "not valid JSON (a number is out of range)");
    }
    LevelReader reader;
    LevelFile level;
    // On a fault the partly filled level is dropped, so no caller sees half-read values.
    if (!reader.ReadLevel(root, level)) return Rejected(fileName, reader.Error());
    return {std::move(level), {}};
  } catch (const std::exception& error) {
    // The remaining exceptions, such as running out of memory, become an ordinary rejection too.
    return Rejected(fileName, std::string("cannot be read (") + error.what() + ")");
  }
}

LevelFileResult LoadLevelFile(const std::filesystem::path& file) {
  // Declared outside the try block so the handler can name the file; it stays empty if the
  // conversion of the path itself throws.
  std::string fileName;
  try {
    fileName = file.generic_string();
    std::string text;
    if (auto fault = ReadWholeFile(file, text)) return Rejected(fileName, *fault);
    LevelFileResult result = ParseLevelFile(text, fileName);
    if (!result.level) return result;
    // Runs only on a parsed level, because CheckImage relies on the names having passed
    // IsContainedRelativePath. Picture names are relative to the folder that holds the level file.
    if (auto fault = CheckImages(*result.level, file.parent_path())) return Rejected(fileName, *fault);
    return result;
  } catch (const std::exception& error) {
    return Rejected(fileName, std::string("cannot be read (") + error.what() + ")");
  }
}

}  // namespace pb
