#pragma once
// AudioClip: a sound: mono samples in -1..1 at a sample rate, either held in memory or made
// as they play by a stream (a long piece that would cost megabytes held whole).

#include "engine/audio/SampleStream.h"

#include <memory>
#include <string>
#include <vector>

namespace lh {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;                      // samples per second
  std::vector<float> samples;                  // mono, -1..1; empty when `stream` makes them
  std::shared_ptr<const SampleStream> stream;  // when set, the sound's samples come from here

  size_t length() const { return stream ? stream->length() : samples.size(); }
  float duration() const { return sampleRate > 0 ? float(length()) / float(sampleRate) : 0.0f; }
  // Samples [from, from + count) of either kind; the caller keeps from + count <= length().
  void read(size_t from, float* out, size_t count) const;
  float peak() const;  // largest |sample|
};

}  // namespace lh
