/*
 * Turns strings into textures by way of SDL_ttf surfaces, and keeps both the opened fonts and the
 * finished textures. Get looks for an entry under text, size, wrap width and alignment, and
 * renders only on a miss. EndFrame drops what was not asked for since its last call, so a pointer
 * from Get holds only until its entry goes. Measure renders afresh each time and touches no
 * OpenGL.
 */
#include "view/TextCache.hpp"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace ft::view {

std::filesystem::path TextCache::DefaultFontPath() {
  if (const char* chosen = std::getenv("FIELDTRIP_FONT")) return chosen;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

TextCache::TextCache(std::filesystem::path fontPath) : fontPath_(std::move(fontPath)) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::cerr << "fieldtrip: text cannot be drawn: " << TTF_GetError() << '\n';
    return;
  }
  // Opening one size tests the font file; the font stays in fonts_ for texts of 32 pixels.
  ok_ = Font(32) != nullptr;
  if (!ok_) std::cerr << "fieldtrip: no font at " << fontPath_.string() << ": text is not drawn\n";
}

TextCache::~TextCache() {
  entries_.clear();
  for (auto& [size, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize) {
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  // A failure is kept as null too, so the file is not tried again for that size.
  fonts_[pixelSize] = font;
  return font;
}

const Texture* TextCache::Get(const std::string& text, int pixelSize, int wrapWidth,
                              const std::string& alignment) {
  if (!ok_ || text.empty() || pixelSize <= 0) return nullptr;
  Key key{text, pixelSize, wrapWidth, alignment};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.used = true;
    return &it->second.texture;
  }
  TTF_Font* font = Font(pixelSize);
  if (!font) return nullptr;
  // Alignment is state of the font, which all texts of this size share, so it is set before each
  // rendering. A word other than left or right centres.
  TTF_SetFontWrappedAlign(font, alignment == "left"    ? TTF_WRAPPED_ALIGN_LEFT
                                : alignment == "right" ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_CENTER);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered =
      wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrapWidth))
                    : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  if (!rendered) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  Pixels pixels{rgba->w, rgba->h, std::vector<std::uint8_t>(std::size_t(rgba->w) * rgba->h * 4)};
  // Surface rows may be padded out to pitch bytes, while Pixels is packed: row y starts at y *
  // pitch in the one and at y * w * 4 in the other, so rows are copied one by one.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.rgba.data() + std::size_t(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                std::size_t(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  // The Texture constructor leaves the new texture bound and moving it into the map does not
  // change that, so the filter calls below act on it.
  auto [it, added] = entries_.emplace(std::move(key), Entry{Texture(pixels), true});
  // Text is drawn at its own size on whole pixels: nearest sampling gives the same pixels as
  // filtering, for less of the software rasterizer's time.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return &it->second.texture;
}

Vec2 TextCache::Measure(const std::string& text, int pixelSize, int wrapWidth) {
  TTF_Font* font = ok_ && !text.empty() && pixelSize > 0 ? Font(pixelSize) : nullptr;
  if (!font) return {0.0f, 0.0f};
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered =
      wrapWidth > 0 ? TTF_RenderUTF8_Solid_Wrapped(font, text.c_str(), white, Uint32(wrapWidth))
                    : TTF_RenderUTF8_Solid(font, text.c_str(), white);
  if (!rendered) return {0.0f, 0.0f};
  const Vec2 size{float(rendered->w), float(rendered->h)};
  SDL_FreeSurface(rendered);
  return size;
}

void TextCache::EndFrame() {
  // Erasing comes before the flags are cleared; the other way round, every entry would go.
  std::erase_if(entries_, [](const auto& e) { return !e.second.used; });
  for (auto& [key, entry] : entries_) entry.used = false;
}

}  // namespace ft::view
