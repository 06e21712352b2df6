// The pictures a large record gives the gallery: its stored screenshots when they are whole images,
// otherwise the authored icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "levels/directories.h"
#include "levels/large_level_data.h"
#include "platform/asset_loader.h"
#include "platform/error_log.h"
#include "platform/files.h"
#include "platform/preferences_store.h"
#include "platform/render/graphics_context.h"
#include "platform/render/png.h"
#include "platform/render/texture.h"
#include "platform/texture_loads.h"
#include "tests/support/temp_folder.h"

namespace pb {
namespace {

// Each source has its own size, so a texture tells where it came from.
constexpr int kAuthoredSide = 3;
constexpr int kInProgressSide = 5;
constexpr int kCompletedSide = 7;

// Encoding happens in memory and needs no graphics context, so the test without graphics can use
// it too.
std::string PngOfSide(int side) { return EncodePng(Image::Blank(side, side, ImageFormat::rgba32)); }

// A missing texture counts as side 0, which no source has, so a comparison fails cleanly instead
// of dereferencing null. The images are square, so the width is enough.
int SideOf(const std::shared_ptr<Texture>& texture) { return texture ? texture->width() : 0; }

// What lies in a screenshot's place.
enum class File { missing, tenBytes, notAnImage, image };

class LargeLevelIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // Textures need a context, so it is made before a test asks for an icon. If this fails, the
    // fatal check below keeps the test body from running.
    context = GraphicsContext::Create({.width = 16, .height = 16, .headless = true}, error);
    ASSERT_NE(context, nullptr) << error;
    record.SetImageFolders(directories);
  }

  void Put(const std::filesystem::path& file, File kind, int side) {
    // Removing the old file first keeps one case from leaking into the next; a file that is
    // already absent is no error here.
    std::filesystem::remove(file);
    switch (kind) {
      case File::missing:
        return;
      case File::tenBytes:
        // Ten bytes hold the 8-byte PNG signature but no complete header, so the file starts like
        // a real image and then breaks off.
        ASSERT_TRUE(files::WriteFileAtomic(file, PngOfSide(side).substr(0, 10)));
        return;
      case File::notAnImage:
        // At 64 bytes this is longer than the cut-off file, but it lacks the PNG signature. It
        // stands for a file whose content, not its length, is wrong.
        ASSERT_TRUE(files::WriteFileAtomic(file, std::string(64, 'x')));
        return;
      case File::image:
        ASSERT_TRUE(files::WriteFileAtomic(file, PngOfSide(side)));
        return;
    }
  }

  // Asking for the path also creates its folder, so Put can write there without further
  // preparation.
  std::filesystem::path InProgressFile() { return directories.GetLargeLevelsInProgressPath("farm"); }
  std::filesystem::path CompletedFile() { return directories.GetLargeLevelsCompletedPath("farm"); }

  // Declared first and so destroyed last, after the record and the textures it may still hold.
  std::unique_ptr<GraphicsContext> context;
  testing::TempFolder folder{"pb-large-icons"};
  Directories directories{folder / "player"};
  PreferencesStore preferences;
  LargeLevelData record{preferences, "farm", "levels/large/farm",
                        1,           false,  Image::Blank(kAuthoredSide, kAuthoredSide, ImageFormat::rgba32)};
};

TEST_F(LargeLevelIconsTest, EachIconFallsBackToTheNextSourceWithoutAnError) {
  struct Case {
    const char* name;
    File inProgress;
    File completed;
    // The in-progress screenshot, else the authored icon. A completed screenshot does not count
    // here: with both stored, the side is 5.
    int galleryIcon;    // the side of GetIconInGallery's texture
    // The completed screenshot, else the in-progress one, else the authored icon. With both stored
    // the side is 7; with a broken completed file it drops to 5.
    int completedIcon;  // the side of GetCompletedIcon's texture
  };
  const Case cases[] = {
      {"nothing stored", File::missing, File::missing, kAuthoredSide, kAuthoredSide},
      {"a 10-byte in-progress file", File::tenBytes, File::missing, kAuthoredSide, kAuthoredSide},
      {"an in-progress file that is no image", File::notAnImage, File::missing, kAuthoredSide, kAuthoredSide},
      {"in progress", File::image, File::missing, kInProgressSide, kInProgressSide},
      {"completed", File::image, File::image, kInProgressSide, kCompletedSide},
      {"a 10-byte completed file", File::image, File::tenBytes, kInProgressSide, kInProgressSide},
      {"a completed file that is no image", File::missing, File::notAnImage, kAuthoredSide, kAuthoredSide},
  };
  // All cases share one record. The first ones have already returned the authored icon when
  // screenshots appear, so a fallback that was remembered would fail the later cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ErrorLogCapture log;
    // A fatal check inside Put leaves only Put, so the wrapper is needed to stop the test as well.
    ASSERT_NO_FATAL_FAILURE(Put(InProgressFile(), c.inProgress, kInProgressSide));
    ASSERT_NO_FATAL_FAILURE(Put(CompletedFile(), c.completed, kCompletedSide));

    EXPECT_EQ(SideOf(record.GetIconInGallery()), c.galleryIcon);
    EXPECT_EQ(SideOf(record.GetCompletedIcon()), c.completedIcon);
    // The default preview ignores the screenshots in every case.
    EXPECT_EQ(SideOf(record.DefaultPreviewTexture()), kAuthoredSide);
    // The message is evaluated only on failure, when there is a first line to print.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  }
}

TEST_F(LargeLevelIconsTest, AScreenshotIsReadAgainAtEveryCallAndTheAuthoredIconOnce) {
  ASSERT_NO_FATAL_FAILURE(Put(InProgressFile(), File::image, kInProgressSide));
  EXPECT_EQ(SideOf(record.GetIconInGallery()), kInProgressSide);
  // No other source has side 9, so only a second read of the file can give it.
  ASSERT_NO_FATAL_FAILURE(Put(InProgressFile(), File::image, 9));
  EXPECT_EQ(SideOf(record.GetIconInGallery()), 9) << "leaving the mode rewrote the screenshot";

  // This compares pointers, not sizes: both calls must return the same texture object.
  EXPECT_EQ(record.DefaultPreviewTexture(), record.DefaultPreviewTexture());
}

TEST_F(LargeLevelIconsTest, WithoutFoldersOrAnAuthoredIconTheFallbacksStillHold) {
  ASSERT_NO_FATAL_FAILURE(Put(InProgressFile(), File::image, kInProgressSide));
  // This record has the same ID as the screenshot just written, but no folders are set. Getting
  // the authored side shows that it does not look for the file.
  const LargeLevelData withoutFolders{
      preferences, "farm", "levels/large/farm",
      1,           false,  Image::Blank(kAuthoredSide, kAuthoredSide, ImageFormat::rgba32)};
  EXPECT_EQ(SideOf(withoutFolders.GetIconInGallery()), kAuthoredSide);
  EXPECT_EQ(SideOf(withoutFolders.GetCompletedIcon()), kAuthoredSide);

  // Neither an image nor an icon file is given, so a stored screenshot is the only possible
  // source. Once it is removed, the gallery icon is null.
  LargeLevelData withoutIcon{preferences, "farm", "levels/large/farm", 1, false};
  withoutIcon.SetImageFolders(directories);
  EXPECT_EQ(withoutIcon.DefaultPreviewTexture(), nullptr);
  EXPECT_EQ(SideOf(withoutIcon.GetIconInGallery()), kInProgressSide);
  std::filesystem::remove(InProgressFile());
  EXPECT_EQ(withoutIcon.GetIconInGallery(), nullptr);
}

// The list names the authored icon's file: read when first shown, through the picture loads when the
// record has them (blank until the picture arrives the frame after), at once otherwise.
TEST_F(LargeLevelIconsTest, TheAuthoredIconFileIsReadWhenFirstShown) {
  constexpr int kGallerySide = 256;  // what the importer writes, and the loads' placeholder size
  const std::filesystem::path icon = folder / "farm-icon.png";
  ASSERT_TRUE(files::WriteFileAtomic(icon, PngOfSide(kGallerySide)));
  ErrorLogCapture log;
  LargeLevelData atOnce{preferences, "farm", "levels/large/farm", 1, false};
  // The file is named before the icon is first asked for, since that request is what reads it.
  // This record has no picture loads, so the texture has its full size at once.
  atOnce.DefaultIconFile = icon;
  EXPECT_EQ(SideOf(atOnce.DefaultPreviewTexture()), kGallerySide);
  EXPECT_EQ(atOnce.DefaultPreviewTexture(), atOnce.DefaultPreviewTexture()) << "read once";

  // Completions wait for PumpCompletions, which lets the test look at the blank texture before the
  // picture arrives. The loader and the picture loads are declared before the record that uses
  // them, so they outlive it.
  AssetLoader loader(AssetLoader::Completion::deterministic);
  TextureLoads pictures(loader, true);
  LargeLevelData late{preferences, "farm", "levels/large/farm", 1, false};
  late.DefaultIconFile = icon;
  late.SetPictures(pictures);
  const std::shared_ptr<Texture> shown = late.DefaultPreviewTexture();
  ASSERT_NE(shown, nullptr) << "a blank icon of the gallery's size while it loads";
  EXPECT_EQ(SideOf(shown), kGallerySide);
  // The handle is copied as a number because the same texture object changes its handle when the
  // picture arrives. Both the blank and the picture have side 256, so the size could not show the
  // change.
  const unsigned blank = shown->nativeHandle();
  loader.PumpCompletions();
  EXPECT_NE(shown->nativeHandle(), blank) << "the same texture now holds the picture";
  // This record has no folders, so the gallery gets the authored icon, again as the same object.
  EXPECT_EQ(late.GetIconInGallery(), shown);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

  LargeLevelData missing{preferences, "farm", "levels/large/farm", 1, false};
  missing.DefaultIconFile = folder / "gone-icon.png";
  // The failed read is remembered: the second call gives null again without another attempt that
  // would log a second line.
  EXPECT_EQ(missing.DefaultPreviewTexture(), nullptr);
  EXPECT_EQ(missing.DefaultPreviewTexture(), nullptr);
  EXPECT_EQ(log.Count("gone-icon.png"), 1) << "logged once";
}

// A plain test without the fixture, so no graphics context is created. The record has both a valid
// screenshot and an authored image, which leaves the missing context as the reason for the null
// textures.
TEST(LargeLevelIconsWithoutGraphicsTest, GivesNoTextures) {
  testing::TempFolder folder{"pb-large-icons"};
  Directories directories{folder / "player"};
  ASSERT_TRUE(files::WriteFileAtomic(directories.GetLargeLevelsInProgressPath("farm"), PngOfSide(4)));
  PreferencesStore preferences;
  LargeLevelData record{preferences, "farm", "levels/large/farm",
                        1,           false,  Image::Blank(kAuthoredSide, kAuthoredSide, ImageFormat::rgba32)};
  record.SetImageFolders(directories);
  EXPECT_EQ(record.DefaultPreviewTexture(), nullptr);
  EXPECT_EQ(record.GetIconInGallery(), nullptr);
  EXPECT_EQ(record.GetCompletedIcon(), nullptr);
}

}  // namespace
}  // namespace pb
