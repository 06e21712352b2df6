#pragma once
// Reading the --ui-dump file of a run, and writing --input scripts that touch what it shows.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pb::e2e {

// One drawn interface element; the rectangle is in screen pixels from the top left.
struct UiElement {
  std::string path;     // object names from the scene root, joined by '/'
  std::string graphic;  // "image", "label", "raw" or "other"
  float x = 0, y = 0, width = 0, height = 0;
  float alpha = 0;
  bool interactable = false;
  std::string text;  // labels only
  float fontPixels = 0, textWidth = 0, textHeight = 0;

  float CentreX() const { return x + width / 2; }
  float CentreY() const { return y + height / 2; }
};

void PrintTo(const UiElement& element, std::ostream* out);

// Every line of the file; a missing file has none. A malformed line fails the current test.
std::vector<UiElement> ReadUiDump(const std::filesystem::path& file);

// The element whose path ends with "/" + `name` (or is `name`); the last drawn when several match.
std::optional<UiElement> FindElement(const std::vector<UiElement>& elements, std::string_view name);
// The elements drawn under the object at the end of `name`'s path, itself included.
std::vector<UiElement> ElementsUnder(const std::vector<UiElement>& elements, std::string_view name);
// Whether an element named `name` is drawn directly or below the object named `owner`.
bool IsDrawnUnder(const std::vector<UiElement>& elements, std::string_view owner, std::string_view name);

// A pointer script for --input, built in frame order.
class TouchScript {
 public:
  // Presses at `frame`, releases at `frame + 2`.
  TouchScript& Tap(int frame, float x, float y);
  TouchScript& Tap(int frame, const UiElement& element) {
    return Tap(frame, element.CentreX(), element.CentreY());
  }
  // Presses at `from` and releases at `to` without moving.
  TouchScript& Hold(int from, int to, float x, float y);
  const std::string& Text() const { return _text; }

 private:
  std::string _text;
};

}  // namespace pb::e2e
