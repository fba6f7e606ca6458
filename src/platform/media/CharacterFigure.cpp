#include "platform/media/CharacterFigure.hpp"

namespace ft {

void CharacterFigure::Bind(Binder<CharacterFigure>& b) {
  b.Field("kind", &CharacterFigure::kind)
      .Field("skinColor", &CharacterFigure::skinColor)
      .Field("shirtColor", &CharacterFigure::shirtColor)
      .Field("trousersColor", &CharacterFigure::trousersColor)
      .Field("hairColor", &CharacterFigure::hairColor)
      .Field("height", &CharacterFigure::height);
}
FT_REGISTER_COMPONENT(CharacterFigure);

}  // namespace ft
