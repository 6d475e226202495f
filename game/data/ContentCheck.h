#pragma once
// ContentCheck: the one look at the whole content that start-up takes before anything is
// built. Every file must parse and hold an object; the game's configuration must load and
// hold what the rules need; every template, layout and scene must be one the loader can build
// (registered component types, no member that nothing reads, no template that copies itself);
// and every asset any of them names (template, model, clip set, clip, sound, sprite, scene)
// must exist; and an object whose component plays a battle sound must carry the audio source
// it plays on. Each fault names the file and the field path, in the style of FieldReader.
//
// The documents stay in the store's cache, so what is built later parses nothing again, and
// the configuration read here is the one GameDataManager::LoadData hands out afterwards.
// Component types must be registered before the check runs.

#include "engine/storage/ResourceStore.h"

#include <functional>
#include <string>
#include <vector>

namespace lh {

class ContentCheck {
 public:
  // Names that live outside the content folder: what the game can play and draw.
  struct Lookups {
    std::function<bool(const std::string&)> sound;   // unset: sounds are not checked
    std::function<bool(const std::string&)> sprite;  // unset: sprites are not checked
    // Whether a control's action `method` is one the component type `type` offers; unset:
    // actions are not checked.
    std::function<bool(const std::string& type, const std::string& method)> action;
  };
  // True when the content holds no fault; otherwise false, with every fault in `faults` (in
  // file order, the first the most telling). A file that does not parse stops the check at
  // once: what names it could only repeat that fault.
  static bool run(ResourceStore& store, const Lookups& lookups, std::vector<ContentError>* faults);
  // The sounds the game can play: the effects and the music Config_Sound makes (a lookup that
  // knows none when the file cannot be read; the check names that file itself).
  static std::function<bool(const std::string&)> soundsOf(ResourceStore& store);
};

}  // namespace lh
