/*
 * Binds a figure's authored look and rejects a body kind other than the two known ones while
 * loading.
 */
#include "platform/media/CharacterFigure.hpp"

#include "platform/LoadContext.hpp"

namespace ft {

void CharacterFigure::Bind(Binder<CharacterFigure>& b) {
  b.Field("body", &CharacterFigure::body)
      .Need([](const CharacterFigure& self, LoadContext& c) {
        // The text itself is compared, so the match is exact: "Biped" with a capital fails.
        if (self.body != kBiped && self.body != kCrawler) {
          // Opened before the failure is raised, so that it is reported under the body field.
          LoadScope scope(c, "body");
          c.Fail(std::string("expected \"") + kBiped + "\" or \"" + kCrawler + "\", found \"" +
                 self.body + "\"");
        }
      })
      .Field("skirt", &CharacterFigure::skirt)
      .Field("hat", &CharacterFigure::hat)
      .Field("skinColor", &CharacterFigure::skinColor)
      .Field("shirtColor", &CharacterFigure::shirtColor)
      .Field("trousersColor", &CharacterFigure::trousersColor)
      .Field("hairColor", &CharacterFigure::hairColor)
      .Field("hatColor", &CharacterFigure::hatColor)
      .Field("height", &CharacterFigure::height);
}
FT_REGISTER_COMPONENT(CharacterFigure);

}  // namespace ft
