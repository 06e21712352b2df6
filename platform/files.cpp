#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/error_log.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/browser_storage.h"
#endif

namespace pb::files {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

std::string ErrorText(int code) { return std::strerror(code); }

// Closes the descriptor when the scope ends, whatever path leaves it.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  int Get() const { return _fd; }
  bool Valid() const { return _fd >= 0; }
  // Closes now and reports whether the close succeeded (a late write error shows up here).
  bool Close() {
    const int result = ::close(_fd);
    _fd = -1;
    return result == 0;
  }

 private:
  int _fd;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool ReadAll(int fd, std::string& out) {
  char buffer[64 * 1024];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

// Makes the rename inside the folder durable; 0 or the error number. Some file systems cannot sync a
// folder at all, which is no failure.
int SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) return errno;
  if (::fsync(fd.Get()) == 0 || errno == EINVAL || errno == ENOTSUP) return 0;
  return errno;
}

// Creates the folder and its parents; the reason when it does not exist afterwards.
std::optional<std::string> CreateFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (std::filesystem::is_directory(folder)) return std::nullopt;
  return error ? error.message() : std::string("a file of that name is in the way");
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
#ifdef __EMSCRIPTEN__
  // The page keeps it in IndexedDB.
  return web::kDataFolder;
#else
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / "pencilbox";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / "pencilbox";
  return std::filesystem::path(".") / "pencilbox-data";
#endif
}

bool EnsureFolder(const std::filesystem::path& folder) {
  const std::optional<std::string> failure = CreateFolder(folder);
  if (failure) LogError("cannot create the folder " + Quoted(folder) + ": " + *failure);
  return !failure;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) {
    const int code = errno;
    // A path through something that is not a folder leads nowhere, like a missing file: the fault of the
    // folder is reported where it is made.
    if (code != ENOENT && code != ENOTDIR)
      LogError("cannot open the file " + Quoted(file) + ": " + ErrorText(code));
    return std::nullopt;
  }
  std::string content;
  if (!ReadAll(fd.Get(), content)) {
    const int code = errno;
    LogError("cannot read the file " + Quoted(file) + ": " + ErrorText(code));
    return std::nullopt;
  }
  return content;
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path folder = FolderOf(file);
  if (const std::optional<std::string> failure = CreateFolder(folder)) {
    LogError("cannot write the file " + Quoted(file) + ": cannot create its folder: " + *failure);
    return false;
  }
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  // Reports the step that failed with the error number it left, and drops the half-written temporary.
  const auto fail = [&](const char* step) {
    const int code = errno;
    LogError("cannot write the file " + Quoted(file) + ": " + step + ": " + ErrorText(code));
    ::unlink(temporary.c_str());
    return false;
  };

  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!fd.Valid()) return fail("cannot create the temporary file beside it");
  if (!WriteAll(fd.Get(), bytes)) return fail("writing failed");
  if (::fsync(fd.Get()) != 0) return fail("flushing to storage failed");
  if (!fd.Close()) return fail("closing failed");
  if (::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot replace it");
  if (const int code = SyncFolder(folder); code != 0) {
    LogError("cannot write the file " + Quoted(file) + ": flushing its folder failed: " + ErrorText(code));
    return false;
  }
#ifdef __EMSCRIPTEN__
  // The browser's files live in memory until they are written back to its storage.
  web::PersistDataFolder();
#endif
  return true;
}

}  // namespace pb::files
