/*
 * Registers the two picture makers with the shared sprite library and decides between a picture
 * and its caption. HasPicture installs them first, so callers need no set-up call.
 */
#include "game/interface/GameIcons.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/IconPainter.h"
#include "game/interface/PortraitBaker.h"

namespace lh {

void GameIcons::Install() {
  SpriteLibrary& library = SpriteLibrary::shared();
  if (!library.hasMaker(IconPainter::kMakerKey)) IconPainter::Install(library);
  if (!library.hasMaker(PortraitBaker::kMakerKey)) PortraitBaker::shared().Install(library);
}

bool GameIcons::HasPicture(std::string_view sprite) {
  Install();
  return SpriteLibrary::shared().known(sprite);
}

bool GameIcons::Show(Image* image, Text* caption) {
  if (!image) return false;
  const bool picture = HasPicture(image->sprite);
  // White is the neutral tint; a placeholder colour would otherwise stain the picture.
  if (picture) image->colour = glm::vec4(1);
  if (caption) caption->gameObject().setActive(!picture);
  return picture;
}

}  // namespace lh
