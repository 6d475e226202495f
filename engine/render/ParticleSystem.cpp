/*
 * Emits, moves and ages the particles of one effect. onEnable() empties the pool and joins the
 * world's particle list, and play() opens a cycle with its burst. Each update() runs simulate(),
 * which first ages and moves what is alive and then, while playing, emits what the rate owes
 * through emit() and spawnOne(). sizeOf() and colourOf() work out the look from a particle's age
 * when asked.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(ParticleSystem)

void ParticleSystem::describe(FieldTable<ParticleSystem>& f) {
  f.field("maxParticles", &ParticleSystem::maxParticles)
      .field("playOnEnable", &ParticleSystem::playOnEnable)
      .field("looping", &ParticleSystem::looping)
      .field("duration", &ParticleSystem::duration)
      .field("rate", &ParticleSystem::rate)
      .field("burst", &ParticleSystem::burst)
      .field("lifetimeMin", &ParticleSystem::lifetimeMin)
      .field("lifetimeMax", &ParticleSystem::lifetimeMax)
      .field("speedMin", &ParticleSystem::speedMin)
      .field("speedMax", &ParticleSystem::speedMax)
      .field("sizeStart", &ParticleSystem::sizeStart)
      .field("sizeEnd", &ParticleSystem::sizeEnd)
      .field("sizeJitter", &ParticleSystem::sizeJitter)
      .field("colourStart", &ParticleSystem::colourStart)
      .field("colourEnd", &ParticleSystem::colourEnd)
      .field("gravity", &ParticleSystem::gravity)
      .field("drag", &ParticleSystem::drag)
      .field("shape", &ParticleSystem::shape)
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("coneAngle", &ParticleSystem::coneAngle)
      .field("worldSpace", &ParticleSystem::worldSpace)
      .field("look", &ParticleSystem::look)
      .field("blend", &ParticleSystem::blend);
}

float ParticleSystem::random01() {
  // xorshift64*: cheap, and separate from the game's own sequence.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The top 24 bits over 2^24 fit a float exactly, so the result is at least 0 and always below 1.
  return float((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1ull << 24);
}

void ParticleSystem::onEnable() {
  // Xorshift never leaves a zero state, so zero can stand for not seeded yet. Enabling again goes
  // on with the sequence instead of replaying it.
  if (rng_ == 0) rng_ = 0x9E3779B97F4A7C15ull ^ (uint64_t(id().index) << 20) ^ id().generation;
  maxParticles = std::clamp(maxParticles, 1, 4096);
  live_.clear();
  live_.reserve(size_t(maxParticles));
  playing_ = false;
  cycleTime_ = 0;
  emitDebt_ = 0;
  RenderScene::of(world()).particles.add(this, slot_);
  if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
  RenderScene::of(world()).particles.remove(slot_);
  live_.clear();
  playing_ = false;
}

void ParticleSystem::play() {
  playing_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  emit(burst);
}

void ParticleSystem::stop(bool clear) {
  playing_ = false;
  if (clear) live_.clear();
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count && int(live_.size()) < maxParticles; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
  Particle p;
  glm::vec3 dir(0, 1, 0);
  glm::vec3 offset(0);
  const float u = random01(), v = random01();
  const float theta = glm::two_pi<float>() * u;
  switch (shape) {
    case EmitterShape::Point:
    case EmitterShape::Sphere:
    case EmitterShape::Hemisphere: {
      // A uniform height and angle spread directions evenly over the sphere: v = 0.25 gives y =
      // -0.5 and r = 0.87.
      float y = 2 * v - 1;
      if (shape == EmitterShape::Hemisphere) y = v;
      const float r = std::sqrt(std::max(0.0f, 1 - y * y));
      dir = {r * std::cos(theta), y, r * std::sin(theta)};
      // The cube root fills the ball evenly by volume; without it particles would crowd the
      // centre. A draw of 0.125 lands at half the radius.
      if (shape != EmitterShape::Point) offset = dir * (shapeRadius * std::cbrt(random01()));
      break;
    }
    case EmitterShape::Cone: {
      const float maxCos = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
      // Uniform between cos(coneAngle) and 1, so directions cover the cap evenly. At 30 degrees y
      // runs from 1 down to 0.87.
      const float y = 1 - v * (1 - maxCos);
      const float r = std::sqrt(std::max(0.0f, 1 - y * y));
      dir = {r * std::cos(theta), y, r * std::sin(theta)};
      // The square root covers the base disc evenly, and sharing theta with the direction makes
      // particles fan outwards.
      const float rr = shapeRadius * std::sqrt(random01());
      offset = {rr * std::cos(theta), 0, rr * std::sin(theta)};
      break;
    }
    case EmitterShape::Circle: {
      dir = {std::cos(theta), 0, std::sin(theta)};
      offset = dir * shapeRadius;
      break;
    }
  }
  const float speed = speedMin + (speedMax - speedMin) * random01();
  p.velocity = dir * speed;
  p.position = offset;
  if (worldSpace) {
    const Transform& t = transform();
    p.position = t.transformPoint(offset);
    p.velocity = t.rotation() * p.velocity;
  }
  // The floor keeps life above zero, since sizeOf() and colourOf() divide by it.
  p.life = std::max(0.01f, lifetimeMin + (lifetimeMax - lifetimeMin) * random01());
  p.sizeScale = 1 + std::clamp(sizeJitter, 0.0f, 1.0f) * (random01() * 2 - 1);
  p.spin = glm::two_pi<float>() * random01();
  live_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  // Age and move; dead ones are swapped out (order is not kept, nothing allocates).
  const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
  for (size_t i = 0; i < live_.size();) {
    Particle& p = live_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // i stays put, because the particle moved here from the end has not been aged in this step
      // yet.
      p = live_.back();
      live_.pop_back();
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    ++i;
  }
  // Checked after the movement, so particles already out finish their lives once emission stops.
  if (!playing_) return;
  const float cycle = std::max(0.01f, duration);
  float left = dt;
  // A step that runs past the end of a cycle is cut there, so a looping effect gets the burst of
  // each cycle the step covers.
  while (left > 0 && playing_) {
    const float step = std::min(left, cycle - cycleTime_);
    emitDebt_ += std::max(0.0f, rate) * step;
    // Whole particles go out and the fraction is carried over: rate 10 with steps of 0.25 s emits
    // 2 and keeps 0.5, then emits 3.
    const int n = int(emitDebt_);
    emitDebt_ -= float(n);
    emit(n);
    cycleTime_ += step;
    left -= step;
    if (cycleTime_ >= cycle - 1e-6f) {
      if (looping) {
        cycleTime_ = 0;
        emit(burst);
      } else {
        playing_ = false;
      }
    }
  }
}

void ParticleSystem::update() { simulate(time().deltaTime); }

float ParticleSystem::sizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  return std::max(0.0f, (sizeStart + (sizeEnd - sizeStart) * t) * p.sizeScale);
}

glm::vec4 ParticleSystem::colourOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  return glm::mix(glm::vec4(colourStart), glm::vec4(colourEnd), t);
}

}  // namespace lh
