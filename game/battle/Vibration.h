#pragma once
// Vibration: the device's buzz when a unit is placed. Requests that come close together are
// merged: within 0.1 s of a running vibration only a stronger request replaces it. Where the
// platform has no vibrator (the desktop) nothing happens. Class-wide; main thread only.

#include <cstdint>
#include <memory>

namespace lh {

class Vibration {
 public:
  static constexpr double kProtectSeconds = 0.1;  // game seconds a running vibration is kept

  // The device's vibration service.
  class Device {
   public:
    virtual ~Device() = default;
    virtual void vibrate(int64_t milliseconds) = 0;
    virtual void cancel() = 0;
  };

  // The platform's vibrator; nullptr (the default) for none.
  static void setDevice(std::shared_ptr<Device> device);
  static Device* device();

  static void Vibrate(int64_t milliseconds);

  // Forgets the running vibration (a new run or a test).
  static void reset();

 private:
  static inline std::shared_ptr<Device> vibrator;
  static inline double timeVibrate = -1;              // game time until which the running one is kept
  static inline int64_t currentStrengthVibrate = 0;   // milliseconds of the last one started
};

}  // namespace lh
