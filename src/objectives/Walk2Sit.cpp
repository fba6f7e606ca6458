/*
 * Shows the listed passengers when anything enters the trigger, whatever its tag; nothing here
 * hides them again.
 */
#include "objectives/Walk2Sit.hpp"

#include "services/LevelServices.hpp"

void Walk2Sit::OnTriggerEnter(ft::Collider& /*other*/) {
  for (const ft::ObjectRef& passenger : SitInPassanger) passenger->SetActive(true);
}

void Walk2Sit::Bind(ft::Binder<Walk2Sit>& b) {
  b.Field("GM", &Walk2Sit::GM).Field("SitInPassanger", &Walk2Sit::SitInPassanger);
}
FT_REGISTER_COMPONENT(Walk2Sit);
