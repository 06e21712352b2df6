#pragma once
// One SVG file to one level: read safely, converted, checked by the game's own level reader, and
// (unless it is a dry run) written as <id>.json with its PNG sprites into the output folder.
#include <filesystem>
#include <optional>
#include <string>

#include "tools/level-import/picture_converter.h"

namespace pb::level_import {

struct ImportOptions {
  ConvertOptions convert;
  std::optional<std::filesystem::path> outputFolder;  // empty: a dry run that writes nothing
};

struct ImportOutcome {
  std::string id;
  std::string error;  // empty when the file was imported
};

// The level id a file name gives: its stem, when that is 1 to 64 letters, digits, '-' or '_'.
std::optional<std::string> LevelIdFor(const std::filesystem::path& file);

// Never throws: every fault, bad input or failed write, is a one-line reason in the outcome.
ImportOutcome ImportSvgFile(const std::filesystem::path& file, const ImportOptions& options);

// The text of an SVG document to a level and its sprites, with no files involved (used by
// ImportSvgFile, the tests and the fuzz target). The level has passed the game's level reader.
ConvertResult ConvertSvgText(std::string_view text, const std::string& id, const ConvertOptions& options);

// Writes <id>.json and its sprites into the folder (made when missing) and loads the level again with the
// game's loader; the reason when any of it fails.
std::optional<std::string> WriteConvertedLevel(const ConvertedLevel& converted,
                                               const std::filesystem::path& folder);

}  // namespace pb::level_import
