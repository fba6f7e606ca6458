/*
 * Builds a fresh Sight of the running game on each call to Look. The screen pass gathers the
 * pressable buttons from the view's widget layers, and the level pass reads the outcome boxes, the
 * guide and the tagged characters. Fields whose source is absent or hidden keep their defaults.
 */
#include "autoplay/Eyes.hpp"

#include "actors/HealthBehaviour.hpp"
#include "actors/PlayerHealthBehaviour.hpp"
#include "level/GameManager.hpp"
#include "level/GoalGuide.hpp"
#include "platform/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/MiniMap.hpp"

namespace ft::autoplay {

namespace {
// A direction laid level, of unit length (zero when it points straight up or down).
Vec3 Level(Vec3 v) {
  v.y = 0.0f;
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vec3(0.0f);
}

Body BodyOf(const GameObject& object) {
  const Transform& t = object.transform();
  return {t.Position(), Level(t.Forward()), Level(t.Right())};
}

// An object being removed can still be referenced and active, so that is tested as well.
bool Shown(const ObjectRef& ref) {
  return ref && ref->ActiveInHierarchy() && !ref->IsRemoving();
}
}  // namespace

// Searches from the back, so of two buttons with the same label the one gathered last is returned.
// The pointer refers into buttons and holds only while that list is unchanged.
const ShownButton* Sight::Button(std::string_view label) const {
  for (auto b = buttons.rbegin(); b != buttons.rend(); ++b)
    if (b->label == label) return &*b;
  return nullptr;
}

Sight Eyes::Look(Engine& engine) {
  Sight sight;
  sight.screen = engine.CurrentScene();
  LookAtScreen(engine, sight);
  LookAtLevel(engine, sight);
  return sight;
}

void Eyes::LookAtScreen(Engine& engine, Sight& sight) {
  for (const view::WidgetEntry& entry : layers_.Layer(view::CollectWidgets(engine.GetWorld()))) {
    if (entry.shade) continue;
    const ft::Button* button = entry.object->Get<ft::Button>();
    if (!button || !button->CanPress()) continue;
    const Text* label = entry.object->GetInChildren<Text>();
    // A button without text is kept, with an empty label.
    sight.buttons.push_back({entry.object, label ? label->text : std::string()});
  }
}

void Eyes::LookAtLevel(Engine& engine, Sight& sight) const {
  const World& world = engine.GetWorld();
  if (const GameManager* game = world.FindFirst<GameManager>()) {
    sight.fading = Shown(game->FadeImage);
    sight.success = Shown(game->SuccessBox);
    sight.failed = Shown(game->FailedBox);
    if (Shown(game->PlayerVehicle)) sight.car = game->PlayerVehicle->transform().Position();
  }
  if (const GoalGuide* guide = world.FindFirst<GoalGuide>()) {
    // The guide must have Map and StepLine assigned; Arrow and Beacon may be missing.
    const MiniMap& map = *guide->Map;
    if (const GameObject* steered = map.Target()) {
      sight.me = BodyOf(*steered);
      // The map follows whatever is being steered, so comparing its target with the guide's car
      // tells driving from walking.
      sight.inCar = steered == guide->Car.Get();
    }
    if (guide->StepLine->gameObject().ActiveInHierarchy()) sight.stepLine = guide->StepLine->text;
    if (Shown(guide->Arrow)) sight.arrow = Level(guide->Arrow->transform().Forward());
    // A shown beacon outranks the map's goal. The map's goal needs the player's position from
    // above and counts only within the view radius, measured level: with a radius of 50, a goal 60
    // away is left out.
    if (Shown(guide->Beacon))
      sight.goal = guide->Beacon->transform().Position();
    else if (Shown(map.goal) && sight.me &&
             glm::length(Flat(map.goal->transform().Position() - sight.me->at)) <= map.viewRadius)
      sight.goal = map.goal->transform().Position();
  }
  // The component alone does not make a chaser; the tag decides.
  for (const HealthBehaviour* enemy : world.FindAll<HealthBehaviour>())
    if (enemy->gameObject().CompareTag("Enemy"))
      sight.chasers.push_back(enemy->transform().Position());
  for (const PlayerHealthBehaviour* friendly : world.FindAll<PlayerHealthBehaviour>())
    if (friendly->gameObject().CompareTag("Ally"))
      sight.companions.push_back(friendly->transform().Position());
}

}  // namespace ft::autoplay
