#pragma once
#include <string>

#include "platform/Binder.hpp"
#include "platform/Component.hpp"

// The identifiers of the game and of its ad accounts. Each one is a build setting (a CMake
// cache value), so no account or store identifier is written in the code.
class AdsUnits : public ft::Component {
 public:
  static inline const std::string GAME_BUNDLE_ID = FIELDTRIP_GAME_BUNDLE_ID;
  static inline const std::string VIDEO_ADS_ID = FIELDTRIP_VIDEO_ADS_ID;
  static inline const std::string BANNER_APP_ID = FIELDTRIP_BANNER_APP_ID;
  static inline const std::string BANNER_UNIT_ID = FIELDTRIP_BANNER_UNIT_ID;
  static inline const std::string SUCCESS_BANNER_UNIT_ID = FIELDTRIP_SUCCESS_BANNER_UNIT_ID;
  static inline const std::string INTERSITIAL_UNIT_ID = FIELDTRIP_INTERSITIAL_UNIT_ID;
  static inline const std::string PLACEMENT_ADS_ID = FIELDTRIP_PLACEMENT_ADS_ID;

  static void Bind(ft::Binder<AdsUnits>& b);
};
