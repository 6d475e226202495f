#include "engine/ui/UiSystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FallbackFontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace lh {
namespace {

// The interface parts of one object, found in one pass over its components by type
// description (cheaper than a dynamic cast per kind; every node of every canvas is visited
// each frame).
struct NodeParts {
  const RectTransform* rect = nullptr;
  const CanvasGroup* group = nullptr;
  const Mask* mask = nullptr;
  bool hasGraphic = false;
};

bool isA(const TypeInfo* t, const TypeInfo& kind) {
  for (; t; t = t->base)
    if (t == &kind) return true;
  return false;
}

NodeParts partsOf(const GameObject& object) {
  NodeParts parts;
  for (auto& c : object.components()) {
    if (!c->enabled()) continue;
    const TypeInfo* t = &c->typeInfo();
    if (isA(t, Graphic::staticTypeInfo()))
      parts.hasGraphic = true;
    else if (isA(t, RectTransform::staticTypeInfo()))
      parts.rect = static_cast<const RectTransform*>(c.get());
    else if (isA(t, CanvasGroup::staticTypeInfo()))
      parts.group = static_cast<const CanvasGroup*>(c.get());
    else if (isA(t, Mask::staticTypeInfo()))
      parts.mask = static_cast<const Mask*>(c.get());
  }
  return parts;
}

// The node's frame: laid out by its RectTransform, or its parent's passed through. The root
// canvas's frame is given.
UiFrame nodeFrame(const NodeParts& parts, const UiFrame& parent, bool root) {
  UiFrame f = parts.rect && !root ? parts.rect->frameUnder(parent) : parent;
  if (parts.group) f.alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
  return f;
}

}  // namespace

UiSystem::UiSystem() : metrics_(&FallbackFontMetrics::shared()) {}

void UiSystem::setScreenSize(glm::vec2 pixels) { screenSize_ = glm::max(pixels, glm::vec2(1)); }

void UiSystem::setFontMetrics(const FontMetrics* metrics) {
  metrics_ = metrics ? metrics : &FallbackFontMetrics::shared();
}

void UiSystem::addCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::removeCanvas(Canvas* canvas) { std::erase(canvases_, canvas); }

void UiSystem::onObjectDestroyed(GameObject& object) {
  std::erase_if(canvases_, [&](Canvas* c) { return &c->gameObject() == &object; });
}

const std::vector<Canvas*>& UiSystem::canvases() const {
  sorted_.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->isRootCanvas()) sorted_.push_back(c);
  // Insertion sort: stable, in place (no scratch buffer), and there are only a few canvases.
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && sorted_[j - 1]->sortOrder > sorted_[j]->sortOrder; --j)
      std::swap(sorted_[j - 1], sorted_[j]);
  return sorted_;
}

const UiDrawList& UiSystem::buildDrawList() {
  buildDrawList(list_);
  return list_;
}

void UiSystem::buildDrawList(UiDrawList& out) const {
  out.clear();
  out.screenSize = screenSize_;
  if (hidden_) return;
  for (Canvas* c : canvases()) drawNode(c->gameObject(), c->rootFrame(), true, out);
}

void UiSystem::drawNode(const GameObject& object, const UiFrame& parent, bool root, UiDrawList& out) const {
  if (!object.activeInHierarchy()) return;
  NodeParts parts = partsOf(object);
  UiFrame f = nodeFrame(parts, parent, root);
  if (f.alpha <= 0) return;  // a faded-out group draws nothing
  if (parts.hasGraphic && (!parts.mask || parts.mask->showMaskGraphic)) {
    // Graphics wholly outside the clip (rows scrolled out of a list) are left out.
    UiRect bounds = f.screenBounds();
    if (!UiRect::intersect(bounds, f.clip).empty() || bounds.empty())
      for (auto& c : object.components())
        if (c->enabled() && isA(&c->typeInfo(), Graphic::staticTypeInfo()))
          static_cast<const Graphic*>(c.get())->populate(out, f, *this);
  }
  if (parts.mask) f.clip = UiRect::intersect(f.clip, f.screenBounds());
  if (f.clip.empty()) return;
  for (Transform* child : object.transform().children()) drawNode(child->gameObject(), f, false, out);
}

Graphic* UiSystem::raycast(glm::vec2 p) const {
  if (hidden_) return nullptr;
  const auto& list = canvases();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (Graphic* g = hitNode((*it)->gameObject(), (*it)->rootFrame(), true, p)) return g;
  return nullptr;
}

Graphic* UiSystem::hitNode(const GameObject& object, const UiFrame& parent, bool root, glm::vec2 p) const {
  if (!object.activeInHierarchy()) return nullptr;
  NodeParts parts = partsOf(object);
  if (parts.group && !parts.group->blocksRaycasts) return nullptr;
  UiFrame f = nodeFrame(parts, parent, root);
  if (!f.clip.contains(p)) return nullptr;  // cut away by a mask above: nothing below can be hit
  bool inside = f.containsScreenPoint(p);
  if (parts.mask) {
    if (!inside) return nullptr;  // whatever lies outside the window is hidden, so never hit
    f.clip = UiRect::intersect(f.clip, f.screenBounds());
  }
  const auto& children = object.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Graphic* g = hitNode((*it)->gameObject(), f, false, p)) return g;
  if (!inside || !parts.hasGraphic) return nullptr;
  const auto& comps = object.components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it)
    if ((*it)->enabled() && isA(&(*it)->typeInfo(), Graphic::staticTypeInfo())) {
      auto* g = static_cast<Graphic*>(it->get());
      if (g->raycastTarget) return g;
    }
  return nullptr;
}

}  // namespace lh
