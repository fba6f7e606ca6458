/*
 * TakeDamage lowers the health, shows the bar's background and sets the fill, then returns while
 * health is left. At zero or less it empties and hides the bar, spawns the death body, switches
 * off the main camera and opens the failed box. EnemyAttack calls it for the player and companions
 * alike, so a companion's death fails the level too.
 */
#include "actors/PlayerHealthBehaviour.hpp"

#include "platform/Engine.hpp"
#include "platform/media/AudioSource.hpp"
#include "platform/media/Camera.hpp"
#include "platform/ui/Image.hpp"
#include "services/LevelServices.hpp"

void PlayerHealthBehaviour::TakeDamage(int damageAmount) {
  if (HurtSound.IsSet()) Get<ft::AudioSource>()->PlayOneShot(HurtSound, 1.0f);
  health -= static_cast<float>(damageAmount);
  PlayerHealthBack->gameObject().SetActive(true);
  // The fill is a share of MaxHealth: 100 minus a hit of 25 gives 75 / 100 = 0.75. MaxHealth must
  // not be zero.
  HealthBar->SetFillAmount(health / MaxHealth);
  if (health > 0.0f) return;

  // Until the removal 0.2 s later every further hit repeats this whole sequence.
  if (PlayerHealthBack) {
    HealthBar->SetFillAmount(0.0f);
    HealthBar->gameObject().SetActive(false);
  }
  ft::Engine& engine = GetEngine();
  engine.Instantiate(*DeathBody, transform().Position(), transform().Rotation());
  if (GM->TimeBool) GM->TimeBool = false;
  GM->MainCamera->gameObject().SetActive(false);
  GM->ShowFailedBox();
  engine.Destroy(gameObject(), 0.2f);
}

void PlayerHealthBehaviour::Bind(ft::Binder<PlayerHealthBehaviour>& b) {
  b.Field("health", &PlayerHealthBehaviour::health)
      .Field("MaxHealth", &PlayerHealthBehaviour::MaxHealth)
      .Field("HealthBar", &PlayerHealthBehaviour::HealthBar)
      .Field("PlayerHealthBack", &PlayerHealthBehaviour::PlayerHealthBack)
      .Field("DeathBody", &PlayerHealthBehaviour::DeathBody)
      .Field("GM", &PlayerHealthBehaviour::GM)
      .Field("HurtSound", &PlayerHealthBehaviour::HurtSound)
      .Operation("TakeDamage", &PlayerHealthBehaviour::TakeDamage);
}
FT_REGISTER_COMPONENT(PlayerHealthBehaviour);
