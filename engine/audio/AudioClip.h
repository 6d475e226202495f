#pragma once
// AudioClip: a short sound held in memory: mono samples in -1..1 at a sample rate.

#include <memory>
#include <string>
#include <vector>

namespace lh {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;      // samples per second
  std::vector<float> samples;  // mono, -1..1
  float duration() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
  float peak() const;          // largest |sample|
};

}  // namespace lh
