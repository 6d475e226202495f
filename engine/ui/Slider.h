#pragma once
// Slider: a value between a minimum and a maximum shown as a fill and a handle; a bar when it
// is not interactable (energy, progress), a control the pointer drags when it is. Setting the
// value clamps it (and rounds it for whole numbers) and moves the fill's far edge and the
// handle to the value's place along the track (the fill's or the handle's parent rectangle).

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace lh {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
LH_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable {
  LH_COMPONENT(Slider, Selectable)

 public:
  float minValue = 0;
  float maxValue = 1;  // may be below minValue: the slider then runs backwards
  float value = 0;     // read it with value; write it with setValue so it stays in range
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the track's start to the value
  Ref<RectTransform> handleRect;  // placed at the value

  static void describe(FieldTable<Slider>& f);

  UiEvent<float> onValueChanged;  // after a change by setValue or the pointer

  void setValue(float v);
  void setValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void setNormalizedValue(float n);
  // Moves the fill and handle to the present value (done on every change and every frame).
  void refreshVisuals();

  void awake() override { refreshVisuals(); }
  void lateUpdate() override;

  bool handlesDrag() const override { return interactable; }  // a plain bar lets drags through
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

 private:
  float clampValue(float v) const;
  void setFromPointer(glm::vec2 screen);
  bool set(float v, bool notify);
};

}  // namespace lh
