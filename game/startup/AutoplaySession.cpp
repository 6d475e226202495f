#include "game/startup/AutoplaySession.h"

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

void clearLine(std::FILE* out) { std::fputs("\r\033[K", out); }
}  // namespace

bool AutoplaySession::writeFile(const std::string& path, const std::string& text, std::string* error) {
  const std::filesystem::path target(path);
  std::filesystem::path temp = target;
  temp += ".partial";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << text;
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
    return play.optionsRefused() ? kExitUsage : kExitContent;
  }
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
  int status = kExitOk;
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
