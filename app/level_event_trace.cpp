/*
 * Turns level events and window transitions into JSON lines on one output stream. Attach
 * subscribes a handler to each event it names, and those handlers all end in Write; AttachWindows
 * builds its own lines. The handlers hold this object and the attached services by reference, so
 * both must stay alive while the subscriptions last.
 */
#include "app/level_event_trace.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/window_watch.h"
#include "content/level_data.h"
#include "levels/i_level_service.h"
#include "platform/frame_time.h"

namespace pb {

LevelEventTrace::LevelEventTrace(const std::string& file, const FrameTime& time) : _out(file), _time(time) {}

void LevelEventTrace::Write(const std::string& service, const char* event, const ILevelService& source,
                            const BasePathItem* path) {
  // The ordered variant keeps the keys in insertion order, so a line reads frame, service, event
  // and then path.
  nlohmann::ordered_json line = {{"frame", _time.frameCount}, {"service", service}, {"event", event}};
  if (path) {
    // Items are matched by address, and the third one is written as 2. The index stays -1 when the
    // service has no level data or the path is not in its current list.
    int index = -1;
    if (const pb::LevelData* data = source.LevelData()) {
      const auto& items = data->BasePathItems;
      const auto found = std::find(items.begin(), items.end(), path);
      if (found != items.end()) index = static_cast<int>(found - items.begin());
    }
    line["path"] = index;
  }
  _out << line.dump() << '\n';
  // Flushed line by line, so a reader can follow a running game and a crash does not lose the
  // events before it.
  _out.flush();
}

void LevelEventTrace::Attach(ILevelService& service, const std::string& name) {
  // The subscribed handlers outlive this call, so they copy the name; eventName is copied only as
  // a pointer and must be a string literal.
  auto plain = [&](Event<>& event, const char* eventName) {
    _subscriptions +=
        event.Subscribe([this, &service, name, eventName] { Write(name, eventName, service, nullptr); });
  };
  auto withPath = [&](Event<BasePathItem&>& event, const char* eventName) {
    _subscriptions += event.Subscribe(
        [this, &service, name, eventName](BasePathItem& path) { Write(name, eventName, service, &path); });
  };
  plain(service.OnLevelPreloaded, "OnLevelPreloaded");
  plain(service.OnPreLevelStarted, "OnPreLevelStarted");
  plain(service.OnLevelStarted, "OnLevelStarted");
  withPath(service.OnStartPath, "OnStartPath");
  withPath(service.OnPathCompleted, "OnPathCompleted");
  plain(service.OnMostOfAreasCompleted, "OnMostOfAreasCompleted");
  plain(service.OnShowColorButtons, "OnShowColorButtons");
  withPath(service.OnColoringStageStarted, "OnColoringStageStarted");
  plain(service.PreLevelWon, "PreLevelWon");
  plain(service.OnLevelWon, "OnLevelWon");
  plain(service.PostLevelWon, "PostLevelWon");
  plain(service.PreLevelFinished, "PreLevelFinished");
  plain(service.OnLevelFinished, "OnLevelFinished");
  plain(service.OnResetDataBetweenPath, "OnResetDataBetweenPath");
  plain(service.OnResetDataBetweenLevels, "OnResetDataBetweenLevels");
  plain(service.OnNextStepClicked, "OnNextStepClicked");
  plain(service.OnRestartStageClicked, "OnRestartStageClicked");
  plain(service.OnNextLevelClicked, "OnNextLevelClicked");
  // This event carries level data, which fits neither helper; the argument is ignored.
  _subscriptions += service.OnLevelDataUpdated.Subscribe(
      [this, &service, name](pb::LevelData&) { Write(name, "OnLevelDataUpdated", service, nullptr); });
  plain(service.OnPlayingLevelStarted, "OnPlayingLevelStarted");
}

void LevelEventTrace::AttachWindows(WindowWatch& windows) {
  _subscriptions +=
      windows.OnTransitionEnded.Subscribe([this](const BaseWindowController& window, bool shown) {
        nlohmann::ordered_json line = {{"frame", _time.frameCount},
                                       {"window", WindowWatch::ClassName(window)},
                                       {"event", shown ? "Show" : "Hide"}};
        _out << line.dump() << '\n';
        _out.flush();
      });
}

}  // namespace pb
