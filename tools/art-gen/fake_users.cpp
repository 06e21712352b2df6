/*
 * Produces the avatars of invented players and the JSON list that pairs each nickname with its
 * picture. GenerateFakeUsers walks the FakeUsers table in order: each face is rendered to a PNG,
 * then AddRoundBackdrop reopens that same file and paints a disc beneath the face. A user's
 * position in the table decides both the file number and the backdrop colour. The first error
 * stops the run, and the JSON is written last, after the avatars it names.
 */
#include "tools/art-gen/fake_users.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>

#include "tools/art-gen/canvas.h"
#include "tools/art-gen/openmoji.h"
#include "tools/art-gen/sprite_record.h"

namespace pb::art_gen {

namespace fs = std::filesystem;

// The order matters: inserting or moving an entry renumbers the avatar files after it and shifts
// their backdrop colours.
const std::vector<FakeUserSource>& FakeUsers() {
  static const std::vector<FakeUserSource> users = {
      {"SunnySketcher", "1F60A"}, {"CrayonComet", "1F929"},   {"PixelPanda", "1F43C"},
      {"MangoFox", "1F98A"},      {"LemonSqueak", "1F42D"},   {"BubbleBrush", "1F60E"},
      {"DoodleFrog", "1F438"},    {"TwirlyTiger", "1F42F"},   {"WinkyWaffle", "1F61C"},
      {"PeachyPenguin", "1F427"}, {"HoppyHorse", "1F434"},    {"MossyMonkey", "1F435"},
      {"HappyHamster", "1F439"},  {"StarryUnicorn", "1F984"}, {"PuddlePiglet", "1F437"},
      {"ScribbleCat", "1F63A"},   {"WigglyPup", "1F436"},     {"NerdyNoodle", "1F913"},
      {"ConfettiPop", "1F973"},   {"CloudyCow", "1F42E"},     {"RoaryRainbow", "1F981"},
      {"BunnyBlossom", "1F430"},  {"BeepBoopBot", "1F916"},   {"GiggleGhost", "1F47B"},
      {"NightOwlNib", "1F989"},   {"HoneyBear", "1F43B"},     {"CactusCowpoke", "1F920"},
      {"HaloHugs", "1F607"},
  };
  return users;
}

namespace {

// Soft pastels, one after another down the list.
constexpr Colour kBackdrops[] = {{1.0, 0.84, 0.72}, {0.74, 0.93, 0.82}, {0.74, 0.86, 1.0},
                                 {0.87, 0.8, 1.0},  {1.0, 0.94, 0.66},  {1.0, 0.78, 0.84},
                                 {0.7, 0.93, 0.94}, {0.98, 0.86, 0.66}};

}  // namespace

// Relies on the picture being square with a transparent background, since the centre comes from
// the width alone and the paint shows only where the picture lets it through.
std::optional<std::string> AddRoundBackdrop(const fs::path& file, Colour colour) {
  SurfacePtr picture = ReadPng(file);
  if (!picture) return "cannot read " + file.string();
  const Canvas canvas(std::move(picture));
  cairo_t* cr = canvas.cr();
  const double centre = canvas.width() / 2.0;
  // For a 128-pixel avatar the centre is 64 and the radius 62, which leaves 2 clear pixels at the
  // edges.
  const double radius = centre - 2;
  // Beneath what is there (each step goes under the last): a disc lit from the top, then a white rim.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
  PatternPtr light(cairo_pattern_create_radial(centre, centre * 0.6, radius * 0.1, centre, centre, radius));
  // The highlight is halfway between the colour and white, so 0.84 becomes 0.92.
  cairo_pattern_add_color_stop_rgb(light.get(), 0, 0.5 + colour.r / 2, 0.5 + colour.g / 2,
                                   0.5 + colour.b / 2);
  cairo_pattern_add_color_stop_rgb(light.get(), 1, colour.r * 0.94, colour.g * 0.94, colour.b * 0.94);
  cairo_arc(cr, centre, centre, radius - 3, 0, 2 * std::numbers::pi);
  cairo_set_source(cr, light.get());
  cairo_fill(cr);
  // This full disc goes under the opaque one, so only the 3 pixels beyond the smaller radius show
  // as a rim.
  cairo_arc(cr, centre, centre, radius, 0, 2 * std::numbers::pi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  return WritePng(canvas.surface(), file);
}

std::optional<std::string> GenerateFakeUsers(const fs::path& openmoji, const fs::path& folder) {
  if (auto error = MakeEmptyFolder(folder)) return error;
  nlohmann::json users = nlohmann::json::array();
  int index = 0;
  for (const FakeUserSource& user : FakeUsers()) {
    char name[32];
    std::snprintf(name, sizeof name, "avatar_%02d.png", index);
    // The margin shrinks the face to leave room for the disc around it.
    if (auto error = RenderOpenMoji(openmoji, user.hexcode, kAvatarSize, 0.1, folder / name)) return error;
    // The eight colours repeat, so user 8 gets the first one again.
    if (auto error = AddRoundBackdrop(folder / name, kBackdrops[index % std::size(kBackdrops)])) return error;
    const SpriteRecord avatar{.image = name, .pivotX = 0.5, .pivotY = 0.5, .pixelsPerUnit = 100};
    users.push_back({{"Nickname", user.nickname}, {"Avatar", ToJson(avatar)}});
    ++index;
  }
  return WriteJsonFile(
      folder / "fake_users.json",
      {{"format", "pencilbox-fake-users"}, {"version", 1}, {"FakeUserDatas", std::move(users)}});
}

}  // namespace pb::art_gen
