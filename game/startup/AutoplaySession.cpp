/*
 * Runs a series of bot battles as one command, from checking the report's path to the exit status.
 * The order matters: the video's hook and sound backend need the booted world and have to be in
 * place before the first battle. While the battles run, callbacks print the results and the
 * progress bar; the video is closed, the save stored and the report written once they are over.
 */
#include "game/startup/AutoplaySession.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/CapturingAudioBackend.h"
#include "engine/core/World.h"
#include "game/units/AudioManager.h"
#include "engine/platform/VideoRecorder.h"
#include "engine/render/Screenshot.h"
#include "game/data/PlayerProfile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace lh {

namespace {
constexpr int kBarWidth = 24;
constexpr int kRecordWidth = 576;  // the phone-shaped picture of a recording, pixels
constexpr int kRecordHeight = 1024;
constexpr int kRecordFps = 60;     // frames a second of game time

// Back to the line's start, then the terminal code that erases to its end.
void clearLine(std::FILE* out) { std::fputs("\r\033[K", out); }
}  // namespace

bool AutoplaySession::writeFile(const std::string& path, const std::string& text, std::string* error) {
  const std::filesystem::path target(path);
  // Made in the target's own folder, so the rename stays within one file system and replaces an
  // older file in one step.
  std::filesystem::path temp = target;
  temp += ".partial";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << text;
    // Closed before the test, so that an error that shows only when the last data is flushed is
    // caught too.
    file.close();
    if (!file) {
      if (error) *error = "cannot write " + path;
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    // The message is built first, because the clean-up below overwrites ec.
    if (error) *error = "cannot write " + path + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

bool AutoplaySession::canWrite(const std::string& path, std::string* error) {
  std::filesystem::path temp(path);
  temp += ".partial";
  std::error_code ec;
  // A partial file that was already there survives the probe: opening for append keeps its
  // contents, and only a file the probe made itself is removed.
  const bool existed = std::filesystem::exists(temp, ec);
  {
    std::ofstream file(temp, std::ios::binary | std::ios::app);
    if (!file) {
      if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  if (!existed) std::filesystem::remove(temp, ec);
  return true;
}

int AutoplaySession::run(const AutoplayOptions& options, const std::string& reportFile, std::FILE* out) {
  std::string error;
  // Found before the first battle rather than after the last.
  if (!reportFile.empty() && !canWrite(reportFile, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return kExitReport;
  }
  Autoplay play(options);
  if (!play.boot(&error)) {
    std::fprintf(stderr, "lanehold: autoplay cannot start: %s\n", error.c_str());
    // Options the game refuses give status 1, any other failed start status 2.
    return play.optionsRefused() ? kExitUsage : kExitContent;
  }
  // The battles drawn off screen, each frame into the video, as a phone-shaped window shows them.
  VideoRecorder video;
  if (!options.recordFile.empty()) {
    // The game's sound is mixed as a device would play it, a frame's worth at a time.
    auto capture = std::make_unique<CapturingAudioBackend>();
    // Kept for the hook below, as ownership moves to the audio system on the next line; the
    // pointer holds only as long as that backend does.
    CapturingAudioBackend* sound = capture.get();
    AudioSystem::of(play.world()).setBackend(std::move(capture));
    // The music began on the silent start-up backend: it begins again where it is heard.
    if (AudioManager* audio = play.world().findObjectOfType<AudioManager>()) audio->PlayBGM();
    // A video that cannot be opened does not stop the run: the reason is printed and the battles
    // are played without one.
    if (video.open(options.recordFile, kRecordWidth, kRecordHeight, kRecordFps, &error,
                   CapturingAudioBackend::kRate)) {
      play.afterFrame = [&video, sound](World& world) {
        video.addFrame(renderToImageWithUi(world, nullptr, kRecordWidth, kRecordHeight));
        // Taken after each picture, so sound and image advance together. The floats come in pairs,
        // one per channel: 1600 of them are passed as 800.
        const std::vector<float> samples = sound->take();
        video.addSound(samples.data(), samples.size() / 2);
      };
    } else {
      std::fprintf(out, "lanehold: not recording: %s\n", error.c_str());
    }
  }
  // In a file or a pipe the bar's carriage returns would pile up as text, so only a terminal gets
  // it.
  const bool terminal = ::isatty(::fileno(out)) == 1;
  bool barShown = false;
  auto onResult = [&](const AutoplayResult& r) {
    if (barShown) clearLine(out);
    barShown = false;
    std::fprintf(out, "%s\n", Autoplay::line(r).c_str());
    std::fflush(out);
  };
  std::function<void(int, float, double)> onFrame;
  if (terminal)
    onFrame = [&](int battle, float fraction, double seconds) {
      // Rounded to the nearest cell: 0.5 fills 12 of 24, 0.98 all 24. The resize adds the dashes,
      // or cuts a bar that came out too long.
      const int filled = static_cast<int>(fraction * kBarWidth + 0.5f);
      std::string bar(static_cast<size_t>(filled), '#');
      bar.resize(kBarWidth, '-');
      std::fprintf(out, "\r  battle %d/%d [%s] %3.0f%% of the enemies out, %.0f s", battle + 1, options.levels,
                   bar.c_str(), fraction * 100.0f, seconds);
      std::fflush(out);
      barShown = true;
    };
  const std::vector<AutoplayResult> results = play.run(onResult, onFrame);
  int won = 0;
  for (const AutoplayResult& r : results) won += r.won ? 1 : 0;
  std::fprintf(out, "autoplay: %d of %zu battles won (seed %llu)\n", won, results.size(),
               static_cast<unsigned long long>(options.seed));
  if (video.isOpen()) {
    const int frames = video.frames();
    if (video.close(&error))
      std::fprintf(out, "autoplay: recorded %d frames (%.2f s) into %s\n", frames, double(frames) / kRecordFps,
                   options.recordFile.c_str());
    else
      std::fprintf(stderr, "lanehold: %s\n", error.c_str());
  }
  int status = kExitOk;
  // A scratch save has nothing to store. A failed store sets the status without returning, so the
  // report is still written.
  if (!options.savePath.empty()) {
    PlayerProfile* profile = play.session().profile();
    if (profile && !profile->StoreNow()) {
      std::fprintf(stderr, "lanehold: %s; the progress of these battles is lost\n",
                   profile->SaveProblem().c_str());
      status = kExitNotStored;
    }
  }
  if (!reportFile.empty()) {
    if (!writeFile(reportFile, Autoplay::reportJson(options.seed, results), &error)) {
      std::fprintf(stderr, "lanehold: %s\n", error.c_str());
      return kExitReport;
    }
    std::fprintf(out, "autoplay: report written to %s\n", reportFile.c_str());
  }
  return status;
}

}  // namespace lh
