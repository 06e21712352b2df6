/*
 * Feeds small inline SVG documents to ReadSvg and checks the two outcomes it can have: an error
 * reason with no picture, or an empty error with a picture of shapes. Refused input comes from a
 * table run through one parameterised test, each row naming a part of the reason it expects.
 * Accepted input goes through Read, mostly wrapped by Svg in a 72 x 72 root, after which the tests
 * look at order, layers, resolved styles, transforms and the view box. The tests share no state,
 * so they can run in any order.
 */
#include "tools/level-import/svg_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pb::level_import {
namespace {

using ::testing::HasSubstr;

// A 72 x 72 document around the given content.
std::string Svg(const std::string& content) {
  // The view box is fixed, so coordinates and stroke widths in the tests are to be judged against
  // 72 units. A test that needs another root, or none, has to pass its whole text to ReadSvg or
  // Read itself.
  return R"(<svg viewBox="0 0 72 72" xmlns="http://www.w3.org/2000/svg">)" + content + "</svg>";
}

// For documents that must be accepted. A refusal is recorded as a failure but does not stop the
// caller, which then gets an empty picture; that is why callers assert the number of shapes before
// they index into them.
SvgPicture Read(const std::string& text) {
  SvgReadResult result = ReadSvg(text);
  EXPECT_EQ(result.error, "") << text;
  return result.picture.value_or(SvgPicture{});
}

// One refused document. The name becomes the suffix of the test's name, so it must be unique in
// the table and hold only letters, digits and underscores. The reason need only be a part of the
// error, which leaves the rest of the wording free.
struct RefusalCase {
  std::string name;
  std::string text;
  std::string reason;
};

class SvgRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// A refusal must leave no picture behind, give the expected reason and fit on one line.
TEST_P(SvgRefusalTest, RefusesWithAOneLineReason) {
  const RefusalCase& c = GetParam();
  const SvgReadResult result = ReadSvg(c.text);
  EXPECT_FALSE(result.picture.has_value());
  EXPECT_THAT(result.error, HasSubstr(c.reason));
  EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// Wraps one good circle in the given number of groups, so that depth is the only thing left to
// refuse. The table asks for 40 against a limit of 32, which is well past it whether or not the
// root and the circle count as levels.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<g>";
  text += R"(<circle cx="36" cy="36" r="10"/>)";
  for (int i = 0; i < depth; ++i) text += "</g>";
  return Svg(text);
}

// Groups side by side, not nested, so the depth limit stays out of play. With 20001 of them the
// limit of 20000 is passed even if the root is not counted. They hold no shapes, so it is elements
// that must be counted.
std::string ManyGroups(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "<g/>";
  return Svg(text);
}

// Each row should hold a single fault, or the reader may report a different one first.
// Neighbouring rows pin down which check answers: a gradient inside defs is refused as a
// definition, the same gradient outside as a gradient. The number rows cover different limits:
// 1e300 fits a double yet is refused as a coordinate, and scale(1 0) is well formed but squashes
// the circle to a line.
INSTANTIATE_TEST_SUITE_P(
    BadInput, SvgRefusalTest,
    ::testing::Values(
        RefusalCase{"broken_xml", "<svg viewBox='0 0 72 72'><g></svg>", "not well-formed XML"},
        RefusalCase{"empty_file", "", "not well-formed XML"},
        RefusalCase{"not_svg", "<html><body/></html>", "not an SVG document (its root element is <html>)"},
        RefusalCase{
            "entity_declarations",
            "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>" + Svg("&x;"),
            "document type declarations are not supported"},
        RefusalCase{"style_sheet_instruction", "<?xml-stylesheet href='a.css'?>" + Svg(""),
                    "processing instructions are not supported"},
        RefusalCase{"no_viewbox", "<svg><circle r='3'/></svg>", "neither a viewBox nor a width and height"},
        RefusalCase{"viewbox_without_area", "<svg viewBox='0 0 0 72'/>", "viewBox has no area"},
        RefusalCase{"viewbox_garbage", "<svg viewBox='0 0 72'/>", "viewBox: expected four numbers"},
        RefusalCase{"viewbox_absurd", "<svg viewBox='0 0 1e9 1e9'/>", "viewBox is out of range"},
        RefusalCase{"gradient", Svg("<defs><linearGradient id='g'/></defs>"),
                    "definitions are not supported"},
        RefusalCase{"gradient_outside_defs", Svg("<linearGradient id='g'/>"), "gradients are not supported"},
        RefusalCase{"gradient_fill", Svg("<rect width='9' height='9' fill='url(#g)'/>"),
                    "references (url(...))"},
        RefusalCase{"image", Svg("<image href='cat.png' width='9' height='9'/>"), "embedded images"},
        RefusalCase{"use", Svg("<use href='#a'/>"), "references to other elements (<use>)"},
        RefusalCase{"external_link", Svg("<g xlink:href='http://example.com/a.svg'/>"),
                    "links to other files"},
        RefusalCase{"text", Svg("<text>hi</text>"), "text is not supported"},
        RefusalCase{"style_element", Svg("<style>path{fill:red}</style>"), "style sheets are not supported"},
        RefusalCase{"script", Svg("<script>alert(1)</script>"), "scripts are not supported"},
        RefusalCase{"unknown_element", Svg("<blob/>"), "unsupported element <blob>"},
        RefusalCase{"nested_svg", Svg("<svg/>"), "nested <svg>"},
        RefusalCase{"dashes", Svg("<line x2='9' stroke='#000' stroke-dasharray='2 2'/>"), "dashed strokes"},
        RefusalCase{"clip_path", Svg("<g clip-path='inset(1px)'/>"), "clip paths are not supported"},
        RefusalCase{"style_attribute_marker", Svg("<path d='M0 0 L9 9' style='marker-end: foo'/>"),
                    "markers"},
        RefusalCase{"bad_colour", Svg("<circle r='3' fill='hotpink'/>"), "unsupported fill 'hotpink'"},
        RefusalCase{"bad_path", Svg("<path d='M0 0 L'/>"), "<path> path data: expected a number"},
        RefusalCase{"bad_transform", Svg("<g transform='spin(3)'/>"), "<g> transform:"},
        RefusalCase{"absurd_transform", Svg("<g transform='scale(1e7)'/>"), "transform: out of range"},
        RefusalCase{"flattening_transform", Svg("<circle r='9' transform='scale(1 0)'/>"),
                    "flattens the shape"},
        RefusalCase{"absurd_number", Svg("<circle cx='1e300' r='9'/>"), "cx: expected a number"},
        RefusalCase{"negative_size", Svg("<rect width='-3' height='9'/>"), "a size cannot be negative"},
        RefusalCase{"odd_points", Svg("<polygon points='0 0 9 9 4'/>"), "odd number of coordinates"},
        RefusalCase{"far_outside", Svg("<circle cx='5000' cy='36' r='9'/>"),
                    "far outside the picture's viewBox"},
        RefusalCase{"huge_stroke", Svg("<line x2='9' stroke='#000' stroke-width='40'/>"), "stroke is wider"},
        RefusalCase{"too_deep", Nested(40), "nested deeper than 32"},
        RefusalCase{"too_many_elements", ManyGroups(20001), "more than 20000 elements"}),
    [](const ::testing::TestParamInfo<RefusalCase>& each) { return each.param.name; });

// The four shapes must come out as written: circle, rect, circle, path. The path sits in a group
// with an id of its own inside "line" and still belongs to the line layer. Title, desc and
// metadata are skipped with their content, even the unknown <x/>, and an empty defs is accepted
// although one with content is refused.
TEST(SvgReader, ReadsShapesInDocumentOrderWithTheirLayers) {
  const SvgPicture picture = Read(Svg(R"(
      <g id="color"><circle cx="36" cy="36" r="20" fill="#fcea2b"/><rect x="1" y="2" width="3" height="4" fill="#f00"/></g>
      <g id="line"><circle cx="36" cy="36" r="20" fill="none" stroke="#000" stroke-width="2"/>
        <g id="line-supplement"><path d="M30 30h2"/></g></g>
      <title>ignored</title><desc>ignored</desc><metadata><x/></metadata><defs/>)"));
  ASSERT_EQ(picture.shapes.size(), 4u);
  EXPECT_EQ(picture.viewBox.Width(), 72);
  EXPECT_EQ(picture.shapes[0].element, "circle");
  EXPECT_EQ(picture.shapes[0].layer, Layer::kColor);
  EXPECT_EQ(picture.shapes[1].element, "rect");
  EXPECT_EQ(picture.shapes[2].layer, Layer::kLine);
  EXPECT_EQ(picture.shapes[3].layer, Layer::kLine);
  EXPECT_EQ(picture.shapes[0].style.FillColor(), (Rgb{0xfc, 0xea, 0x2b}));
  // A fill of "none" is an empty optional, which keeps it apart from black, the colour a shape
  // gets when no fill is given.
  EXPECT_FALSE(picture.shapes[2].style.FillColor().has_value());
  EXPECT_EQ(picture.shapes[2].style.StrokeColor(), (Rgb{0, 0, 0}));
  EXPECT_EQ(picture.shapes[3].style.FillColor(), (Rgb{0, 0, 0}));  // SVG fills black unless told
}

// Five circles in one styled group, each overriding something different. For the last, the group's
// 0.5 times the style attribute's 0.8 gives 0.4; had the plain attribute's 0.2 been multiplied in
// as well, it would be 0.08.
TEST(SvgReader, StylesInheritAndTheStyleAttributeWins) {
  const SvgPicture picture = Read(Svg(R"(
      <g fill="#00f" stroke="#0f0" stroke-width="3" stroke-linecap="round" color="#123456" opacity="0.5">
        <circle r="5" cx="10" cy="10"/>
        <circle r="5" cx="20" cy="10" fill="currentColor" style="stroke-width: 1.5; stroke-linejoin: bevel"/>
        <circle r="5" cx="30" cy="10" fill="inherit" stroke="none" opacity="0.5" fill-rule="evenodd"/>
        <g style="fill: rgb(255, 0, 0) !important"><circle r="5" cx="40" cy="10"/></g>
        <circle r="5" cx="50" cy="10" opacity="0.2" style="opacity: 0.8; fill: #fff"/>
      </g>)"));
  ASSERT_EQ(picture.shapes.size(), 5u);
  const Style& first = picture.shapes[0].style;
  EXPECT_EQ(first.FillColor(), (Rgb{0, 0, 255}));
  EXPECT_EQ(first.StrokeColor(), (Rgb{0, 255, 0}));
  EXPECT_EQ(first.strokeWidth, 3);
  EXPECT_EQ(first.lineCap, LineCap::kRound);
  EXPECT_EQ(first.opacity, 0.5);
  const Style& second = picture.shapes[1].style;
  // currentColor resolves through the color property, here inherited from the group's #123456, and
  // not through the group's blue fill.
  EXPECT_EQ(second.FillColor(), (Rgb{0x12, 0x34, 0x56}));
  EXPECT_EQ(second.strokeWidth, 1.5);
  EXPECT_EQ(second.lineJoin, LineJoin::kBevel);
  const Style& third = picture.shapes[2].style;
  // The keyword "inherit" takes the group's fill, while stroke="none" on the same circle switches
  // the inherited green stroke off.
  EXPECT_EQ(third.FillColor(), (Rgb{0, 0, 255}));
  EXPECT_FALSE(third.StrokeColor().has_value());
  EXPECT_EQ(third.opacity, 0.25);  // a group's opacity multiplies into its shapes
  EXPECT_EQ(third.fillRule, FillRule::kEvenOdd);
  // The inner group's style overrides the outer fill for its children, and the !important suffix
  // is accepted without spoiling the colour.
  EXPECT_EQ(picture.shapes[3].style.FillColor(), (Rgb{255, 0, 0}));
  // The style attribute replaces the attribute rather than adding to it.
  EXPECT_DOUBLE_EQ(picture.shapes[4].style.opacity, 0.4);
  EXPECT_EQ(picture.shapes[4].style.FillColor(), (Rgb{255, 255, 255}));
}

// Eight of the nine shapes are invisible, each for its own reason: no paint, a zero-width stroke,
// zero opacity, hidden, display none on a parent or on itself, no radius, no path data. They are
// dropped without an error, since Read fails on one.
TEST(SvgReader, LeavesOutWhatPaintsNothing) {
  const SvgPicture picture = Read(Svg(R"(
      <circle r="5" fill="none"/>
      <circle r="5" fill="none" stroke="#000" stroke-width="0"/>
      <circle r="5" opacity="0"/>
      <circle r="5" visibility="hidden"/>
      <g display="none"><circle r="5"/></g>
      <circle r="5" style="display:none"/>
      <circle r="0"/>
      <path d=""/>
      <circle r="5" fill="#fff" id="kept"/>)"));
  ASSERT_EQ(picture.shapes.size(), 1u);
  // An element with an id is reported as its tag, a hash and the id; without an id it is the tag
  // alone.
  EXPECT_EQ(picture.shapes[0].element, "circle#kept");
}

TEST(SvgReader, NestedTransformsComposeParentFirst) {
  // The raw string needs a delimiter of its own here, because the text contains a closing
  // parenthesis followed by a quote, which would end a plain one.
  const SvgPicture picture = Read(Svg(R"svg(
      <g transform="translate(10 0)"><g transform="scale(2)">
        <rect x="1" y="1" width="1" height="1" transform="rotate(90)"/></g></g>)svg"));
  ASSERT_EQ(picture.shapes.size(), 1u);
  // (1, 1) rotated to (-1, 1), scaled to (-2, 2), moved to (8, 2).
  const Point placed = picture.shapes[0].transform.Apply({1, 1});
  // The order shows in the result: translating before scaling would take the rotated point (-1, 1)
  // to (9, 1) and then (18, 2).
  EXPECT_NEAR(placed.x, 8, 1e-9);
  EXPECT_NEAR(placed.y, 2, 1e-9);
}

// The root is written out because Svg would add a viewBox. One size has a px suffix and the other
// none, and both count as the same unit.
TEST(SvgReader, SizeInPixelsStandsInForAMissingViewBox) {
  const SvgPicture picture = Read(R"(<svg width="100px" height="50"><rect width="10" height="10"/></svg>)");
  EXPECT_EQ(picture.viewBox.Width(), 100);
  EXPECT_EQ(picture.viewBox.Height(), 50);
}

// The good circle read first must not survive as a partial picture, and the reason must come up
// unchanged through two levels of groups.
TEST(SvgReader, RefusesTheFirstFaultEvenAfterGoodShapes) {
  const SvgReadResult result = ReadSvg(Svg(R"(<circle r="5"/><g><g><image/></g></g>)"));
  EXPECT_FALSE(result.picture.has_value());
  EXPECT_THAT(result.error, HasSubstr("embedded images"));
}

}  // namespace
}  // namespace pb::level_import
