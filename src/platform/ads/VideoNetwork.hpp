#pragma once
#include <string>

namespace ft::ads {

// Full-screen video ads of the game's default placement.
class VideoNetwork {
 public:
  virtual ~VideoNetwork() = default;
  virtual void Initialize(const std::string& gameId) = 0;
  // True while a video of the default placement is ready to show.
  virtual bool IsReady() const = 0;
  // Shows the default placement; no options, no result.
  virtual void Show() = 0;
};

}  // namespace ft::ads
