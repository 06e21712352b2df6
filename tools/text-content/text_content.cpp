/*
 * Runs the whole generation in a fixed order: check the string table, cut each font subset, write
 * the licence, then build, check and write the style file. The string table decides which
 * characters go into the subsets, and one font plan supplies both the subsets and the face names
 * in the style file, so the two agree. The first failing step ends the run, and files written
 * before it stay on disk.
 */
#include "tools/text-content/text_content.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/vantor/localized_strings.h"
#include "services/localize_style_configs.h"
#include "tools/text-content/font_plan.h"
#include "tools/text-content/licence.h"
#include "tools/text-content/run_command.h"
#include "tools/text-content/style_file.h"

namespace pb::text_content {
namespace {

// The error of create_directories is not tested by itself: without the folder the stream cannot
// open, and the check at the end reports it.
bool WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails only at that point, on a full disk for
  // example, still shows in the test below.
  out.close();
  if (!out) LogError("cannot write " + file.string());
  return static_cast<bool>(out);
}

// The table as the game will read it; anything the game would complain about stops the build.
std::optional<LocalizedStrings> ReadCleanTable(const std::filesystem::path& file) {
  const std::optional<std::string> json = files::ReadWholeFile(file);
  if (!json) {
    LogError("cannot read the string table " + file.string());
    return std::nullopt;
  }
  // The capture has to exist before the load so that it sees what the loader logs. The loader
  // returns a table even when it complains, so the logged lines decide, not the result.
  ErrorLogCapture complaints;
  LocalizedStrings strings = LoadLocalizedStrings(*json, file.string());
  if (!complaints.Lines().empty()) return std::nullopt;
  return strings;
}

// Writes the face's characters to a scratch file in the work folder, then lets fontTools cut the
// font. The scratch file is named after the subset, so faces need distinct file names. The font
// number picks one face out of a source that may be a collection.
bool MakeSubset(const TextContentSettings& settings, const SubsetFace& face,
                const LocalizedStrings& strings) {
  const std::filesystem::path unicodes = settings.workFolder / (face.fileName + ".unicodes");
  if (!WriteFile(unicodes, UnicodesFileText(FaceCodePoints(face, strings)))) return false;
  // Hints and layout features other than kerning are of no use to our rasteriser and only add bytes.
  return RunCommand({settings.python.string(), "-m", "fontTools.subset", face.source.string(),
                     "--font-number=" + std::to_string(face.fontNumber),
                     "--unicodes-file=" + unicodes.string(),
                     "--output-file=" + (settings.contentFolder / "fonts" / face.fileName).string(),
                     "--no-hinting", "--layout-features=kern", "--name-IDs=0,1,2,3,4,5,6,7,13,14"});
}

// The style file must load in the game without a complaint and give every language a style.
bool StyleFileIsClean(const std::string& text) {
  // Loads the text with the game's own loader, so the check follows the rules the game applies. An
  // empty style counts as a failure even if nothing was logged.
  ErrorLogCapture complaints;
  const LocalizeStyleConfigs configs = LoadLocalizeStyleConfigs(text, "text/localize_styles.json");
  for (const LocalizationStyleConfig& style : configs.LocalizationStyles) {
    if (style.IsEmpty()) return false;
  }
  return complaints.Lines().empty();
}

}  // namespace

bool GenerateTextContent(const TextContentSettings& settings) {
  const std::optional<LocalizedStrings> strings = ReadCleanTable(settings.stringsFile);
  if (!strings) return false;
  const FontPlan plan = ShippedFontPlan(settings.notoSansFolder, settings.cjkFolder);
  // The subsetter writes straight into this folder and WriteFile first runs there after the loop,
  // so the folder must exist before the first subset.
  if (!files::EnsureFolder(settings.contentFolder / "fonts")) return false;
  for (const SubsetFace& face : plan.faces) {
    if (!MakeSubset(settings, face, *strings)) return false;
  }

  const std::optional<std::string> notoSansCopyright = files::ReadWholeFile(settings.notoSansCopyright);
  const std::optional<std::string> cjkCopyright = files::ReadWholeFile(settings.cjkCopyright);
  const std::string licence = FontLicenceText(
      {{"Noto Sans", notoSansCopyright.value_or("")}, {"Noto Sans CJK", cjkCopyright.value_or("")}});
  if (licence.empty()) {
    LogError("no font licence in " + settings.notoSansCopyright.string() + " and " +
             settings.cjkCopyright.string());
    return false;
  }
  if (!WriteFile(settings.contentFolder / "fonts" / "LICENSE-fonts.txt", licence)) return false;

  // The text is checked while still in memory, so a style file that does not load cleanly never
  // replaces one already on disk.
  const std::string styles = LocalizeStylesFileText(plan);
  if (!StyleFileIsClean(styles)) {
    LogError("the generated text styles do not load cleanly in the game");
    return false;
  }
  return WriteFile(settings.contentFolder / "text" / "localize_styles.json", styles);
}

}  // namespace pb::text_content
