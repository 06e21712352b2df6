/*
 * Keeps the values in a map in memory and mirrors them to a JSON file. The constructor loads the
 * file once, and the getters then read only the map. Each change goes through Changed, which
 * writes the whole document at once or, while a WriteTogether lives, leaves one write to the last
 * of them. Loading judges the document first, moving a faulty file aside, and then each value,
 * skipping those of an unsupported type. The web build also passes the text to browser storage and
 * to the page.
 */
#include "platform/preferences_store.h"

#include <cassert>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/error_log.h"
#include "platform/files.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/browser_storage.h"
#endif

namespace pb {
namespace {

using Json = nlohmann::json;

// Bumped when the layout of the file changes; a file of another version is kept aside, never misread.
constexpr int kFormatVersion = 1;
// In bytes, so that a huge value does not flood the error log.
constexpr std::size_t kShownValueLength = 40;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Serialises without ever throwing: bytes that are not UTF-8 become U+FFFD.
std::string Dump(const Json& json, int indent = -1) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// The text with every invalid UTF-8 sequence replaced by U+FFFD, exactly as it will be stored.
std::string AsStoredText(std::string_view text) {
  // A round trip through the same Dump that Save uses, so the result is what a later load would
  // return.
  const Json stored = Json::parse(Dump(Json(std::string(text))), nullptr, false);
  return stored.is_string() ? stored.get<std::string>() : std::string();
}

// Records why a document is not JSON, without exceptions (the web build has none).
class ParseFaultRecorder : public nlohmann::json_sax<Json> {
 public:
  // The values themselves do not matter here; returning true keeps the parser going until it meets
  // the error.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    // The message is copied because the exception is only lent for this call.
    _fault = error.what();
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and what.
    if (const std::size_t tagEnd = _fault.find("] "); tagEnd != std::string::npos)
      _fault.erase(0, tagEnd + 2);
    return false;
  }
  const std::string& Fault() const { return _fault; }

 private:
  std::string _fault;
};

// Parses a second time, only for the message: the non-throwing Json::parse reports failure as a
// discarded value without a reason.
std::string JsonFault(const std::string& text) {
  ParseFaultRecorder recorder;
  Json::sax_parse(text, &recorder);
  return "not valid JSON: " + recorder.Fault();
}

std::string Shown(const Json& value) {
  std::string shown = Dump(value);
  if (shown.size() > kShownValueLength) shown = shown.substr(0, kShownValueLength) + "...";
  return shown;
}

// Gives nothing for fractions, other types and integers outside the range of int: 2147483647
// passes, 3000000000 does not. Unsigned is tested first because is_number_integer is true for
// unsigned numbers as well.
std::optional<int> AsInt32(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return static_cast<int>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  }
  return std::nullopt;
}

// What is wrong with the document as a whole, or nothing when its values can be read.
std::optional<std::string> DocumentFault(const std::string& text, const Json& document) {
  if (text.empty()) return "the file is empty";
  if (document.is_discarded()) return JsonFault(text);
  if (!document.is_object()) return "not a JSON object";
  const auto version = document.find("version");
  if (version == document.end() || !version->is_number_integer()) return "no format version";
  // An out-of-range version gives an empty optional, which also differs from kFormatVersion and is
  // refused here.
  if (AsInt32(*version) != kFormatVersion) return "format version " + Shown(*version) + " is not supported";
  const auto values = document.find("values");
  if (values == document.end() || !values->is_object()) return "no \"values\" object";
  return std::nullopt;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare file name has no parent path; its folder is the current one.
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(std::filesystem::path file) : _file(std::move(file)) {
  // Save takes an empty path to mean a store in memory, so an empty one here would silently never
  // be written.
  assert(!_file.empty() && "a stored preferences store needs a file; use the default constructor for memory");
  files::EnsureFolder(FolderOf(_file));
  Load();
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return defaultValue;
  // Null when the key holds a text, which leads to the default.
  const int* value = std::get_if<int>(&found->second);
  return value != nullptr ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value != nullptr ? *value : std::string(defaultValue);
}

bool PreferencesStore::HasKey(std::string_view key) const { return _values.contains(key); }

void PreferencesStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
  std::string stored = AsStoredText(value);
  // The repaired text is kept in memory too, so GetString answers the same before and after a
  // restart.
  if (stored != value) {
    LogError("preferences: the text for " + Quoted(key) +
             " is not valid UTF-8; its invalid bytes are replaced");
  }
  Set(key, std::move(stored));
}

void PreferencesStore::DeleteKey(std::string_view key) {
  const auto found = _values.find(key);
  // Deleting a missing key changes nothing, so the file is not rewritten.
  if (found == _values.end()) return;
  _values.erase(found);
  Changed();
}

const std::filesystem::path& PreferencesStore::File() const { return _file; }

void PreferencesStore::Set(std::string_view key, Value value) {
  // Dump would replace invalid bytes in a key, and the value would come back under another name
  // after a reload.
  assert(AsStoredText(key) == key && "preference keys are UTF-8 text");
  _values.insert_or_assign(std::string(key), std::move(value));
  Changed();
}

void PreferencesStore::Changed() {
  if (_writesHeld > 0) {
    _changedWhileHeld = true;
    return;
  }
  Save();
}

PreferencesStore::WriteTogether::WriteTogether(PreferencesStore& store) : _store(store) {
  // A count rather than a flag, so these can be nested. The store must outlive each of them, since
  // only a reference is kept.
  ++_store._writesHeld;
}

PreferencesStore::WriteTogether::~WriteTogether() {
  // With two nested, the inner end takes the count from 2 to 1 and returns; the outer takes it to
  // 0 and saves once, if anything changed.
  if (--_store._writesHeld > 0 || !_store._changedWhileHeld) return;
  _store._changedWhileHeld = false;
  _store.Save();
}

void PreferencesStore::Save() const {
  if (_file.empty()) return;
  // Starts as an object so that an empty store writes {} and not null, which DocumentFault would
  // reject on the next load.
  Json values = Json::object();
  for (const auto& [key, value] : _values) {
    std::visit([&values, &key = key](const auto& stored) { values[key] = stored; }, value);
  }
  // The library reads a list of pairs that each begin with a string as an object, not as an array.
  const Json document = {{"version", kFormatVersion}, {"values", std::move(values)}};
  const std::string text = Dump(document, 2) + "\n";
  [[maybe_unused]] const bool written = files::WriteFileAtomic(_file, text);
#ifdef __EMSCRIPTEN__
  if (written) {
    web::KeepFileAtOnce(_file.string(), text);
    // The page shows the stored progress.
    web::PublishProgress(text);
  }
#endif
}

void PreferencesStore::Load() {
  const std::string name = Quoted(_file.string());
  std::optional<std::string> text = files::ReadWholeFile(_file);
  std::optional<std::string> fault;
  Json document;
  if (!text) {
    std::error_code error;
    // Only a missing file passes silently; one that exists but cannot be read is treated as
    // damaged.
    if (!std::filesystem::exists(_file, error)) return;  // a first run
    fault = "it cannot be read";
  } else {
    // The false turns a syntax error into a discarded value, which DocumentFault checks for,
    // instead of an exception.
    document = Json::parse(*text, nullptr, false);
    fault = DocumentFault(*text, document);
  }

  if (fault) {
    // Keep the player's damaged progress for rescue; the next set writes a fresh file.
    std::filesystem::path aside = _file;
    // Appends to the full name, so prefs.json becomes prefs.json.corrupt.
    aside += ".corrupt";
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    LogError("preferences file " + name + " is damaged (" + *fault + "); " +
             (error ? "it could not be kept aside: " + error.message()
                    : "kept aside as " + Quoted(aside.string())) +
             "; starting without saved values");
    return;
  }

  // Values go straight into the map, not through Set, so loading never writes the file. A skipped
  // entry stays in it until the next save, which writes only what the map holds.
  for (const auto& [key, value] : document["values"].items()) {
    if (value.is_string()) {
      _values.emplace(key, value.get<std::string>());
    } else if (const std::optional<int> number = AsInt32(value)) {
      _values.emplace(key, *number);
    } else {
      LogError("preferences file " + name + ": the value of " + Quoted(key) + " is " + Shown(value) +
               ", neither a 32-bit integer nor a text; skipped");
    }
  }
#ifdef __EMSCRIPTEN__
  web::PublishProgress(*text);
#endif
}

}  // namespace pb
