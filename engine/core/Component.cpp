/*
 * Passes a component's requests on to its owner's world, which holds the clock, the live list and
 * the routines. Delayed and repeated calls are wrapped as coroutines and go through startRoutine,
 * so they share its activity check and carry this component's id, by which stopAllRoutines ends
 * them together. The base type description covers the enabled flag alone.
 */
#include "engine/core/Component.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace lh {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const Clock& Component::time() const { return owner_->world().clock(); }

void Component::fixedUpdate() { hookUnused(World::kFixedHook); }
void Component::update() { hookUnused(World::kUpdateHook); }
void Component::lateUpdate() { hookUnused(World::kLateHook); }

void Component::hookUnused(uint8_t hook) {
  // Remembered even while off the live list; the world's entry is masked only when liveIndex_
  // names one.
  unusedHooks_ |= hook;
  if (owner_ && liveIndex_ >= 0) owner_->world().liveHooks_[static_cast<size_t>(liveIndex_)] &= static_cast<uint8_t>(~hook);
}

void Component::setEnabled(bool enabled) { owner_->world().setComponentEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && awake_ && !destroyed_ && owner_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    log::error("Routine not started: {} on \"{}\" is inactive", typeInfo().name, owner_->name());
    return {};
  }
  return world().routines().start(std::move(routine), id());
}

void Component::stopRoutine(RoutineHandle& handle) {
  world().routines().stop(handle);
  handle = {};
}

void Component::stopAllRoutines() { world().routines().stopOwnedBy(id()); }

namespace {
Routine invokeAfter(std::function<void()> fn, float seconds) {
  co_await Seconds(seconds);
  fn();
}
// With delay 1 and interval 2, fn runs at about 1, 3 and 5 s. The loop has no end of its own: it
// goes on until the routine is stopped. fn is held by value, so it outlives the call to
// invokeRepeating.
Routine invokeEvery(std::function<void()> fn, float delay, float interval) {
  co_await Seconds(delay);
  for (;;) {
    fn();
    co_await Seconds(interval);
  }
}
}  // namespace

RoutineHandle Component::invoke(std::function<void()> fn, float seconds) {
  return startRoutine(invokeAfter(std::move(fn), seconds));
}

RoutineHandle Component::invokeRepeating(std::function<void()> fn, float delay, float interval) {
  return startRoutine(invokeEvery(std::move(fn), delay, interval));
}

const TypeInfo& Component::staticTypeInfo() {
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    t.copyOwn = [](Component& d, const Component& s, const CopyContext&) { d.enabled_ = s.enabled_; };
    t.loadOwn = [](Component& d, const nlohmann::json& j, LoadContext& ctx) {
      // A missing key keeps the current value. The flag is written directly, not through
      // setEnabled, so the world is not told of it here.
      if (auto it = j.find("enabled"); it != j.end()) {
        if (!it->is_boolean()) return ctx.fail("enabled: expected true or false");
        d.enabled_ = it->get<bool>();
      }
    };
    t.saveOwn = [](const Component& c) { return nlohmann::json{{"enabled", c.enabled_}}; };
    return t;
  }();
  return info;
}

const TypeInfo& Component::typeInfo() const { return staticTypeInfo(); }

}  // namespace lh
