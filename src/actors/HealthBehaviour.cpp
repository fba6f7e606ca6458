/*
 * TakeDamage does all the work: it plays the hurt sound, lowers the health and updates the slider,
 * and returns while health is left. Otherwise it goes on to hide the slider, spawn the death body,
 * tell QuestGame and remove the enemy.
 */
#include "actors/HealthBehaviour.hpp"

#include "platform/Engine.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/ui/Text.hpp"
#include "services/LevelServices.hpp"
#include "services/QuestGame.hpp"

void HealthBehaviour::TakeDamage(int damageAmount) {
  if (HurtSound.IsSet()) Get<ft::AudioSource>()->PlayOneShot(HurtSound, 1.0f);
  health -= damageAmount;
  // The slider shows the raw health; its range is authored to match.
  HealthBar->gameObject().SetActive(true);
  HealthBar->value = static_cast<float>(health);
  // Exactly zero counts as dead, and health may go below it: 30 health minus a hit of 40 gives
  // -10.
  if (health > 0) return;

  if (HealthBar) {
    HealthBar->value = 0.0f;
    HealthBar->gameObject().SetActive(false);
  }
  ft::Engine& engine = GetEngine();
  engine.Instantiate(*DeathBody, transform().Position(), transform().Rotation());
  GM->gameObject().Get<QuestGame>()->RemaningEnemies();
  engine.Destroy(gameObject());
}

void HealthBehaviour::Bind(ft::Binder<HealthBehaviour>& b) {
  b.Field("health", &HealthBehaviour::health)
      .Field("HealthBar", &HealthBehaviour::HealthBar)
      .Field("DeathBody", &HealthBehaviour::DeathBody)
      .Field("GM", &HealthBehaviour::GM)
      .Field("HurtSound", &HealthBehaviour::HurtSound)
      .Operation("TakeDamage", &HealthBehaviour::TakeDamage);
}
FT_REGISTER_COMPONENT(HealthBehaviour);
