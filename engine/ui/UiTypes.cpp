/*
 * Registers the interface's component classes with TypeInfo in one call.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace lh {

// A new component class needs its own line here. Selectable has no include of its own above: its
// declaration arrives through another widget header, so trimming those includes can break this
// function.
void registerUiTypes() {
  TypeInfo::registerType<RectTransform>();
  TypeInfo::registerType<Canvas>();
  TypeInfo::registerType<CanvasScaler>();
  TypeInfo::registerType<CanvasGroup>();
  TypeInfo::registerType<Image>();
  TypeInfo::registerType<RawImage>();
  TypeInfo::registerType<Text>();
  TypeInfo::registerType<Mask>();
  TypeInfo::registerType<Selectable>();
  TypeInfo::registerType<Button>();
  TypeInfo::registerType<Slider>();
  TypeInfo::registerType<ScrollRect>();
}

}  // namespace lh
