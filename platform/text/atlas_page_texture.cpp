/*
 * Keeps a one-channel GPU texture in step with an atlas page by flipping a band of image rows and
 * uploading just that band. Create allocates the storage without pixels and fills it through
 * UpdateRows.
 */
#include "platform/text/atlas_page_texture.h"

#include <cassert>
#include <vector>

#include "platform/render/gl.h"

namespace pb::detail {

AtlasPageTexture::AtlasPageTexture(PixelSize size) : Texture(size, TextureFormat::r8, FilterMode::linear) {}

std::shared_ptr<AtlasPageTexture> AtlasPageTexture::Create(const Image& page) {
  assert(page.format == ImageFormat::r8 && !page.empty() && "an atlas page is a non-empty R8 image");
  std::shared_ptr<AtlasPageTexture> texture(new AtlasPageTexture({page.width, page.height}));
  texture->Allocate(nullptr);
  texture->UpdateRows(page, 0, page.height);
  return texture;
}

void AtlasPageTexture::UpdateRows(const Image& page, int firstRow, int endRow) {
  assert(page.width == width() && page.height == height() && "the page changed size");
  if (!IsLive() || endRow <= firstRow) return;
  // Textures keep the bottom row first: image rows [first, end) are texture rows [h - end, h - first).
  const auto rowBytes = static_cast<std::size_t>(page.width);
  std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(endRow - firstRow));
  for (int y = firstRow; y < endRow; ++y) {
    const std::uint8_t* source = page.pixels.data() + static_cast<std::size_t>(y) * rowBytes;
    // With a page 100 rows high, image rows 10 to 12 become texture rows 87 to 89, and row 12
    // comes first in the buffer.
    std::uint8_t* target = rows.data() + static_cast<std::size_t>(endRow - 1 - y) * rowBytes;
    std::copy(source, source + rowBytes, target);
  }
  glBindTexture(GL_TEXTURE_2D, nativeHandle());
  // Rows are packed without padding. At GL's default alignment of 4, a width of 30 would be read
  // as 32 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height() - endRow, width(), endRow - firstRow, GL_RED,
                  GL_UNSIGNED_BYTE, rows.data());
}

}  // namespace pb::detail
