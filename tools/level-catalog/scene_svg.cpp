/*
 * Builds one SVG document from several. ComposeScene parses each source, reads its viewBox and
 * copies its drawing into a group whose transform puts it in place. The first source that fails
 * ends the work with an error and no text.
 */
#include "tools/level-catalog/scene_svg.h"

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

namespace pb::level_catalog {
namespace {

struct ViewBox {
  double x = 0, y = 0, width = 0, height = 0;
};

// Numbers may be separated by white space, a comma or both. A missing attribute arrives as "" and
// fails at the first number; a width of zero is refused because ComposeScene divides by it.
bool ParseViewBox(const char* text, ViewBox& box) {
  std::istringstream stream(text);
  // The classic locale keeps '.' as the decimal point whatever the global locale is.
  stream.imbue(std::locale::classic());
  char separator = 0;
  auto number = [&](double& value) {
    stream >> std::ws;
    if (stream.peek() == ',') stream >> separator;
    return static_cast<bool>(stream >> value);
  };
  return number(box.x) && number(box.y) && number(box.width) && number(box.height) && box.width > 0 &&
         box.height > 0;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

SceneSvg ComposeScene(const std::vector<PlacedPicture>& pictures) {
  pugi::xml_document scene;
  pugi::xml_node root = scene.append_child("svg");
  root.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
  const std::string side = Number(kSceneSide);
  root.append_attribute("viewBox") = ("0 0 " + side + " " + side).c_str();
  for (const PlacedPicture& picture : pictures) {
    pugi::xml_document source;
    const pugi::xml_parse_result parsed = source.load_buffer(picture.svgText.data(), picture.svgText.size());
    const pugi::xml_node svg = source.child("svg");
    ViewBox box;
    if (!parsed || !svg || !ParseViewBox(svg.attribute("viewBox").value(), box)) {
      return {{}, picture.piece.hexcode + ": not an SVG document with a viewBox"};
    }
    const double scale = picture.piece.size / box.width;
    pugi::xml_node group = root.append_child("g");
    // The viewBox's own origin is taken off after scaling: viewBox "10 0 72 72" with size 36 at x
    // 50 has scale 0.5 and shift 45, so its left edge lands at 10 * 0.5 + 45 = 50.
    group.append_attribute("transform") =
        ("translate(" + Number(picture.piece.x - box.x * scale) + " " +
         Number(picture.piece.y - box.y * scale) + ") scale(" + Number(scale) + ")")
            .c_str();
    // The nodes must be copied, since source is destroyed at the end of each turn.
    for (const pugi::xml_node child : svg.children()) group.append_copy(child);
  }
  std::ostringstream text;
  scene.save(text, "  ", pugi::format_default | pugi::format_no_declaration);
  return {text.str(), {}};
}

}  // namespace pb::level_catalog
