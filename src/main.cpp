#include "platform/Engine.hpp"

int main() {
  ft::Engine engine;
  return engine.LoadSceneNow("MainMenu") ? 0 : 1;
}
