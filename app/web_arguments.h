#pragma once
// The browser build's options come from the page's address. Each query parameter becomes the flag it
// stands for, so the page and the desktop go through the same ParseCommandLine:
//   autoplay=1 -> --autoplay    autoplay=mistakes -> --autoplay=mistakes    autoplay=0 -> nothing
//   levels=N   -> --autoplay-levels=N
//   seed=N     -> --seed=N      lang=xx -> --lang=xx      set=KEY=VALUE -> --set=KEY=VALUE (repeatable)
//   trace=1    -> --trace=<trace file>                    debug=1 -> --debug
// Values are percent-decoded ('+' is a space). Parameters of other names are left out and named, so that
// an address carrying a campaign's tags still starts the game.
#include <string>
#include <string_view>
#include <vector>

namespace pb {

struct WebArguments {
  std::vector<std::string> arguments;  // for ParseCommandLine
  std::vector<std::string> ignored;    // names of the parameters left out
};

// `query` is the address's part after '?', without it. `traceFile` is where trace=1 writes.
WebArguments ArgumentsOfQuery(std::string_view query, std::string_view traceFile);

}  // namespace pb
