// pencilbox: the game's program entry point.
#include <cstdio>
#include <span>

#include "app/command_line.h"
#include "app/game_app.h"
#include "platform/crash_report.h"

int main(int argc, char** argv) {
  pb::InstallCrashReport();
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
}
