#pragma once
#include <string>
#include <vector>

namespace ft {

// What the application does outside the game: open a store page, quit. Recorded, so tests and
// headless runs can see what was asked; the view shows the request to the player.
class AppServices {
 public:
  // Opens a URL in the platform's store app (recorded; a computer shows a notice).
  void OpenURL(const std::string& url);
  // Asks the application to quit at the end of the frame.
  void Quit();

  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  std::vector<std::string> openedUrls_;
  bool quitRequested_ = false;
};

}  // namespace ft
