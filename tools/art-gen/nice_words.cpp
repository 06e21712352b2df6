/*
 * Draws each praise word as a PNG with a blurred shadow, a white border and gradient letters, then
 * lists the files in a JSON file. GenerateNiceWords loads the font once and shares the face among
 * the words. RenderWord measures a word's outline, sizes the picture from it and paints the layers
 * from back to front, tracing the same outline for the shadow and the letters. The first failure
 * ends the run before the JSON is written.
 */
#include "tools/art-gen/nice_words.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/art-gen/canvas.h"
#include "tools/art-gen/shading.h"
#include "tools/art-gen/sprite_record.h"

namespace pb::art_gen {

namespace fs = std::filesystem;

const std::vector<NiceWordSource>& NiceWords() {
  static const std::vector<NiceWordSource> words = {
      {"Great!", "great.png", {1.0, 0.86, 0.25}, {1.0, 0.45, 0.1}},
      {"Awesome!", "awesome.png", {1.0, 0.5, 0.78}, {0.58, 0.24, 0.86}},
      {"Super!", "super.png", {0.4, 0.85, 1.0}, {0.16, 0.38, 0.93}},
      {"Perfect!", "perfect.png", {0.6, 0.95, 0.4}, {0.05, 0.66, 0.5}},
      {"Nice!", "nice.png", {1.0, 0.93, 0.4}, {1.0, 0.62, 0.1}},
      {"Wow!", "wow.png", {1.0, 0.55, 0.45}, {0.9, 0.13, 0.38}},
      {"Cool!", "cool.png", {0.45, 0.95, 0.95}, {0.1, 0.55, 0.9}},
      {"Excellent!", "excellent.png", {0.8, 0.6, 1.0}, {0.36, 0.22, 0.85}},
      {"Amazing!", "amazing.png", {1.0, 0.7, 0.3}, {0.93, 0.2, 0.55}},
      {"Brilliant!", "brilliant.png", {1.0, 0.95, 0.55}, {0.95, 0.6, 0.05}},
  };
  return words;
}

namespace {

constexpr double kOutline = 8;     // the white border's width outside the letters
constexpr double kShadowDrop = 7;  // pixels down
constexpr int kShadowBlur = 6;
// Comes to 18 pixels: the border, the blur's reach and 4 spare, so that neither is cut off at the
// picture's edge.
constexpr double kMargin = kOutline + kShadowBlur + 4;

// A FreeType face shown to cairo. Cairo may keep the face in its caches after we let go of it, so the
// FreeType face is released by cairo, when it drops the last reference.
class FontFace {
 public:
  // On any failure _face stays null, which GenerateNiceWords checks before using the font.
  explicit FontFace(const fs::path& file) {
    static FT_Library library = nullptr;  // one for the whole run
    if (library == nullptr && FT_Init_FreeType(&library) != 0) return;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return;
    _face = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Cairo tells user data keys apart by address, so the key is static.
    static const cairo_user_data_key_t kOwnedFace{};
    // Once this succeeds, the FreeType face belongs to cairo and must not be released here.
    if (cairo_font_face_set_user_data(_face, &kOwnedFace, face, [](void* owned) {
          FT_Done_Face(static_cast<FT_Face>(owned));
        }) != CAIRO_STATUS_SUCCESS) {
      // The cairo face refers to the FreeType face, so it goes first.
      cairo_font_face_destroy(_face);
      _face = nullptr;
      FT_Done_Face(face);
    }
  }
  ~FontFace() {
    if (_face != nullptr) cairo_font_face_destroy(_face);
  }
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  cairo_font_face_t* get() const { return _face; }

 private:
  cairo_font_face_t* _face = nullptr;
};

// Adds the letters to the current path with the baseline starting at the current origin, so their
// tops have negative y.
void TextPath(cairo_t* cr, cairo_font_face_t* face, const std::string& text) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, kNiceWordFontSize);
  cairo_move_to(cr, 0, 0);
  cairo_text_path(cr, text.c_str());
}

std::optional<std::string> RenderWord(cairo_font_face_t* face, const NiceWordSource& word,
                                      const fs::path& file) {
  // Measure the letters' outline first, to size the picture around them.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  {
    // One pixel is enough, since path extents ignore the size of the surface.
    const Canvas probe(1, 1);
    TextPath(probe.cr(), face, word.text);
    cairo_path_extents(probe.cr(), &x0, &y0, &x1, &y1);
  }
  if (x1 <= x0 || y1 <= y0) return "the font draws nothing for \"" + word.text + "\"";
  // If the outline spans x 4 to 404 and y -70 to 2, the picture is 436 by 115 and the text origin
  // lies at (14, 88).
  const int width = static_cast<int>(std::ceil(x1 - x0 + 2 * kMargin));
  const int height = static_cast<int>(std::ceil(y1 - y0 + 2 * kMargin + kShadowDrop));
  const double originX = kMargin - x0;
  const double originY = kMargin - y0;
  // Restoring brings back the transform and font but keeps the path, so callers can stroke and
  // fill it in picture coordinates.
  auto letters = [&](cairo_t* cr, double dy) {
    cairo_save(cr);
    cairo_translate(cr, originX, originY + dy);
    TextPath(cr, face, word.text);
    cairo_restore(cr);
  };

  // The soft shadow: the outlined letters, dropped and blurred.
  const Canvas shadow(width, height);
  letters(shadow.cr(), kShadowDrop);
  cairo_set_source_rgba(shadow.cr(), 0.22, 0.1, 0.32, 0.5);
  // A stroke is centred on the outline, so twice the border width puts 8 pixels outside the
  // letters.
  cairo_set_line_width(shadow.cr(), 2 * kOutline);
  cairo_set_line_join(shadow.cr(), CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(shadow.cr());
  cairo_fill(shadow.cr());
  BlurSurface(shadow.surface(), kShadowBlur);

  const Canvas canvas(width, height);
  cairo_t* cr = canvas.cr();
  cairo_set_source_surface(cr, shadow.surface(), 0, 0);
  cairo_paint(cr);
  // The white border, then the gradient letters with a thin deeper edge and a gloss on their upper half.
  letters(cr, 0);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2 * kOutline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The path is preserved from here on because the fill, the edge and the clip all reuse it.
  cairo_stroke_preserve(cr);
  // The gradient spans the capitals, the same for every word whatever its descenders.
  const double capTop = originY - 0.72 * kNiceWordFontSize;
  const double baseline = originY;
  PatternPtr fill(cairo_pattern_create_linear(0, capTop, 0, baseline));
  cairo_pattern_add_color_stop_rgb(fill.get(), 0, word.top.r, word.top.g, word.top.b);
  cairo_pattern_add_color_stop_rgb(fill.get(), 1, word.bottom.r, word.bottom.g, word.bottom.b);
  cairo_set_source(cr, fill.get());
  cairo_fill_preserve(cr);
  SetColour(cr, {word.bottom.r * 0.75, word.bottom.g * 0.75, word.bottom.b * 0.75}, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  // Confines the gloss to the letters, since the paint below would otherwise cover the whole
  // picture.
  cairo_clip(cr);
  PatternPtr gloss(cairo_pattern_create_linear(0, capTop, 0, (capTop + baseline) / 2));
  cairo_pattern_add_color_stop_rgba(gloss.get(), 0, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(gloss.get(), 1, 1, 1, 1, 0);
  cairo_set_source(cr, gloss.get());
  cairo_paint(cr);
  return WritePng(canvas.surface(), file);
}

}  // namespace

std::optional<std::string> GenerateNiceWords(const fs::path& font, const fs::path& folder) {
  // The font is loaded before the folder is touched, so a bad font path leaves earlier output
  // alone.
  const FontFace face(font);
  if (face.get() == nullptr || cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    return "cannot load the font " + font.string();
  }
  if (auto error = MakeEmptyFolder(folder)) return error;
  nlohmann::json sprites = nlohmann::json::array();
  for (const NiceWordSource& word : NiceWords()) {
    if (auto error = RenderWord(face.get(), word, folder / word.file)) return error;
    sprites.push_back(
        ToJson({.image = word.file, .pivotX = 0.5, .pivotY = 0.5, .pixelsPerUnit = kNiceWordPixelsPerUnit}));
  }
  return WriteJsonFile(
      folder / "nice_words.json",
      {{"format", "pencilbox-nice-words"}, {"version", 1}, {"niceWords", std::move(sprites)}});
}

}  // namespace pb::art_gen
