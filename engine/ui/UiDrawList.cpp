/*
 * Fills flat arrays of quads, runs and glyphs, with a command list that records their drawing
 * order by index.
 */
#include "engine/ui/UiDrawList.h"

namespace lh {

void UiDrawList::clear() {
  commands.clear();
  quads.clear();
  runs.clear();
  glyphs.clear();
}

UiQuad& UiDrawList::addQuad() {
  commands.push_back({UiDrawCommand::Kind::Quad, static_cast<uint32_t>(quads.size())});
  return quads.emplace_back();
}

UiGlyphRun& UiDrawList::addRun() {
  commands.push_back({UiDrawCommand::Kind::Text, static_cast<uint32_t>(runs.size())});
  UiGlyphRun& r = runs.emplace_back();
  r.firstGlyph = static_cast<uint32_t>(glyphs.size());
  return r;
}

void UiDrawList::addGlyph(char32_t codepoint, glm::vec2 pen) {
  glyphs.push_back({codepoint, pen});
  // Glyphs count towards the newest run, so finish one run before starting the next.
  if (!runs.empty()) ++runs.back().glyphCount;
}

}  // namespace lh
