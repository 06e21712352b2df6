/*
 * Takes a picture from a named file to a level on disk and turns each failure on the way into a
 * reason string. ImportSvgFile drives the steps in order: the id from the file name, the bytes
 * from the file, ConvertSvgText, then WriteConvertedLevel when an output folder is set. The first
 * fault ends the import. A level is checked as JSON text before anything is written and again from
 * disk once its sprites are in place.
 */
#include "tools/level-import/importer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "content/level_file.h"
#include "tools/level-import/level_json.h"
#include "tools/level-import/svg_reader.h"

namespace pb::level_import {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxIdLength = 64;
// 4 << 20 is 4 * 1,048,576 = 4,194,304 bytes, and a file of exactly that size still passes. The
// message in ReadInputFile names the same limit.
constexpr off_t kMaxFileBytes = 4 << 20;

// Closes the descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
  ~FileDescriptor() {
    if (_descriptor >= 0) close(_descriptor);
  }
  // A copy would close the same descriptor twice, perhaps after its number had been given to
  // another file.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return _descriptor; }

 private:
  int _descriptor;
};

struct FileText {
  std::string text;
  std::string error;
};

// Opens without following a symbolic link, so the file read is the file named and nothing it points to.
FileText ReadInputFile(const fs::path& file) {
  // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, so the regular-file check
  // below gets to refuse it.
  const FileDescriptor descriptor(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (descriptor.Get() < 0) {
    if (errno == ELOOP) return {{}, "is a symbolic link (links are not followed)"};
    return {{}, std::string("cannot be opened (") + std::strerror(errno) + ")"};
  }
  struct stat status {};
  // Asking the open descriptor rather than the path means that the file checked is the file read,
  // even if the name is replaced in between.
  if (fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return {{}, "is not a regular file"};
  if (status.st_size > kMaxFileBytes) return {{}, "is larger than 4 MiB"};
  std::string text(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t done = 0;
  // One read may return fewer bytes than asked for. An end of file before the expected size counts
  // as a failure, since the rest of the text would be zero bytes.
  while (done < text.size()) {
    const ssize_t got = read(descriptor.Get(), text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return {{}, "cannot be read"};
    done += static_cast<std::size_t>(got);
  }
  return {std::move(text), {}};
}

// Writes the text to a temporary name and renames it into place, so no half-written level is left.
std::optional<std::string> WriteAtomically(const fs::path& file, const std::string& text) {
  // The temporary file sits beside its target because a rename cannot cross file systems; cat.json
  // is first written as cat.json.part.
  const fs::path temporary = file.string() + ".part";
  {
    std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
    stream << text;
    if (!stream.flush()) return "cannot write " + temporary.filename().string();
  }
  std::error_code error;
  fs::rename(temporary, file, error);
  if (error) return "cannot write " + file.filename().string() + " (" + error.message() + ")";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteConvertedLevel(const ConvertedLevel& converted, const fs::path& folder) {
  const std::string json = LevelJson(converted.level);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return "cannot make the output folder (" + error.message() + ")";
  // Sprites come before the JSON, so a level file appears only after its images are written, and
  // the loader check below finds them.
  for (const PlannedSprite& sprite : converted.sprites) {
    if (auto fault = RenderSpritePng(converted.picture.shapes, sprite.drawing, converted.grid, sprite.pixels,
                                     folder / sprite.image)) {
      return fault;
    }
  }
  const fs::path levelFile = folder / (converted.level.id + ".json");
  if (auto fault = WriteAtomically(levelFile, json)) return fault;
  // The game's loader checks what the text alone cannot show: that every image is there and a PNG.
  const LevelFileResult loaded = LoadLevelFile(levelFile);
  if (!loaded.level) {
    fs::remove(levelFile, error);
    return "the written level does not load: " + loaded.error;
  }
  return std::nullopt;
}

std::optional<std::string> LevelIdFor(const fs::path& file) {
  // Only the last extension is dropped: cat.svg gives cat, while cat.v2.svg gives cat.v2 and is
  // refused for its dot. Path separators are refused too, which matters because the id becomes a
  // file name.
  const std::string stem = file.stem().string();
  if (stem.empty() || stem.size() > kMaxIdLength) return std::nullopt;
  for (const char c : stem) {
    const bool allowed =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!allowed) return std::nullopt;
  }
  return stem;
}

ConvertResult ConvertSvgText(std::string_view text, const std::string& id, const ConvertOptions& options) {
  SvgReadResult read = ReadSvg(text);
  if (!read.picture) return {std::nullopt, read.error};
  ConvertResult result = ConvertPicture(std::move(*read.picture), id, options);
  if (!result.converted) return result;
  // A level the game would refuse is a fault of this importer, found here rather than in the game.
  const LevelFileResult parsed = ParseLevelFile(LevelJson(result.converted->level), id + ".json");
  // The fuzz target aborts on errors that start with this wording, so both texts must change
  // together.
  if (!parsed.level) return {std::nullopt, "the level made from it is not valid: " + parsed.error};
  return result;
}

ImportOutcome ImportSvgFile(const fs::path& file, const ImportOptions& options) {
  ImportOutcome outcome;
  try {
    const std::optional<std::string> id = LevelIdFor(file);
    if (!id) {
      outcome.error = "its name gives no level id (1 to 64 letters, digits, '-' or '_' before .svg)";
      return outcome;
    }
    // Set before the file is read, so that later failures still carry the id.
    outcome.id = *id;
    const FileText input = ReadInputFile(file);
    if (!input.error.empty()) {
      outcome.error = input.error;
      return outcome;
    }
    const ConvertResult result = ConvertSvgText(input.text, *id, options.convert);
    if (!result.converted) {
      outcome.error = result.error;
      return outcome;
    }
    if (options.outputFolder) {
      if (auto fault = WriteConvertedLevel(*result.converted, *options.outputFolder)) outcome.error = *fault;
    }
  } catch (const std::exception& error) {
    outcome.error = std::string("internal error (") + error.what() + ")";
  }
  return outcome;
}

}  // namespace pb::level_import
