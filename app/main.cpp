// pencilbox: the game's program entry point, on the desktop and in the browser.
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/crash_report.h"
#include "platform/heap_tuning.h"

#ifdef __EMSCRIPTEN__
#include "app/web_arguments.h"
#include "levels/classic_level_service.h"
#include "levels/large_levels_service.h"
#include "platform/container.h"
#include "platform/engine.h"
#include "platform/error_log.h"
#include "platform/web/browser_frame_loop.h"
#include "platform/web/browser_page.h"
#endif

namespace {

#ifdef __EMSCRIPTEN__
// The page script's device: each line written there is pushed to window.pencilbox.events.
constexpr const char* kPageTraceDevice = "/dev/pencilbox-trace";

// The options come from the page's address; the game then runs on the page's animation frames, as long
// as the page is open.
int RunInBrowser() {
  const pb::WebArguments query = pb::ArgumentsOfQuery(pb::web::PageQuery(), kPageTraceDevice);
  for (const std::string& name : query.ignored)
    pb::LogError("the page address's parameter \"" + name + "\" is not one of the game's; ignored");
  std::vector<const char*> arguments;
  for (const std::string& argument : query.arguments) arguments.push_back(argument.c_str());
  const pb::CommandLineResult parsed = pb::ParseCommandLine(arguments);
  if (!parsed.options) {
    pb::LogError("the page address: " + parsed.error);
    return 2;
  }
  pb::CommandLineOptions options = *parsed.options;
  const pb::PixelSize canvas = pb::web::CanvasPixelSize();
  options.width = canvas.width;
  options.height = canvas.height;
  auto* game = new pb::GameApp(options);  // lives as long as the page
  // The page fetches the later content once a level can be played, so that it never delays the first.
  auto* playable = new pb::SubscriptionBag;
  for (pb::ILevelService* levels :
       std::initializer_list<pb::ILevelService*>{&game->container().Resolve<pb::ClassicLevelService>(),
                                                 &game->container().Resolve<pb::LargeLevelsService>()})
    *playable += levels->OnStartPath.Subscribe([](pb::BasePathItem&) { pb::web::MarkLevelPlayable(); });
  pb::web::RunFrameLoop([game] {
    game->Frame();
    if (game->engine().activeScene().name() == "Game") pb::web::MarkGameShown();
  });
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  pb::InstallCrashReport();
  pb::KeepLargeBlocksInTheirOwnMappings();
#ifdef __EMSCRIPTEN__
  (void)argc;
  (void)argv;
  return RunInBrowser();
#else
  const auto arguments = std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1));
  const pb::CommandLineResult parsed = pb::ParseCommandLine(arguments);
  if (!parsed.options) {
    const std::string usage = pb::UsageText();
    std::fprintf(stderr, "pencilbox: %s\n%s\n", parsed.error.c_str(),
                 usage.substr(0, usage.find('\n')).c_str());
    return 2;
  }
  if (parsed.options->help) {
    std::fputs(pb::UsageText().c_str(), stdout);
    return 0;
  }
  pb::GameApp game(*parsed.options);
  return game.Run();
#endif
}
