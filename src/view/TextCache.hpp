#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/Math.hpp"
#include "view/Texture.hpp"

namespace ft::view {

// Renders text with SDL2_ttf into white textures (tinted when drawn), kept while in use.
class TextCache {
 public:
  // The bold DejaVu Sans of the system, unless FIELDTRIP_FONT names another file.
  static std::filesystem::path DefaultFontPath();

  explicit TextCache(std::filesystem::path fontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // False when the font file cannot be opened (text is then not drawn; said once).
  bool Ok() const { return ok_; }
  // Text at a pixel size, wrapped to a width in pixels (0: one line), aligned "left",
  // "center" or "right"; null for empty text or without a font.
  const Texture* Get(const std::string& text, int pixelSize, int wrapWidth,
                     const std::string& alignment);
  // The size in pixels a text takes as Get draws it (0 by 0 for empty text or without a font);
  // it needs no drawing context.
  Vec2 Measure(const std::string& text, int pixelSize, int wrapWidth);
  // Forgets textures not asked for since the last call (once a frame).
  void EndFrame();

 private:
  TTF_Font* Font(int pixelSize);
  using Key = std::tuple<std::string, int, int, std::string>;
  struct Entry {
    Texture texture;
    bool used = true;
  };
  std::filesystem::path fontPath_;
  bool ok_ = false;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry> entries_;
};

}  // namespace ft::view
