#pragma once
// VideoRecorder: pictures in, a video file out, through the `ffmpeg` program when the machine
// has it (it is not a part of the game: without it the recorder says so and records nothing).
// Every picture is one frame at the rate asked for, whatever time it took to draw, so a
// recording plays at the game's own speed however slowly the frames were made.
//
//   VideoRecorder video;
//   if (video.open("battle.mp4", 576, 1024, 60, &error))
//     for (...) video.addFrame(picture);
//   video.close(&error);

#include "engine/render/Picture.h"

#include <cstdio>
#include <string>
#include <vector>

namespace lh {

class VideoRecorder {
 public:
  VideoRecorder() = default;
  ~VideoRecorder();
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;

  // Whether `ffmpeg` can be started; otherwise `why` is the one line to tell the player.
  static bool available(std::string* why);

  // Starts ffmpeg writing `file` (its kind from the name: .mp4, .mkv, .webm ...) for pictures
  // of `width` x `height` at `fps` frames a second. With `audioRate` > 0 the video gets a
  // sound track too, from addSound. False with the reason.
  bool open(const std::string& file, int width, int height, int fps, std::string* error, int audioRate = 0);
  bool isOpen() const { return pipe_ != nullptr; }
  // One frame. A picture of another size is scaled to the video's (the window was resized).
  bool addFrame(const Picture& picture);
  // Sound for the track: stereo samples (left, right interleaved, -1..1) at the audio rate.
  bool addSound(const float* samples, size_t frames);
  // Ends the video and waits for ffmpeg to finish the file (and to lay the sound track under
  // it); false when it failed.
  bool close(std::string* error);
  int frames() const { return frames_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::FILE* pipe_ = nullptr;
  int width_ = 0, height_ = 0, frames_ = 0;
  std::vector<uint8_t> scaled_;  // a resized frame, kept to allocate once
  std::string file_;
  std::string videoFile_;   // where the pictures go: file_, or a silent copy to add the sound to
  std::string soundFile_;   // raw samples waiting for the end; empty = no sound track
  std::FILE* sound_ = nullptr;
  int audioRate_ = 0;
};

}  // namespace lh
