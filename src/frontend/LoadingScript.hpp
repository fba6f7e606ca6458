#pragma once
#include <memory>
#include <string>

#include "platform/Binder.hpp"
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/Sequence.hpp"

// A loading screen: loads a scene in the background and shows the progress on a filled image.
class LoadingScript : public ft::Component {
 public:
  ft::ObjectRef loadingObj;
  ft::ObjectRef loadingFiller;
  std::string sceneToLoad;

  // The bar shows a progress of 0.9 and more as full.
  static float BarFill(float progress);

  void Start() override;
  void OnDestroy() override;
  static void Bind(ft::Binder<LoadingScript>& b);

 private:
  ft::Sequence Load();

  std::shared_ptr<const ft::AsyncSceneLoad> load_;
};
