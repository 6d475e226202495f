/*
 * Pipes raw frames into an ffmpeg process that encodes them, and can add a sound track at the end.
 * open() starts the process, addFrame() and addSound() feed it, and close() waits for it and
 * decides whether the recording succeeded. With sound, pictures and samples go to two temporary
 * files, and a second ffmpeg run in close() joins them into the file asked for. The destructor
 * closes too, but drops the error text.
 */
#include "engine/platform/VideoRecorder.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

namespace lh {

namespace {

// The file name as one shell word.
std::string quoted(const std::string& text) {
  std::string out = "'";
  // A single quote cannot be escaped inside single quotes, so the word is closed, a quote added
  // and the word reopened: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

VideoRecorder::~VideoRecorder() { close(nullptr); }

bool VideoRecorder::available(std::string* why) {
  if (std::system("ffmpeg -version > /dev/null 2>&1") == 0) return true;
  if (why) *why = "recording needs ffmpeg, which is not installed (on Debian or Ubuntu: apt-get install ffmpeg)";
  return false;
}

bool VideoRecorder::open(const std::string& file, int width, int height, int fps, std::string* error,
                         int audioRate) {
  // Must come before the members change: close() still needs the previous recording's file names
  // and audio rate.
  close(nullptr);
  if (width <= 0 || height <= 0 || fps <= 0) {
    if (error) *error = fmt::format("cannot record {}x{} at {} frames a second", width, height, fps);
    return false;
  }
  if (!available(error)) return false;
  file_ = file;
  videoFile_ = file;
  soundFile_.clear();
  audioRate_ = audioRate;
  if (audioRate > 0) {
    // The pictures first into a silent video beside the file, the sound into a raw file; the
    // two are laid together when the recording ends.
    const size_t dot = file.find_last_of('.');
    // A dot before the last slash belongs to a folder: "clips.v2/battle" gets ".mp4", while
    // "battle.webm" gives "battle.webm.pictures.webm".
    const std::string ext = dot == std::string::npos || file.find('/', dot) != std::string::npos ? ".mp4" : file.substr(dot);
    videoFile_ = file + ".pictures" + ext;
    soundFile_ = file + ".sound.f32";
    sound_ = std::fopen(soundFile_.c_str(), "wb");
    if (!sound_) {
      if (error) *error = fmt::format("{} cannot be written", soundFile_);
      return false;
    }
  }
  // Raw RGBA frames on the pipe; H.264 wants even sizes, so the last odd row or column goes.
  const std::string command = fmt::format(
      "ffmpeg -loglevel error -y -f rawvideo -pix_fmt rgba -video_size {}x{} -framerate {} -i - "
      "-vf 'crop=trunc(iw/2)*2:trunc(ih/2)*2' -pix_fmt yuv420p {}",
      width, height, fps, quoted(videoFile_));
  std::signal(SIGPIPE, SIG_IGN);  // an ffmpeg that quits early is told by a failed write
  pipe_ = ::popen(command.c_str(), "w");
  if (!pipe_) {
    if (error) *error = "ffmpeg could not be started";
    return false;
  }
  width_ = width;
  height_ = height;
  frames_ = 0;
  log::info("recording {}x{} at {} frames a second into {}", width, height, fps, file);
  return true;
}

bool VideoRecorder::addFrame(const Picture& picture) {
  if (!pipe_ || picture.empty()) return false;
  const uint8_t* data = picture.data();
  if (picture.width() != width_ || picture.height() != height_) {
    scaled_.resize(size_t(width_) * size_t(height_) * 4);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        // Picks the nearest source pixel in whole numbers: from 288 to 576 wide, x = 575 reads
        // column 287, so the index stays inside the picture.
        const int sx = x * picture.width() / width_, sy = y * picture.height() / height_;
        for (int c = 0; c < 4; ++c)
          scaled_[(size_t(y) * width_ + x) * 4 + c] = data[(size_t(sy) * picture.width() + sx) * 4 + c];
      }
    data = scaled_.data();
  }
  // ffmpeg cuts the stream into frames by size alone, so each picture must be exactly width *
  // height * 4 bytes.
  const size_t bytes = size_t(width_) * size_t(height_) * 4;
  if (std::fwrite(data, 1, bytes, pipe_) != bytes) return false;
  ++frames_;
  return true;
}

bool VideoRecorder::addSound(const float* samples, size_t frames) {
  // No samples is a success while a sound track is open; without one the answer is false.
  if (!sound_ || frames == 0) return sound_ != nullptr;
  // One sound frame is a left and a right float, so fwrite counts pairs.
  return std::fwrite(samples, sizeof(float) * 2, frames, sound_) == frames;
}

bool VideoRecorder::close(std::string* error) {
  if (!pipe_) return true;
  // Closing the pipe is what tells ffmpeg that the pictures have ended; pclose then waits until it
  // exits.
  const int status = ::pclose(pipe_);
  pipe_ = nullptr;
  bool ok = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (sound_) {
    // Closing flushes the buffered samples, which must be on disk before the second ffmpeg reads
    // them.
    std::fclose(sound_);
    sound_ = nullptr;
    if (ok) {
      // The pictures are copied without encoding them again, and -shortest ends the file with the
      // shorter of the two tracks.
      const std::string mux = fmt::format(
          "ffmpeg -loglevel error -y -i {} -f f32le -ar {} -ac 2 -i {} -c:v copy -c:a aac -shortest {}",
          quoted(videoFile_), audioRate_, quoted(soundFile_), quoted(file_));
      ok = std::system(mux.c_str()) == 0;
    }
    // Both temporary files go whether or not the join worked.
    std::remove(videoFile_.c_str());
    std::remove(soundFile_.c_str());
  }
  if (!ok && error) *error = fmt::format("ffmpeg could not finish {}", file_);
  if (ok) log::info("recorded {} frames into {}", frames_, file_);
  return ok;
}

}  // namespace lh
