#pragma once
// Text: a label in the node's rectangle, in the interface font (DejaVu Sans Bold), aligned to
// one of nine places, wrapped at the rectangle's width, optionally shrunk to fit, with an
// outline or a drop shadow so it reads over busy backgrounds. Measuring goes through the
// UiSystem's font metrics, the same the renderer draws with.

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace lh {

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
LH_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
              LowerCenter, LowerRight)

class Text : public Graphic {
  LH_COMPONENT(Text, Graphic)

 public:
  Text() { raycastTarget = false; }  // labels let taps through to what is under them

  std::string text;
  float fontSize = 32;        // canvas units per em, > 0
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;           // break lines at the rectangle's width
  float lineSpacing = 1;      // times the font's line height
  bool bestFit = false;       // shrink (down to minFontSize) until the text fits the rectangle
  float minFontSize = 10;     // canvas units per em
  glm::vec4 outlineColour{0}; // alpha 0 = no outline
  float outlineWidth = 0;     // canvas units
  glm::vec4 shadowColour{0};  // alpha 0 = no shadow
  glm::vec2 shadowOffset{2, -2};  // canvas units, y up

  static void describe(FieldTable<Text>& f);
  void populate(UiDrawList& out, const UiFrame& f, const UiSystem& ui) const override;

  void setText(std::string value) { text = std::move(value); }
  // The size the text takes at `fontSize` without wrapping (canvas units).
  glm::vec2 preferredSize(const UiSystem& ui) const;
  // The font size used in a rectangle of this size (fontSize, or less with bestFit).
  float fittedFontSize(const UiSystem& ui, glm::vec2 box) const;
  // The layout for a rectangle of this size (kept until the text or the box changes).
  const TextLayout& layoutFor(const UiSystem& ui, glm::vec2 box) const;

 private:
  struct Key {
    std::string text;
    float size = -1, width = -1, height = -1;
    bool wrap = false, bestFit = false;
    float lineSpacing = 0, minSize = 0;
    const void* metrics = nullptr;
  };
  mutable TextLayout layout_;
  mutable Key key_;
  mutable float fittedSize_ = 0;
};

}  // namespace lh
