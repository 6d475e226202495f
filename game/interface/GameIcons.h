#pragma once
// GameIcons: where the interface's pictures come from: unit portraits baked from the models
// and the flat icons painted in code, both made on first use through the shared sprite
// library. A picture stands in for the caption that says the same thing: where a name has a
// picture, its image shows it untinted and the caption hides; where not, both read as before.

#include <string_view>

namespace lh {

class Image;
class Text;

struct GameIcons {
  // Lets the shared sprite library make the game's pictures; calling it again does nothing.
  static void Install();
  // Whether `sprite` names a picture the game can draw.
  static bool HasPicture(std::string_view sprite);
  // Shows `image`'s sprite as a picture when there is one, hiding `caption` (may be null);
  // otherwise leaves the image's colour as it is and the caption showing. True for a picture.
  static bool Show(Image* image, Text* caption);
};

}  // namespace lh
