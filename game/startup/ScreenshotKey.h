#pragma once
// ScreenshotKey: what F12 does in the window: the picture the window shows this frame, written
// as a PNG into the player's pictures folder under a name with the date and time, and a notice
// naming the file (or saying why there is none).

#include <ctime>
#include <string>

namespace lh {

class ScreenshotKey {
 public:
  // "Lanehold 2026-12-25 22-40-17.png" for that local time.
  static std::string fileName(const std::tm& local);
  // Writes the current window's `width` x `height` picture into `folder` (made when missing);
  // a second shot in the same second gets " (2)" and so on. The path written, or empty (and
  // the reason in `error`).
  static std::string take(int width, int height, const std::string& folder, const std::tm& local, std::string* error);
  // take() into the player's pictures folder at the present time, then the notice.
  static void takeAndTell(int width, int height);
};

}  // namespace lh
