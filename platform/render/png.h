#pragma once
// PNG encoding and decoding. Decoding is the door for outside images: it refuses broken bytes and images
// larger than kMaxImageSide on either side (checked from the header, before any pixel is decoded).
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/image.h"

namespace pb {

inline constexpr int kMaxImageSide = 4096;

// The PNG file bytes, or empty (logged) when the image is empty or inconsistent.
std::string EncodePng(const Image& image);

// RGBA32, top row first; nullopt with the reason in `error` (not logged: the caller knows the context).
std::optional<Image> DecodePng(std::string_view bytes, std::string& error);

}  // namespace pb
