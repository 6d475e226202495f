#pragma once
// The interface's component types, registered so content files can name them.

namespace lh {

// RectTransform, Canvas, CanvasScaler, CanvasGroup, Image, RawImage, Text, Mask, Selectable,
// Button, Slider, ScrollRect. Safe to call more than once. Interface actions (UiActions) are
// registered by whoever owns the operations.
void registerUiTypes();

}  // namespace lh
