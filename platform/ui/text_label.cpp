/*
 * Lays out a string with a chain of font faces and turns it into textured quads, grouped by layer
 * and atlas page. Setters only store values or mark the chain stale; the work waits for
 * CollectDraws, which gathers all inputs of the geometry into a key and rebuilds the quads when it
 * differs from the last one built. Colours stay out of the key and are read afresh for each draw.
 * Nothing is built or drawn until resources are set, since both the font chain and the atlas come
 * from them.
 */
#include "platform/ui/text_label.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/container.h"
#include "platform/game_object.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_resources.h"
#include "platform/text/utf8.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pb {
namespace {

// Larger text is drawn from glyphs of this size, scaled up: the atlas stays small.
constexpr int kMaxRasterPixels = 256;

std::vector<FontFileFace> FileFaces(const std::vector<FontFace>& faces) {
  std::vector<FontFileFace> files;
  files.reserve(faces.size());
  for (const FontFace& face : faces) files.push_back({face.file, face.index});
  return files;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// The quads of one layer on one atlas page. They are split this way because a draw carries a
// single texture and a single colour.
struct TextLabel::LayerMesh {
  LayerMesh(Layer layer_, int page_) : layer(layer_), page(page_) {}
  Layer layer;
  int page;
  UIMeshBuilder builder;
  std::unique_ptr<Mesh> mesh = std::make_unique<Mesh>();
};

// Defined here, like the destructor, because the vector of LayerMesh needs the complete type.
TextLabel::TextLabel() = default;

TextLabel::TextLabel(TextResources& resources) : _resources(&resources) {}

TextLabel::~TextLabel() = default;

void TextLabel::Inject(Container& container) {
  if (TextResources* resources = container.TryResolve<TextResources>()) SetResources(*resources);
}

// Only the pointer is kept, so the resources must outlive the label. The chain is looked up again
// on the next use.
void TextLabel::SetResources(TextResources& resources) {
  _resources = &resources;
  _chainStale = true;
}

void TextLabel::SetText(std::string_view utf8) { _text = utf8; }

void TextLabel::SetFontAsset(FontAsset fontAsset) {
  if (fontAsset == _fontAsset) return;
  _fontAsset = std::move(fontAsset);
  _chainStale = true;
}

void TextLabel::SetLabelMaterial(const LabelMaterial& labelMaterial) {
  // Bold is the one material setting that picks other faces; the rest reach the drawing through
  // the key or the layer colours.
  if (labelMaterial.bold != _labelMaterial.bold) _chainStale = true;
  _labelMaterial = labelMaterial;
}

void TextLabel::SetFontSize(float size) { _fontSize = std::max(1.0f, size); }

void TextLabel::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
  _horizontal = horizontal;
  _vertical = vertical;
}

void TextLabel::SetWrapping(bool wrap) { _wrapping = wrap; }

void TextLabel::SetShrinkToFit(bool shrink) { _shrinkToFit = shrink; }

// Returns the font size unchanged for wrapped text, for an empty rectangle and for text that
// already fits. Otherwise it scales by the ratio of widths: size 40 with a natural width of 300 in
// a rectangle of 200 gives 40 * 0.96 * 200 / 300 = 25.6. At a natural width of 600 that would be
// 12.8, so the floor of 20 applies and the text still overhangs.
float TextLabel::DrawnFontSize(const std::vector<char32_t>& text, const GeometryKey& key) const {
  if (!key.shrinkToFit || key.wrapping || key.rect.width <= 0) return key.fontSize;
  const float natural =
      LayoutText(text, key.chain, {.pixelSize = key.fontSize, .lineSpacing = key.lineSpacing}).size.x;
  if (natural <= key.rect.width) return key.fontSize;
  // A little room to spare: glyphs overhang their advances and pens snap to whole pixels.
  constexpr float kSpare = 0.96f;
  return std::max(key.fontSize * kMinFitShare, key.fontSize * kSpare * key.rect.width / natural);
}

void TextLabel::SetLineSpacing(float spacing) {
  assert(spacing > 0 && "line spacing must be positive");
  _lineSpacing = spacing;
}

const FontChain& TextLabel::fontChain() {
  // Without resources the flag stays set, so the chain is resolved on the first call after they
  // arrive.
  if (_chainStale && _resources != nullptr) {
    const bool bold = _labelMaterial.bold && !_fontAsset.boldFaces.empty();
    _chain = _resources->fonts().Chain(FileFaces(bold ? _fontAsset.boldFaces : _fontAsset.faces));
    _chainStale = false;
  }
  return _chain;
}

Vec2 TextLabel::Measure(float width) {
  return MeasureText(_text, fontChain(), _fontSize, width, _lineSpacing);
}

Vec2 TextLabel::PreferredSize() {
  if (!_wrapping) return Measure(0);
  const float width = rectTransform().rect().width;
  return {width, Measure(width).y};
}

float TextLabel::PixelScale() const {
  const auto* layout = gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = layout != nullptr ? layout->canvas() : nullptr;
  return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

TextLabel::GeometryKey TextLabel::CurrentKey() {
  GeometryKey key;
  key.text = _text;
  key.chain = fontChain();
  key.fontSize = _fontSize;
  key.horizontal = _horizontal;
  key.vertical = _vertical;
  key.wrapping = _wrapping;
  key.shrinkToFit = _shrinkToFit;
  key.lineSpacing = _lineSpacing;
  const LabelMaterial& paint = _labelMaterial;
  // An outline with no width or no opacity leaves the key at 0, so changing the other of the two
  // causes no rebuild. The shadow offset is likewise left out while the shadow is transparent.
  if (paint.outlineWidth > 0 && paint.outlineColor.a > 0) key.outlineWidth = paint.outlineWidth;
  key.shadow = paint.shadowColor.a > 0;
  if (key.shadow) key.shadowOffset = paint.shadowOffset;
  key.rect = rectTransform().rect();
  key.pixelScale = PixelScale();
  return key;
}

void TextLabel::RebuildQuads(const GeometryKey& key) {
  ++_quadBuilds;
  // Only the builders are emptied, so a layer and page pair that is used again keeps its Mesh.
  for (LayerMesh& layer : _meshes) layer.builder.Clear();
  if (key.chain.empty() || key.text.empty() || _resources == nullptr) {
    _meshes.clear();
    return;
  }
  const std::vector<char32_t> text = DecodeUtf8(key.text);
  const float fontSize = DrawnFontSize(text, key);
  const TextLayout layout = LayoutText(text, key.chain,
                                       {.pixelSize = fontSize,
                                        .wrapWidth = key.wrapping ? key.rect.width : 0,
                                        .lineSpacing = key.lineSpacing,
                                        .horizontal = key.horizontal,
                                        .vertical = key.vertical,
                                        .boxSize = key.rect.size()});

  // Size 36 at canvas scale 2 is rasterised at 72 pixels, 0.5 units each. Size 300 at scale 2
  // would need 600, is held at 256, and each glyph pixel then covers about 1.17 units.
  const int rasterPixels =
      std::clamp(static_cast<int>(std::lround(fontSize * key.pixelScale)), 1, kMaxRasterPixels);
  const float unitsPerPixel = fontSize / static_cast<float>(rasterPixels);
  // Outline width and shadow offset are meant for size 48 and scale with the text. At size 24 and
  // canvas scale 2, a width of 4 becomes 2 units, which is 4 glyph pixels.
  const float outlinePixels = key.outlineWidth * MaterialScale(fontSize) / unitsPerPixel;
  const Vec2 shadowShift = key.shadowOffset * MaterialScale(fontSize);
  GlyphAtlas& atlas = _resources->atlas();
  const float pageSize = static_cast<float>(atlas.pageSize());

  // Finds or adds the builder for a layer and page. Adding can move the vector's elements, so the
  // reference must be used before the next call.
  auto builderFor = [&](Layer layer, int page) -> UIMeshBuilder& {
    for (LayerMesh& mesh : _meshes)
      if (mesh.layer == layer && mesh.page == page) return mesh.builder;
    _meshes.emplace_back(layer, page);
    return _meshes.back().builder;
  };
  // One quad per glyph; pens snap to whole glyph pixels so the coverage keeps its sharpness.
  auto addQuad = [&](Layer layer, const AtlasGlyph& entry, const PlacedGlyph& placed, Vec2 shift) {
    if (entry.empty()) return;
    const float penX = std::round(placed.x / unitsPerPixel) * unitsPerPixel;
    const float baseline = std::round(placed.baseline / unitsPerPixel) * unitsPerPixel;
    const float width = static_cast<float>(entry.width) * unitsPerPixel;
    const float height = static_cast<float>(entry.height) * unitsPerPixel;
    const float left = key.rect.x + penX + entry.left * unitsPerPixel + shift.x;
    // The baseline is measured down from the top of the box while the rectangle's y runs up, hence
    // the subtractions. A positive shift.y therefore moves the shadow down.
    const float top = key.rect.yMax() - baseline - entry.top * unitsPerPixel - shift.y;
    // Atlas rows count from the top and v from the bottom: on a page of 100, a glyph at y 10 with
    // height 20 starts at v = 1 - 30 / 100 = 0.7.
    const Rect uv{static_cast<float>(entry.x) / pageSize,
                  1 - static_cast<float>(entry.y + entry.height) / pageSize,
                  static_cast<float>(entry.width) / pageSize, static_cast<float>(entry.height) / pageSize};
    builderFor(layer, entry.page).AddQuad({left, top - height, width, height}, uv);
  };

  const bool outline = key.outlineWidth > 0;
  for (const Layer layer : {Layer::shadow, Layer::outline, Layer::face}) {
    if (layer == Layer::shadow && !key.shadow) continue;
    if (layer == Layer::outline && !outline) continue;
    // With an outline, the shadow is widened by the same amount, so it matches the outlined shape
    // and not the bare face.
    const float dilation = layer == Layer::face || !outline ? 0 : outlinePixels;
    const Vec2 shift = layer == Layer::shadow ? shadowShift : Vec2{};
    for (const PlacedGlyph& placed : layout.glyphs) {
      const AtlasGlyph& entry =
          atlas.Get(key.chain.face(placed.glyph.face), placed.glyph.glyph, rasterPixels, dilation);
      addQuad(layer, entry, placed, shift);
    }
  }
  // Drops the pairs this build did not fill, which would otherwise become draws without triangles.
  std::erase_if(_meshes, [](const LayerMesh& mesh) { return mesh.builder.empty(); });
  // Kept meshes come before newly added ones, so a new shadow could follow an old face. Sorting by
  // the order of the Layer values puts the draws back to front again.
  std::stable_sort(_meshes.begin(), _meshes.end(),
                   [](const LayerMesh& a, const LayerMesh& b) { return a.layer < b.layer; });
  for (LayerMesh& mesh : _meshes) mesh.builder.WriteTo(*mesh.mesh);
}

Color TextLabel::LayerColor(Layer layer) const {
  switch (layer) {
    case Layer::shadow:
      return Multiply(_labelMaterial.shadowColor, color);
    case Layer::outline:
      return Multiply(_labelMaterial.outlineColor, color);
    case Layer::face:
      break;
  }
  return Multiply(_labelMaterial.faceColor, color);
}

void TextLabel::CollectDraws(std::vector<UIDraw>& draws) {
  const GeometryKey key = CurrentKey();
  if (!_built || !(key == _builtKey)) {
    RebuildQuads(key);
    _builtKey = key;
    _built = true;
  }
  // Meshes exist only after a build that had resources, so _resources can be dereferenced below
  // this check.
  if (_meshes.empty() || !graphics::HasContext()) return;
  const std::shared_ptr<Material>& glyphMaterial = _resources->GlyphMaterial();
  if (glyphMaterial == nullptr) return;
  for (LayerMesh& layer : _meshes) {
    _pageTextures.resize(std::max(_pageTextures.size(), static_cast<std::size_t>(layer.page) + 1));
    // The draw holds a raw pointer, so this shared pointer keeps the page's texture alive after
    // the call returns.
    std::shared_ptr<Texture>& texture = _pageTextures[static_cast<std::size_t>(layer.page)];
    texture = _resources->atlas().PageTexture(layer.page);
    draws.push_back({layer.mesh.get(), glyphMaterial.get(), texture.get(), LayerColor(layer.layer)});
  }
}

}  // namespace pb
