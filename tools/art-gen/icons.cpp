#include "tools/art-gen/icons.h"

#include <nlohmann/json.hpp>

#include "tools/art-gen/canvas.h"
#include "tools/art-gen/openmoji.h"
#include "tools/art-gen/sprite_record.h"

namespace pb::art_gen {

namespace fs = std::filesystem;

const std::vector<IconSource>& InterfaceIcons() {
  static const std::vector<IconSource> icons = {
      {"settings", "2699"},              // gear
      {"sound_on", "1F50A"},             // speaker high volume
      {"sound_off", "1F507"},            // muted speaker
      {"music_on", "1F3B5"},             // musical note
      {"music_off", "1F3B5", true},      // musical note, crossed out
      {"vibration_on", "1F4F3"},         // vibration mode
      {"vibration_off", "1F4F3", true},  // vibration mode, crossed out
      {"undo", "21A9"},                  // right arrow curving left
      {"next", "27A1"},                  // right arrow
      {"back", "2B05"},                  // left arrow
      {"restart", "1F504"},              // counterclockwise arrows button
      {"lock", "1F512"},                 // locked
      {"unlock", "1F513"},               // unlocked
      {"star", "2B50"},                  // star
      {"rate", "1F31F"},                 // glowing star
      {"heart", "2764"},                 // red heart
      {"close", "274C"},                 // cross mark
      {"gallery", "1F5BC"},              // framed picture
      {"pencils", "270F"},               // pencil
      {"palette", "1F3A8"},              // artist palette
      {"auto_coloring", "1FA84"},        // magic wand
      {"free_coloring", "1F58C"},        // paintbrush
      {"play", "25B6"},                  // play button
      {"check", "2705"},                 // check mark button
      {"gift", "1F381"},                 // wrapped gift
      {"video_ad", "1F3AC"},             // clapper board
      {"support", "2709"},               // envelope
      {"home", "1F3E0"},                 // house
      {"no_internet", "1F4F6", true},    // antenna bars, crossed out
      {"hand", "1F446"},                 // backhand index pointing up: the tutorial's pointer
      {"trophy", "1F3C6"},               // trophy
      {"sparkles", "2728"},              // sparkles
      {"crown", "1F451"},                // crown
      {"party", "1F389"},                // party popper
      {"loading", "23F3"},               // hourglass not done
      {"info", "2139"},                  // information
      {"question", "2753"},              // red question mark
  };
  return icons;
}

std::optional<std::string> CrossOut(const fs::path& file) {
  SurfacePtr picture = ReadPng(file);
  if (!picture) return "cannot read " + file.string();
  const Canvas canvas(std::move(picture));
  cairo_t* cr = canvas.cr();
  // OpenMoji's slash, in its 72-unit grid.
  cairo_scale(cr, canvas.width() / 72.0, canvas.height() / 72.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 11.6, 11.8);
  cairo_line_to(cr, 60.1, 60.3);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_line_width(cr, 7);
  cairo_stroke_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  return WritePng(canvas.surface(), file);
}

std::optional<std::string> GenerateIcons(const fs::path& openmoji, const fs::path& folder) {
  if (auto error = MakeEmptyFolder(folder)) return error;
  nlohmann::json names = nlohmann::json::object();
  for (const IconSource& icon : InterfaceIcons()) {
    const std::string file = icon.name + ".png";
    if (auto error = RenderOpenMoji(openmoji, icon.hexcode, kInterfaceIconSize, 0, folder / file)) {
      return error;
    }
    if (icon.crossedOut) {
      if (auto error = CrossOut(folder / file)) return error;
    }
    names[icon.name] = file;
  }
  return WriteJsonFile(folder / "icons.json",
                       {{"format", "pencilbox-icons"}, {"version", 1}, {"icons", std::move(names)}});
}

}  // namespace pb::art_gen
