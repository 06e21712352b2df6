#pragma once
// An interface label: UTF-8 text drawn with a font asset (a chain of faces tried per character) at a
// font size in canvas units, aligned and optionally wrapped inside the element's rectangle, painted with
// a label material (face colour, outline, shadow). `color` tints every layer.
//
// The font asset and the material can be swapped at any time (the text styles do that on start). The
// glyphs are rasterised at the canvas's pixel scale, and the quads are rebuilt only when the text, font,
// size, layout settings, outline or shadow geometry, the rectangle or the canvas scale changed; colour
// changes only change the draws.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/font_asset.h"
#include "platform/text/font_chain.h"
#include "platform/text/text_layout.h"
#include "platform/ui/ui_graphic.h"

namespace pb {

class Container;
class Texture;
class TextResources;

class TextLabel final : public UIGraphic {
 public:
  // Without resources the label waits for Inject (the container's TextResources) and draws nothing
  // until it has them.
  TextLabel();
  explicit TextLabel(TextResources& resources);
  ~TextLabel() override;

  void Inject(Container& container) override;
  void SetResources(TextResources& resources);

  const std::string& text() const { return _text; }
  void SetText(std::string_view utf8);

  const FontAsset& fontAsset() const { return _fontAsset; }
  void SetFontAsset(FontAsset fontAsset);

  const LabelMaterial& labelMaterial() const { return _labelMaterial; }
  void SetLabelMaterial(const LabelMaterial& labelMaterial);

  float fontSize() const { return _fontSize; }
  void SetFontSize(float size);  // canvas units; at least 1

  HorizontalAlignment horizontalAlignment() const { return _horizontal; }
  VerticalAlignment verticalAlignment() const { return _vertical; }
  void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);

  bool wrapping() const { return _wrapping; }
  void SetWrapping(bool wrap);  // wrap to the rectangle's width

  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);  // multiple of the face's line height

  bool shrinkToFit() const { return _shrinkToFit; }
  // An unwrapped text wider than the rectangle is drawn smaller, down to kMinFitShare of the font size, so
  // that a translation longer than the room it was laid out for still fits.
  void SetShrinkToFit(bool shrink);
  static constexpr float kMinFitShare = 0.5f;

  // The size the text needs: unwrapped, its natural width; wrapped, the rectangle's width.
  Vec2 PreferredSize();
  // The block size of the text wrapped at `width` (0: unwrapped).
  Vec2 Measure(float width);

  // The chain drawn with (the bold faces when the material asks for bold and the asset has them).
  const FontChain& fontChain();

  void CollectDraws(std::vector<UIDraw>& draws) override;
  // Times the quads have been rebuilt (lets tests see that unchanged labels keep theirs).
  int quadBuilds() const { return _quadBuilds; }

 private:
  enum class Layer { shadow, outline, face };
  struct LayerMesh;
  struct GeometryKey {
    std::string text;
    FontChain chain;
    float fontSize = 0;
    HorizontalAlignment horizontal{};
    VerticalAlignment vertical{};
    bool wrapping = false;
    bool shrinkToFit = false;
    float lineSpacing = 0;
    float outlineWidth = 0;
    bool shadow = false;
    Vec2 shadowOffset{};
    Rect rect{};
    float pixelScale = 0;
    friend bool operator==(const GeometryKey&, const GeometryKey&) = default;
  };

  GeometryKey CurrentKey();
  float PixelScale() const;
  static float MaterialScale(float fontSize) { return fontSize / 48.0f; }
  // The size the text is drawn at: the font size, or less when it shrinks to fit.
  float DrawnFontSize(const std::vector<char32_t>& text, const GeometryKey& key) const;
  void RebuildQuads(const GeometryKey& key);
  Color LayerColor(Layer layer) const;

  TextResources* _resources = nullptr;
  std::string _text;
  FontAsset _fontAsset;
  LabelMaterial _labelMaterial;
  bool _shrinkToFit = false;
  float _fontSize = 36;
  HorizontalAlignment _horizontal = HorizontalAlignment::left;
  VerticalAlignment _vertical = VerticalAlignment::top;
  bool _wrapping = false;
  float _lineSpacing = 1;

  FontChain _chain;
  bool _chainStale = true;
  std::vector<LayerMesh> _meshes;                       // back to front
  std::vector<std::shared_ptr<Texture>> _pageTextures;  // the atlas pages the draws bind, by page
  GeometryKey _builtKey;
  bool _built = false;
  int _quadBuilds = 0;
};

}  // namespace pb
