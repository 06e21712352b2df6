/*
 * Turns selected OpenMoji pictures into level files and the lists that name them. Sources is
 * loaded once and then only read, so the worker threads share it without a lock. The classic and
 * the large stage each parse their selection, empty their folder, convert the pictures through
 * RunAll and write their list last, once every conversion has succeeded. Errors travel as text,
 * with an empty string for success. Within a stage, index i ties together a selection entry, its
 * id and its result, so those vectors must keep the same order.
 */
#include "tools/level-catalog/catalog.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "tools/level-catalog/complexity.h"
#include "tools/level-catalog/large_schedule.h"
#include "tools/level-catalog/picture_names.h"
#include "tools/level-catalog/scene_svg.h"
#include "tools/level-catalog/selection.h"
#include "tools/level-import/importer.h"
#include "tools/level-import/palette.h"
#include "tools/level-import/picture_render.h"
#include "tools/level-import/svg_reader.h"

namespace pb::level_catalog {
namespace {

namespace fs = std::filesystem;
using level_import::ConvertOptions;
using level_import::ConvertResult;

// Reads the whole file as bytes; nullopt means that it could not be opened or read.
std::optional<std::string> ReadText(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  // The input stream is tested, not the text stream: copying an empty file marks only the latter
  // as failed, so an empty file gives an empty string rather than an error.
  if (!stream) return std::nullopt;
  return text.str();
}

// Writes beside the target and then renames, so the final name never holds half-written text. The
// folder must already exist.
bool WriteText(const fs::path& file, const std::string& text) {
  const fs::path temporary = file.string() + ".part";
  {
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    stream << text;
    // Flushing here brings a write error to light before the old file is replaced; the end of the
    // block closes the stream ahead of the rename.
    if (!stream.flush()) return false;
  }
  std::error_code error;
  fs::rename(temporary, file, error);
  return !error;
}

// Runs work(i) for every i below count on `jobs` threads; the first error (by index) wins.
std::string RunAll(std::size_t count, unsigned jobs, const std::function<std::string(std::size_t)>& work) {
  // One slot per item: each worker writes only the slots of the indexes it drew, so no lock is
  // needed.
  std::vector<std::string> errors(count);
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    // The atomic increment hands every index to exactly one worker, and a fast worker simply draws
    // more of them. An error does not stop the others; the remaining items still run.
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        errors[i] = work(i);
      } catch (const std::exception& error) {
        // An exception that escaped a thread would end the program, so it becomes that item's
        // error.
        errors[i] = std::string("internal error (") + error.what() + ")";
      }
    }
  };
  {
    std::vector<std::jthread> threads;
    // The calling thread works too: 4 jobs start 3 threads, while 0 or 1 job starts none.
    for (unsigned t = 1; t < std::max(jobs, 1u); ++t) threads.emplace_back(worker);
    worker();
  }
  // By now the jthreads have been joined at the end of their block, so all slots are final.
  // Searching by index makes the reported error independent of which thread finished first.
  for (const std::string& error : errors)
    if (!error.empty()) return error;
  return {};
}

// What every picture needs: its source text, its level id and the wrong colours to offer.
class Sources {
 public:
  explicit Sources(const CatalogOptions& options) : _folder(options.openmojiFolder) {}

  // Must succeed before the other methods are used: until then there are no names for IdFor and no
  // colours for Options.
  std::string Load() {
    const auto annotations = ReadText(_folder / "data" / "openmoji.json");
    if (!annotations) return "cannot read " + (_folder / "data" / "openmoji.json").string();
    Annotations parsed = ParseAnnotations(*annotations);
    if (!parsed.error.empty()) return "data/openmoji.json: " + parsed.error;
    _annotations = std::move(parsed.byHexcode);
    const auto palette = ReadText(_folder / "data" / "color-palette.json");
    if (!palette) return "cannot read " + (_folder / "data" / "color-palette.json").string();
    level_import::PaletteResult colors = level_import::ParsePaletteJson(*palette);
    if (!colors.error.empty()) return "data/color-palette.json: " + colors.error;
    _palette = std::move(colors.colors);
    return {};
  }

  std::optional<std::string> Svg(const std::string& hexcode) const {
    return ReadText(_folder / "color" / "svg" / (hexcode + ".svg"));
  }
  std::string IdFor(const std::string& hexcode) const {
    const auto found = _annotations.find(hexcode);
    // A picture without an annotation passes an empty name, so LevelIdFor has only the hexcode to
    // go by.
    return LevelIdFor(found == _annotations.end() ? std::string() : found->second, hexcode);
  }
  ConvertOptions Options(bool large) const { return {.large = large, .palette = _palette}; }

 private:
  fs::path _folder;
  std::map<std::string, std::string> _annotations;
  std::vector<level_import::Rgb> _palette;
};

// Ids are unique within a list: a second picture with the same name gets its hexcode appended.
std::vector<std::string> UniqueIds(const std::vector<std::string>& hexcodes, const Sources& sources) {
  std::vector<std::string> ids;
  std::set<std::string> taken;
  for (const std::string& hexcode : hexcodes) {
    std::string id = sources.IdFor(hexcode);
    // The first picture keeps the plain id, so the selection's order decides which one is
    // extended. If "star" is taken, a second one with hexcode 2B50 passes "star 2B50" to
    // LevelIdFor.
    if (!taken.insert(id).second) {
      id = LevelIdFor(id + " " + hexcode, hexcode);
      taken.insert(id);
    }
    ids.push_back(std::move(id));
  }
  return ids;
}

// A missing folder is no error for remove_all, so a first run works like a later one. Parent
// folders are made as well, which gives the list files their levels folder.
std::string MakeFreshFolder(const fs::path& folder) {
  std::error_code error;
  fs::remove_all(folder, error);
  if (!error) fs::create_directories(folder, error);
  return error ? "cannot make " + folder.string() + " (" + error.message() + ")" : std::string();
}

std::string ListJson(const nlohmann::ordered_json& list) { return list.dump(2) + "\n"; }

// Sets written only on success; any other return is a message that names the picture or file at
// fault.
std::string GenerateClassic(const CatalogOptions& options, const Sources& sources, int& written) {
  const auto selectionText = ReadText(options.classicSelection);
  if (!selectionText) return "cannot read " + options.classicSelection.string();
  const Parsed<std::string> selection = ParseClassicSelection(*selectionText);
  if (!selection.error.empty()) return options.classicSelection.filename().string() + ": " + selection.error;

  const fs::path folder = options.contentFolder / "levels" / "classic";
  // Comes after the selection has been parsed, so a mistake in the selection leaves the existing
  // levels in place.
  if (auto fault = MakeFreshFolder(folder); !fault.empty()) return fault;
  const std::vector<std::string> ids = UniqueIds(selection.entries, sources);
  std::vector<LevelComplexity> complexity(ids.size());
  const std::string error = RunAll(ids.size(), options.jobs, [&](std::size_t i) -> std::string {
    const std::string& hexcode = selection.entries[i];
    const auto svg = sources.Svg(hexcode);
    if (!svg) return hexcode + ": no such OpenMoji picture";
    const ConvertResult result = level_import::ConvertSvgText(*svg, ids[i], sources.Options(false));
    if (!result.converted) return hexcode + ": " + result.error;
    if (auto fault = level_import::WriteConvertedLevel(*result.converted, folder))
      return hexcode + ": " + *fault;
    // Measured while the converted level is at hand, and kept by index for the sort after all
    // workers are done.
    complexity[i] = ComplexityOf(result.converted->level);
    return {};
  });
  if (!error.empty()) return error;

  // Simple to rich; equal pictures keep the order of their hexcodes, so the order never depends on threads.
  std::vector<std::size_t> order(ids.size());
  // Sorts indexes rather than the levels, because ids, complexity and selection entries must stay
  // aligned.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The path count decides first: a level with 4 paths precedes one with 5 however long its lines
  // are. Line length matters only between equal counts, and the hexcode text only when both are
  // equal.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (complexity[a] != complexity[b]) return complexity[a] < complexity[b];
    return selection.entries[a] < selection.entries[b];
  });
  // ordered_json writes the keys in the order they are added here; a plain json object would sort
  // them by name.
  nlohmann::ordered_json list{{"format", "pencilbox-level-list"}, {"version", 1}};
  list["listOfLevels"] = nlohmann::ordered_json::array();
  for (const std::size_t i : order) list["listOfLevels"].push_back("levels/classic/" + ids[i]);
  if (!WriteText(options.contentFolder / "levels" / "classic.json", ListJson(list)))
    return "cannot write levels/classic.json";
  written = static_cast<int>(ids.size());
  return {};
}

// The picture's document: the OpenMoji file itself, or the scene composed of its pieces.
std::optional<std::string> LargeSvg(const LargeEntry& entry, const Sources& sources, std::string& error) {
  // An empty sceneId marks a single picture, whose hexcode is in the first piece, so the entry
  // needs at least one. On failure error is filled and nullopt returned.
  if (entry.sceneId.empty()) {
    auto svg = sources.Svg(entry.pieces.front().hexcode);
    if (!svg) error = entry.pieces.front().hexcode + ": no such OpenMoji picture";
    return svg;
  }
  std::vector<PlacedPicture> pictures;
  for (const ScenePiece& piece : entry.pieces) {
    auto svg = sources.Svg(piece.hexcode);
    if (!svg) {
      error = "scene " + entry.sceneId + ": " + piece.hexcode + ": no such OpenMoji picture";
      return std::nullopt;
    }
    // Keeps each piece with its own SVG text, in the order of the entry.
    pictures.push_back({piece, std::move(*svg)});
  }
  SceneSvg scene = ComposeScene(pictures);
  if (!scene.error.empty()) {
    error = "scene " + entry.sceneId + ": " + scene.error;
    return std::nullopt;
  }
  // The explicit move is needed because a member of a local variable is not moved automatically on
  // return.
  return std::move(scene.text);
}

std::string GenerateLarge(const CatalogOptions& options, const Sources& sources, int& written) {
  const auto selectionText = ReadText(options.largeSelection);
  if (!selectionText) return "cannot read " + options.largeSelection.string();
  const Parsed<LargeEntry> selection = ParseLargeSelection(*selectionText);
  if (!selection.error.empty()) return options.largeSelection.filename().string() + ": " + selection.error;

  const fs::path folder = options.contentFolder / "levels" / "large";
  if (auto fault = MakeFreshFolder(folder); !fault.empty()) return fault;
  std::vector<std::string> ids;
  for (const LargeEntry& entry : selection.entries)
    ids.push_back(entry.sceneId.empty() ? sources.IdFor(entry.pieces.front().hexcode) : entry.sceneId);
  // A set drops repeats, so three ids with one repeat leave two. Unlike in the classic list, a
  // clash is refused, not renamed; it must be caught before the workers start, since ids name the
  // output files in one shared folder.
  if (std::set<std::string>(ids.begin(), ids.end()).size() != ids.size())
    return options.largeSelection.filename().string() + ": two large pictures have the same id";

  const std::string error = RunAll(ids.size(), options.jobs, [&](std::size_t i) -> std::string {
    std::string fault;
    // Level and icon both come from this one text, so a composed scene gets an icon of the whole
    // scene.
    const auto svg = LargeSvg(selection.entries[i], sources, fault);
    if (!svg) return fault;
    const ConvertResult result = level_import::ConvertSvgText(*svg, ids[i], sources.Options(true));
    if (!result.converted) return ids[i] + ": " + result.error;
    if (auto problem = level_import::WriteConvertedLevel(*result.converted, folder))
      return ids[i] + ": " + *problem;
    // The icon shows the whole picture as its source paints it.
    const level_import::SvgReadResult whole = level_import::ReadSvg(*svg);
    if (!whole.picture) return ids[i] + ": icon: " + whole.error;
    const level_import::PictureImage icon = level_import::FitViewBox(*whole.picture, kIconSide, kIconSide);
    if (auto problem = level_import::RenderPicturePng(*whole.picture, icon, folder / (ids[i] + "-icon.png")))
      return ids[i] + ": icon: " + *problem;
    return {};
  });
  if (!error.empty()) return error;

  nlohmann::ordered_json list{{"format", "pencilbox-large-list"}, {"version", 1}};
  list["levels"] = nlohmann::ordered_json::array();
  // Large pictures keep the selection's order, unlike classic levels. Position alone sets the
  // opening, so adding or moving an entry can change the opening level of others.
  const int count = static_cast<int>(ids.size());
  for (int i = 0; i < count; ++i) {
    const LargeOpening opening = LargeOpeningFor(i, count);
    const std::string& id = ids[static_cast<std::size_t>(i)];
    // The two paths have different bases: level starts at the content folder, icon at the levels
    // folder, where this list lies.
    list["levels"].push_back({{"ID", id},
                              {"level", "levels/large/" + id},
                              {"openLevel", opening.openLevel},
                              {"forReward", opening.forReward},
                              {"icon", "large/" + id + "-icon.png"}});
  }
  if (!WriteText(options.contentFolder / "levels" / "large.json", ListJson(list)))
    return "cannot write levels/large.json";
  written = count;
  return {};
}

}  // namespace

// Each stage runs only if those before it left no error. When the large stage fails, classicLevels
// still holds its count, so callers must look at error first.
CatalogReport GenerateCatalog(const CatalogOptions& options) {
  CatalogReport report;
  Sources sources(options);
  report.error = sources.Load();
  if (report.error.empty()) report.error = GenerateClassic(options, sources, report.classicLevels);
  if (report.error.empty()) report.error = GenerateLarge(options, sources, report.largeLevels);
  return report;
}

}  // namespace pb::level_catalog
