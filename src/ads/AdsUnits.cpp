#include "ads/AdsUnits.hpp"

// The values are class-wide; the component has nothing to author.
void AdsUnits::Bind(ft::Binder<AdsUnits>&) {}
FT_REGISTER_COMPONENT(AdsUnits);
