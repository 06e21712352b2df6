/*
 * Passes save data from the game to the page, one way and without a result. Two calls go to hooks
 * on Module and do nothing where the hook is not set; the third writes to window.pencilbox itself.
 */
#include "platform/web/browser_storage.h"

#include <emscripten/emscripten.h>

namespace pb::web {
namespace {

// clang-format off
EM_JS(void, pb_persist_data, (), {
  if (Module.pencilboxPersist) Module.pencilboxPersist();
});

EM_JS(void, pb_keep_file_at_once, (const char* file, const char* text), {
  if (Module.pencilboxKeepFileAtOnce) Module.pencilboxKeepFileAtOnce(UTF8ToString(file), UTF8ToString(text));
});

EM_JS(void, pb_publish_progress, (const char* document), {
  if (!window.pencilbox) return;
  var values = {};
  try {
    values = JSON.parse(UTF8ToString(document)).values || {};
  } catch (error) {
    // Text that does not parse leaves the state published before in place.
    return;
  }
  var state = {};
  ['Level', 'LevelShow', 'Lap'].forEach(function(key) {
    // A key without a number is left out of the new state.
    if (typeof values[key] === 'number') state[key] = values[key];
  });
  window.pencilbox.state = state;
});
// clang-format on

}  // namespace

void PersistDataFolder() { pb_persist_data(); }

void KeepFileAtOnce(const std::string& file, const std::string& text) {
  pb_keep_file_at_once(file.c_str(), text.c_str());
}

void PublishProgress(const std::string& preferencesDocument) {
  pb_publish_progress(preferencesDocument.c_str());
}

}  // namespace pb::web
