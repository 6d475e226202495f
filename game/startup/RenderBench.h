#pragma once
// RenderBench: `lanehold --bench-render`. The bot plays a heavy generated level for a while,
// the field is filled up to the heaviest battle's number of units and kept that full (the
// fallen replaced, the turret holding), and it is drawn off screen, frame after frame, through
// the same renderer a window uses, and timed, alone and with the frame of play before it (what
// a player waits for); the same view is then drawn with the field
// emptied of units, for comparison. Prints the median and 99th-percentile frame times, the
// ratio full/empty and the peak resident memory.

#include "game/startup/Autoplay.h"

#include <cstdio>
#include <string>

namespace lh {

class RenderBench {
 public:
  // A generated level far into the campaign: the most enemies the game sends at once.
  static constexpr int kHeavyProgress = 60;
  struct Options {
    int width = 576;
    int height = 1024;
    int frames = 200;          // timed frames of each kind (whole, split), each after one frame of play
    int targetUnits = 230;     // live units on the field while it is timed
    double warmSeconds = 12;   // game seconds of play before the field is filled up
    int warmFrames = 10;       // frames drawn untimed after the fill
    std::string picture;       // when set, one timed frame is also written there as PNG
  };
  struct Result {
    int liveUnits = 0;  // the fewest live units in a timed frame
    double medianMs = 0, p99Ms = 0;            // the full field, drawing only
    double wholeMedianMs = 0, wholeP99Ms = 0;  // the full field, a frame of play and its drawing
    double emptyMedianMs = 0, emptyP99Ms = 0;  // the same view with no units
    double interfaceMedianMs = 0;              // of the full frame, the interface on top
    double mainThreadCpuMs = 0;                // processor time of a full frame on the main thread
    double otherThreadsCpuMs = 0;              // and on the driver's drawing threads
    long peakResidentKiB = 0;
    int drawCalls = 0;
    int meshInstances = 0;  // mesh parts drawn in the main pass
    long long triangles = 0;
    long long shadowTriangles = 0;
  };

  // 0 measured; 1 nothing could be drawn (no GL context); 2 the game could not start.
  static int run(const AutoplayOptions& play, const Options& options, std::FILE* out);
  // The measurement itself, for callers that want the figures.
  static bool measure(const AutoplayOptions& play, const Options& options, Result* result, std::string* error);
};

}  // namespace lh
