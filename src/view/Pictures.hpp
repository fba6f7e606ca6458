#pragma once
#include <map>
#include <string>

#include "view/Texture.hpp"

namespace ft::view {

// Draws a picture from its name alone: buttons, panels, backgrounds, the on-screen controls'
// icons, locks, level cards. Unknown names give a plain white picture, tinted by the image.
Pixels DrawPicture(const std::string& name);

// The label a picture carries on it, drawn as text over it ("level3" shows "4"), or "".
std::string PictureLabel(const std::string& name);

// The pictures on the GPU, made on first use.
class PictureCache {
 public:
  const Texture& Get(const std::string& name);

 private:
  std::map<std::string, Texture, std::less<>> textures_;
};

}  // namespace ft::view
