#pragma once
// Small text utilities of the level code.
#include <string_view>
#include <vector>

namespace pb::MyTools {

// Parses space-separated decimal positions in [min, max). Entries that do not parse are logged with
// "CAN NOT PARSE ", entries outside the range with "INDEX IS NOT IN A RANGE - ", and both are skipped.
std::vector<int> ConvertNumStringToIntList(std::string_view stringNums, int min, int max);

}  // namespace pb::MyTools
