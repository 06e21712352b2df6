/*
 * Parses SVG text with pugixml and walks the element tree depth first, gathering the shapes that
 * paint into one SvgPicture. The root's viewBox is read first, since the checks on shapes measure
 * against it. Style, transform and layer travel down the tree in a Context that is copied on the
 * way, so siblings do not affect each other. An element the reader does not know refuses the whole
 * picture: the failure leaves its message in _error and false returns through the callers up to
 * Read, which reports it.
 */
#include "tools/level-import/svg_reader.h"

#include <array>
#include <cmath>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "tools/level-import/basic_shapes.h"
#include "tools/level-import/path_data.h"
#include "tools/level-import/svg_numbers.h"
#include "tools/level-import/transform_list.h"

namespace pb::level_import {
namespace {

// 4 x 1,048,576 = 4,194,304 bytes. The message in Read spells this limit out and has to change
// with it.
constexpr std::size_t kMaxTextBytes = 4u << 20;
// Bounds the recursion between VisitChildren and VisitElement; the root's children are at depth 1.
constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxElements = 20000;
// A total over the shapes of the document that paint, not a limit for each shape.
constexpr std::size_t kMaxSegments = 200000;
constexpr double kMaxNumber = 1e6;  // any coordinate, size or transform entry
constexpr double kMaxViewBoxSide = 1e5;
constexpr double kMaxViewBoxAspect = 20;
// Shapes may reach past the picture's edge by this many picture sizes, no further.
constexpr double kMaxOverhang = 1;
// A transform whose area scale is below this squeezes its shapes to nothing.
constexpr double kMinDeterminant = 1e-12;

// Shown in a message: at most 40 characters, nothing unprintable.
std::string Shown(std::string_view text) {
  constexpr std::size_t kMaxShown = 40;
  std::string shown(text.substr(0, kMaxShown));
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  return text.size() > kMaxShown ? shown + "..." : shown;
}

std::string Tag(std::string_view name) { return "<" + Shown(name) + ">"; }

// Why an element this reader does not draw refuses the picture; nothing for the elements it reads.
std::optional<std::string> RefusedElement(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kReasons{{
      {"linearGradient", "gradients are not supported"},
      {"radialGradient", "gradients are not supported"},
      {"pattern", "patterns are not supported"},
      {"image", "embedded images are not supported"},
      {"use", "references to other elements (<use>) are not supported"},
      {"text", "text is not supported"},
      {"style", "style sheets are not supported"},
      {"script", "scripts are not supported"},
      {"clipPath", "clip paths are not supported"},
      {"mask", "masks are not supported"},
      {"filter", "filters are not supported"},
      {"marker", "markers are not supported"},
      {"symbol", "symbols are not supported"},
      {"foreignObject", "foreign content is not supported"},
  }};
  // Names are compared whole and with their case. A prefixed name such as "svg:image" finds no
  // reason here, and VisitElement refuses it as an unsupported element.
  for (const auto& [element, reason] : kReasons) {
    if (element == name) return std::string(reason);
  }
  return std::nullopt;
}

// A name added here also needs a branch in ReadGeometry, which takes whatever its branches do not
// catch for a list of points.
bool IsShapeElement(std::string_view name) {
  return name == "path" || name == "rect" || name == "circle" || name == "ellipse" || name == "line" ||
         name == "polyline" || name == "polygon";
}

// What an element hands down to its children. The transform is the product of those from the root
// down to the element.
struct Context {
  Style style;
  Affine transform;
  Layer layer = Layer::kColor;
};

class SvgReader {
 public:
  SvgReadResult Read(std::string_view text) {
    if (text.size() > kMaxTextBytes) return Refused("larger than 4 MiB");
    pugi::xml_document document;
    // pugixml drops document types and processing instructions by default. The extra flags keep
    // them as nodes, so that the loop below and VisitChildren can refuse them. The XML declaration
    // has a flag of its own, not set here, and stays dropped.
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(),
                             pugi::parse_default | pugi::parse_doctype | pugi::parse_pi, pugi::encoding_auto);
    if (!parsed) {
      return Refused("not well-formed XML (" + std::string(parsed.description()) + " at byte " +
                     std::to_string(parsed.offset) + ")");
    }
    pugi::xml_node root;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
      if (node.type() == pugi::node_doctype) return Refused("document type declarations are not supported");
      if (node.type() == pugi::node_pi) return Refused("processing instructions are not supported");
      if (node.type() == pugi::node_element) root = node;
    }
    if (!root || std::string_view(root.name()) != "svg") {
      return Refused("not an SVG document (its root element is " + Tag(root ? root.name() : "") + ")");
    }
    if (!ReadRoot(root)) return Refused(_error);
    return {std::move(_picture), {}};
  }

 private:
  static SvgReadResult Refused(const std::string& reason) { return {std::nullopt, reason}; }

  // Returns false so that a caller can record the reason and leave in one statement.
  bool Fail(const std::string& reason) {
    _error = reason;
    return false;
  }

  bool ReadRoot(pugi::xml_node root) {
    if (!ReadViewBox(root)) return false;
    Context context;
    // The root may carry a style and a transform of its own, which its children take over as they
    // would from a group.
    if (!ReadElementStyle(root, context)) return false;
    return VisitChildren(root, context, 1);
  }

  bool ReadViewBox(pugi::xml_node root) {
    double x = 0, y = 0, width = 0, height = 0;
    if (const pugi::xml_attribute viewBox = root.attribute("viewBox")) {
      const std::optional<std::vector<double>> numbers = ParseNumberList(viewBox.value());
      if (!numbers || numbers->size() != 4) return Fail("viewBox: expected four numbers");
      x = (*numbers)[0], y = (*numbers)[1], width = (*numbers)[2], height = (*numbers)[3];
    } else {
      // Reached only without a viewBox. A missing attribute reads as empty text, which ParseLength
      // turns down, as it does a size such as "100%".
      const std::optional<double> w = ParseLength(root.attribute("width").value());
      const std::optional<double> h = ParseLength(root.attribute("height").value());
      if (!w || !h) return Fail("the picture has neither a viewBox nor a width and height in pixels");
      width = *w, height = *h;
    }
    if (!(width > 0 && height > 0)) return Fail("the picture's viewBox has no area");
    if (std::abs(x) > kMaxViewBoxSide || std::abs(y) > kMaxViewBoxSide || width > kMaxViewBoxSide ||
        height > kMaxViewBoxSide) {
      return Fail("the picture's viewBox is out of range");
    }
    // The check above rules out a division by zero. A picture of 2000 x 100 has a ratio of exactly
    // 20 and passes, while 2001 x 100 is refused.
    if (std::max(width, height) / std::min(width, height) > kMaxViewBoxAspect) {
      return Fail("the picture's viewBox is too narrow");
    }
    _picture.viewBox.Add(Point{x, y});
    _picture.viewBox.Add(Point{x + width, y + height});
    return true;
  }

  bool VisitChildren(pugi::xml_node parent, const Context& context, int depth) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
      // The loop in Read sees only the top level of the document, so instructions inside the root
      // have to be caught here.
      if (child.type() == pugi::node_pi) return Fail("processing instructions are not supported");
      if (child.type() != pugi::node_element) continue;  // text, comments and character data draw nothing
      if (!VisitElement(child, context, depth)) return false;
    }
    return true;
  }

  bool VisitElement(pugi::xml_node element, const Context& parent, int depth) {
    if (++_elements > kMaxElements) return Fail("more than " + std::to_string(kMaxElements) + " elements");
    if (depth > kMaxDepth) return Fail("elements nested deeper than " + std::to_string(kMaxDepth));
    const std::string_view name = element.name();
    // The children of these are not visited, so foreign elements in a metadata block neither count
    // towards kMaxElements nor refuse the picture.
    if (name == "title" || name == "desc" || name == "metadata") return true;
    // An empty definitions block passes, as does one with only text or comments in it.
    if (name == "defs") {
      for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
          return Fail("definitions are not supported (" + Tag(child.name()) + " in <defs>)");
        }
      }
      return true;
    }
    // Comes before the general test below so that known elements get their specific message.
    if (const std::optional<std::string> reason = RefusedElement(name)) return Fail(*reason);
    if (name == "svg") return Fail("nested <svg> elements are not supported");
    if (name != "g" && !IsShapeElement(name)) return Fail("unsupported element " + Tag(name));

    Context context = parent;
    context.style.displayed = true;  // display is not inherited
    if (!ReadElementStyle(element, context)) return false;
    // Leaves before the children are visited, so whatever a hidden group contains, even an
    // unsupported element, does not refuse the picture.
    if (!context.style.displayed) return true;
    if (name == "g") {
      // The layer holds for the whole subtree, as nothing further down sets it back to colour.
      // Only groups are looked at: a single shape with the id "line1" keeps its parent's layer.
      if (std::string_view(element.attribute("id").value()).starts_with("line")) context.layer = Layer::kLine;
      return VisitChildren(element, context, depth + 1);
    }
    return AddShape(element, context);
  }

  // Presentation attributes, overridden by the style attribute's declarations, each property applied
  // once; links and references refuse the picture whatever the attribute.
  bool ReadElementStyle(pugi::xml_node element, Context& context) {
    std::vector<Declaration> properties;
    for (const pugi::xml_attribute attribute : element.attributes()) {
      const std::string_view name = attribute.name();
      const std::string_view value = attribute.value();
      // The suffix catches "xlink:href" and the same attribute under another prefix.
      if (name == "href" || name.ends_with(":href"))
        return Fail("links to other files or elements are not supported");
      if (value.find("url(") != std::string_view::npos) {
        return Fail("references (url(...)) such as gradients are not supported (" + Shown(name) + ")");
      }
      if (name == "transform") {
        const TransformResult transform = ParseTransformList(value);
        if (!transform.error.empty()) return Fail(Tag(element.name()) + " " + transform.error);
        if (!IsSaneTransform(transform.transform))
          return Fail(Tag(element.name()) + " transform: out of range");
        // The parent's transform stands on the left, so a point goes through the element's own
        // transform first: scale(2) inside a group with translate(10 0) takes x = 3 to 3 * 2 + 10
        // = 16.
        context.transform = context.transform * transform.transform;
      } else if (name != "style") {
        // Attributes that are not style properties, such as id or d, are collected as well.
        // Properties are applied only after the style attribute has been read, so the order of the
        // attributes does not matter.
        properties.push_back({std::string(name), std::string(value)});
      }
    }
    std::string why;
    const std::optional<std::vector<Declaration>> declared =
        ParseStyleAttribute(element.attribute("style").value(), why);
    if (!declared) return Fail(Tag(element.name()) + " " + why);
    for (const Declaration& declaration : *declared) {
      // The last declaration of a name wins: a fill attribute of red with the style
      // "fill:blue;fill:green" leaves green alone. Overridden values never reach ApplyProperty and
      // so cannot refuse the picture.
      std::erase_if(properties, [&](const Declaration& earlier) { return earlier.name == declaration.name; });
      properties.push_back(declaration);
    }
    for (const Declaration& property : properties) {
      if (ApplyProperty(context.style, property.name, property.value, why) == PropertyOutcome::kRefused) {
        return Fail(Tag(element.name()) + " " + why);
      }
    }
    return true;
  }

  static bool IsSaneTransform(const Affine& t) {
    for (const double entry : {t.a, t.b, t.c, t.d, t.e, t.f}) {
      // Comparisons with NaN are false, so the negated form refuses a NaN too, which a plain
      // "greater than" test would let through.
      if (!(std::abs(entry) <= kMaxNumber)) return false;
    }
    return true;
  }

  // A numeric attribute in user units; a missing one is the fallback.
  bool Number(pugi::xml_node element, const char* attribute, double fallback, double& out) {
    const pugi::xml_attribute found = element.attribute(attribute);
    if (!found) {
      out = fallback;
      return true;
    }
    const std::optional<double> number = ParseLength(found.value());
    if (!number || std::abs(*number) > kMaxNumber) {
      return Fail(Tag(element.name()) + " " + attribute + ": expected a number, got '" +
                  Shown(found.value()) + "'");
    }
    out = *number;
    return true;
  }

  // A missing size counts as 0.
  bool Size(pugi::xml_node element, const char* attribute, double& out) {
    if (!Number(element, attribute, 0, out)) return false;
    if (out < 0) return Fail(Tag(element.name()) + " " + attribute + ": a size cannot be negative");
    return true;
  }

  // Leaves out empty for a missing attribute or "auto", so that the caller can tell a size not
  // given from a size of 0.
  bool OptionalSize(pugi::xml_node element, const char* attribute, std::optional<double>& out) {
    if (!element.attribute(attribute) || std::string_view(element.attribute(attribute).value()) == "auto") {
      return true;
    }
    double value = 0;
    if (!Size(element, attribute, value)) return false;
    out = value;
    return true;
  }

  bool ReadGeometry(pugi::xml_node element, PathGeometry& geometry) {
    const std::string_view name = element.name();
    if (name == "path") {
      PathDataResult path = ParsePathData(element.attribute("d").value());
      if (!path.error.empty()) return Fail(Tag(name) + " " + path.error);
      geometry = std::move(path.geometry);
      return true;
    }
    if (name == "rect") {
      double x = 0, y = 0, width = 0, height = 0;
      std::optional<double> rx, ry;
      if (!Number(element, "x", 0, x) || !Number(element, "y", 0, y) || !Size(element, "width", width) ||
          !Size(element, "height", height) || !OptionalSize(element, "rx", rx) ||
          !OptionalSize(element, "ry", ry)) {
        return false;
      }
      geometry = RectGeometry(x, y, width, height, rx, ry);
      return true;
    }
    if (name == "circle" || name == "ellipse") {
      double cx = 0, cy = 0, rx = 0, ry = 0;
      if (!Number(element, "cx", 0, cx) || !Number(element, "cy", 0, cy)) return false;
      if (name == "circle") {
        if (!Size(element, "r", rx)) return false;
        ry = rx;
      } else {
        std::optional<double> optionalRx, optionalRy;
        if (!OptionalSize(element, "rx", optionalRx) || !OptionalSize(element, "ry", optionalRy))
          return false;
        // A radius that is not given takes the other's value: rx = 5 alone gives 5 for both, and
        // with neither given both are 0.
        rx = optionalRx.value_or(optionalRy.value_or(0));
        ry = optionalRy.value_or(optionalRx.value_or(0));
      }
      geometry = EllipseGeometry(cx, cy, rx, ry);
      return true;
    }
    if (name == "line") {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (!Number(element, "x1", 0, x1) || !Number(element, "y1", 0, y1) || !Number(element, "x2", 0, x2) ||
          !Number(element, "y2", 0, y2)) {
        return false;
      }
      geometry = LineGeometry({x1, y1}, {x2, y2});
      return true;
    }
    // Polylines and polygons arrive here. A missing attribute reads as an empty list, not as an
    // error.
    const std::optional<std::vector<double>> points = ParseNumberList(element.attribute("points").value());
    if (!points) return Fail(Tag(name) + " points: expected numbers");
    if (points->size() % 2 != 0) return Fail(Tag(name) + " points: an odd number of coordinates");
    geometry = PolyGeometry(*points, name == "polygon");
    return true;
  }

  // At least one paint has to leave a mark: a stroke of width 0 or a fill of opacity 0 does not
  // count. Visibility is tested on the shape, not on its groups, because unlike display it is
  // inherited and a child may turn it back on.
  static bool Paints(const Style& style) {
    const bool fills = style.FillColor() && style.fillOpacity > 0;
    const bool strokes = style.StrokeColor() && style.strokeOpacity > 0 && style.strokeWidth > 0;
    return style.visible && style.opacity > 0 && (fills || strokes);
  }

  bool AddShape(pugi::xml_node element, const Context& context) {
    Shape shape{context.layer, {}, context.transform, context.style, element.name()};
    if (const pugi::xml_attribute id = element.attribute("id")) shape.element += "#" + Shown(id.value());
    if (!ReadGeometry(element, shape.geometry)) return false;
    // The geometry has been read by now, so malformed data refuses the picture even in a shape
    // that paints nothing. Such a shape skips the checks below, and its segments are not counted.
    if (shape.geometry.empty() || !Paints(shape.style)) return true;
    if (!CheckGeometry(shape)) return false;
    _picture.shapes.push_back(std::move(shape));
    return true;
  }

  bool CheckGeometry(const Shape& shape) {
    for (const Subpath& subpath : shape.geometry) _segments += subpath.segments.size();
    if (_segments > kMaxSegments)
      return Fail("more than " + std::to_string(kMaxSegments) + " curve segments");
    const Box local = ControlBounds(shape.geometry);
    if (!(std::max({std::abs(local.min.x), std::abs(local.min.y), std::abs(local.max.x),
                    std::abs(local.max.y)}) <= kMaxNumber)) {
      return Fail(Tag(shape.element) + " coordinates out of range");
    }
    const Affine& t = shape.transform;
    const double size = std::max(_picture.viewBox.Width(), _picture.viewBox.Height());
    // The absolute value lets mirrored shapes through, whose determinant is negative. A scale of
    // 0.001 on both axes gives 1e-6 and passes; a scale of 0 on one axis gives 0 and is refused.
    if (!(std::abs(t.Determinant()) > kMinDeterminant)) {
      return Fail(Tag(shape.element) + " transform flattens the shape to nothing");
    }
    const Box placed = ControlBounds(Transformed(shape.geometry, t));
    const Box& view = _picture.viewBox;
    // With a viewBox from (0, 0) to (72, 72), shapes may reach from -72 to 144. The longer side
    // counts on both axes, so a 100 x 50 picture allows 100 units above and below as well.
    const double overhang = kMaxOverhang * size;
    if (placed.min.x < view.min.x - overhang || placed.min.y < view.min.y - overhang ||
        placed.max.x > view.max.x + overhang || placed.max.y > view.max.y + overhang) {
      return Fail(Tag(shape.element) + " lies far outside the picture's viewBox");
    }
    // The width is in the element's units and is scaled to the picture's first: in a 72-unit
    // picture, width 10 under a uniform scale of 2 gives 20, above the limit of 18.
    if (shape.style.StrokeColor() && shape.style.strokeWidth * t.MeanScale() > size / 4) {
      return Fail(Tag(shape.element) + " stroke is wider than a quarter of the picture");
    }
    return true;
  }

  SvgPicture _picture;
  std::string _error;
  // Running totals for the whole document, which is why they live here and not in Context.
  std::size_t _elements = 0;
  std::size_t _segments = 0;
};

}  // namespace

// Each call gets its own reader, because Read moves the picture out and does not reset the totals.
SvgReadResult ReadSvg(std::string_view text) { return SvgReader().Read(text); }

}  // namespace pb::level_import
