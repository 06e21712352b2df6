#pragma once
// Runs another program and waits for it, for the steps the build hands to outside tools.
#include <string>
#include <vector>

namespace pb::text_content {

// Runs argv[0] (an absolute path) with the arguments that follow, inheriting the standard streams.
// True when it ran and exited with status 0; otherwise the reason is logged.
bool RunCommand(const std::vector<std::string>& argv);

}  // namespace pb::text_content
