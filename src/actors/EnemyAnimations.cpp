/*
 * Binds the model and its clip names and has no behaviour of its own; PlayerFind and EnemyAttack
 * read the names from the component beside them.
 */
#include "actors/EnemyAnimations.hpp"

void EnemyAnimations::Bind(ft::Binder<EnemyAnimations>& b) {
  b.Field("mainModel", &EnemyAnimations::mainModel)
      .Field("idle", &EnemyAnimations::idle)
      .Field("walk", &EnemyAnimations::walk)
      .Field("run", &EnemyAnimations::run)
      .Field("jump", &EnemyAnimations::jump)
      .Field("die", &EnemyAnimations::die)
      .Field("attack", &EnemyAnimations::attack);
}
FT_REGISTER_COMPONENT(EnemyAnimations);
