/*
 * Turns the JSON lines of a run's interface dump into UiElement records, answers questions about
 * them by object name, and builds the text of pointer scripts. ReadUiDump makes the list, in file
 * order, that the lookups take. That order matters to FindElement, which prefers later elements.
 * IsDrawnUnder first narrows the list with ElementsUnder and then tests path endings as
 * FindElement does. TouchScript stands apart: its calls append to one string that Text() hands
 * out.
 */
#include "tests/e2e/interface_dump_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tests/e2e/run_files.h"

namespace pb::e2e {
namespace {

// A name matches whole path segments only: "Icon" matches "Item/Icon" but not "Item/BigIcon".
// Testing equality first keeps the index in range, since a longer path that ends with the name has
// at least one character before it.
bool EndsWithName(std::string_view path, std::string_view name) {
  return path == name || (path.ends_with(name) && path[path.size() - name.size() - 1] == '/');
}

}  // namespace

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// UiElement to be used in failure messages.
void PrintTo(const UiElement& element, std::ostream* out) {
  *out << element.path << " (" << element.graphic << ") at " << element.x << "," << element.y << " size "
       << element.width << "x" << element.height << " alpha " << element.alpha;
  if (element.graphic == "label") *out << " text '" << element.text << "' " << element.fontPixels << "px";
}

std::vector<UiElement> ReadUiDump(const std::filesystem::path& file) {
  std::vector<UiElement> elements;
  for (const nlohmann::json& line : ReadJsonLines(file)) {
    // A missing field takes the default given here, but a string where a number is expected makes
    // value() throw.
    elements.push_back({
        .path = line.value("path", ""),
        .graphic = line.value("graphic", ""),
        .x = line.value("x", 0.0f),
        .y = line.value("y", 0.0f),
        .width = line.value("width", 0.0f),
        .height = line.value("height", 0.0f),
        .alpha = line.value("alpha", 0.0f),
        .interactable = line.value("interactable", false),
        .text = line.value("text", ""),
        .fontPixels = line.value("fontPixels", 0.0f),
        .textWidth = line.value("textWidth", 0.0f),
        .textHeight = line.value("textHeight", 0.0f),
    });
    // This marks the test as failed without stopping the read, so the element without a path stays
    // in the list.
    EXPECT_FALSE(elements.back().path.empty()) << "a line without a path in " << file << ": " << line;
  }
  return elements;
}

std::optional<UiElement> FindElement(const std::vector<UiElement>& elements, std::string_view name) {
  // Walking backwards makes the first hit the last match in file order.
  const auto found = std::ranges::find_if(elements.rbegin(), elements.rend(), [&](const UiElement& element) {
    return EndsWithName(element.path, name);
  });
  if (found == elements.rend()) return std::nullopt;
  return *found;
}

std::vector<UiElement> ElementsUnder(const std::vector<UiElement>& elements, std::string_view name) {
  std::vector<UiElement> under;
  for (const UiElement& element : elements) {
    // The slash put before both strings lets a match begin only where a segment begins, the first
    // segment included.
    const std::string needle = "/" + std::string(name);
    const std::size_t at = ("/" + element.path).find(needle);
    if (at == std::string::npos) continue;
    const std::size_t end = at + needle.size();
    const std::string full = "/" + element.path;
    if (end == full.size() || full[end] == '/') under.push_back(element);
  }
  return under;
}

// The owner's own element is among those searched, so a drawn owner also counts when `name` equals
// `owner`.
bool IsDrawnUnder(const std::vector<UiElement>& elements, std::string_view owner, std::string_view name) {
  return std::ranges::any_of(ElementsUnder(elements, owner),
                             [&](const UiElement& element) { return EndsWithName(element.path, name); });
}

TouchScript& TouchScript::Tap(int frame, float x, float y) { return Hold(frame, frame + 2, x, y); }

// Appends two lines, so Hold(5, 9, 1, 2) adds "5 down 1.000000 2.000000" and "9 up". Nothing sorts
// the lines: callers must add presses in frame order.
TouchScript& TouchScript::Hold(int from, int to, float x, float y) {
  _text += std::to_string(from) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n";
  _text += std::to_string(to) + " up\n";
  return *this;
}

}  // namespace pb::e2e
