/*
 * Saves the frame just drawn as a PNG named after the local time. takeAndTell() gathers the time
 * and the folder, take() does the work, and the outcome goes to both the log and an on-screen
 * notice.
 */
#include "game/startup/ScreenshotKey.h"

#include "engine/core/Log.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/Screenshot.h"
#include "game/interface/MenuServices.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

namespace lh {

std::string ScreenshotKey::fileName(const std::tm& t) {
  // tm_year counts from 1900 and tm_mon from 0, so month 0 prints as 01.
  return fmt::format("Lanehold {:04}-{:02}-{:02} {:02}-{:02}-{:02}.png", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                     t.tm_hour, t.tm_min, t.tm_sec);
}

std::string ScreenshotKey::take(int width, int height, const std::string& folder, const std::tm& local,
                                std::string* error) {
  namespace fs = std::filesystem;
  // The empty path returned here is what takeAndTell() recognises as failure.
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return std::string();
  };
  if (folder.empty()) return fail("there is no pictures folder (HOME is not set)");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return fail(fmt::format("the folder {} cannot be made: {}", folder, ec.message()));
  const std::string name = fileName(local);
  fs::path path = fs::path(folder) / name;
  // Names are only exact to the second, so a second shot within it becomes "... (2).png", the next
  // "(3)". The 4 characters cut off are ".png".
  for (int n = 2; fs::exists(path, ec); ++n)
    path = fs::path(folder) / (name.substr(0, name.size() - 4) + fmt::format(" ({}).png", n));
  const Picture picture = readDrawnFrame(width, height);
  if (picture.empty()) return fail("nothing was drawn to take");
  if (!picture.savePng(path.string())) return fail(fmt::format("{} cannot be written", path.string()));
  return path.string();
}

void ScreenshotKey::takeAndTell(int width, int height) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills our own tm instead of a buffer shared by the whole process.
  localtime_r(&now, &local);
  const std::string folder = UserFolders::pictures(UserFolders::processEnvironment(), UserFolders::diskFiles());
  std::string error;
  const std::string path = take(width, height, folder, local, &error);
  if (path.empty()) {
    log::warn("screenshot: {}", error);
    MenuServices::Notice("No screenshot: " + error);
    return;
  }
  log::info("screenshot: {}", path);
  MenuServices::Notice("Saved " + std::filesystem::path(path).filename().string());
}

}  // namespace lh
