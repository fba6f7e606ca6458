#include "platform/AppServices.hpp"

#include <iostream>

namespace ft {

// Requests go to standard error: the game's log carries only the game's own lines.
void AppServices::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  std::cerr << "app: open " << url << '\n';
}

void AppServices::Quit() {
  quitRequested_ = true;
  std::cerr << "app: quit\n";
}

}  // namespace ft
