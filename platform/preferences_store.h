#pragma once
// The player's key-value store: 32-bit integers and texts by key.
//
// Every set rewrites the whole file atomically before it returns (the store holds tens of keys), so a crash
// at any instant leaves the last complete state. A damaged file is reported in the error log, kept aside
// as "<name>.corrupt" for rescue, and the store starts empty; single values of the wrong type are skipped.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace pb {

class PreferencesStore {
 public:
  PreferencesStore();                                     // in memory only (tests)
  explicit PreferencesStore(std::filesystem::path file);  // loads the file, creating its folder

  int GetInt(std::string_view key, int defaultValue = 0) const;  // a text stored under key -> default
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;  // an int -> default
  bool HasKey(std::string_view key) const;

  // A set replaces whatever the key held, of either type. Texts must be UTF-8; invalid bytes are replaced.
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  const std::filesystem::path& File() const;  // empty for a store in memory

  // While one lives, sets change the values at once but reach the file in one write when the last one
  // ends, so a crash never keeps only part of a change that belongs together (a win's "Level" and
  // "LevelShow").
  class [[nodiscard]] WriteTogether {
   public:
    explicit WriteTogether(PreferencesStore& store);
    ~WriteTogether();
    WriteTogether(const WriteTogether&) = delete;
    WriteTogether& operator=(const WriteTogether&) = delete;

   private:
    PreferencesStore& _store;
  };

 private:
  using Value = std::variant<int, std::string>;

  void Load();
  void Set(std::string_view key, Value value);
  void Changed();  // saves now, or when the last WriteTogether ends
  void Save() const;

  std::filesystem::path _file;
  std::map<std::string, Value, std::less<>> _values;
  int _writesHeld = 0;
  bool _changedWhileHeld = false;
};

}  // namespace pb
