#pragma once
// ServiceSettings: how the local stand-ins of the outside services behave and the keys and
// addresses the game hands to them, read from "services.json" in the data directory. A missing
// file is written with the defaults so it can be edited; a file that cannot be read or holds a
// wrong value is told in one log line and the defaults stand for what is wrong. The keys are
// secrets of the publisher: they are only ever logged through mask().

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lh {

// What the stand-in ad network does with a load or a show.
enum class AdFill : uint8_t {
  Fill,      // every load succeeds and the advertisement shows
  FailLoad,  // every load fails (no fill)
  FailShow,  // loads succeed, every show fails to display
};

// How the stand-in remote configuration answers a fetch.
enum class RemoteFetchResult : uint8_t { Success, Error, Throttled, Pending, Canceled };

// What the platform says about the network.
enum class NetworkSetting : uint8_t { Auto, Reachable, Unreachable };

struct ServiceSettings {
  static constexpr const char* kFileName = "services.json";
  // Limits of what the file may hold: it is edited by hand, and a start-up must stay quick
  // whatever it says.
  static constexpr size_t kMaxFileBytes = 1024 * 1024;   // a larger file is not read
  static constexpr size_t kMaxRemoteValues = 1000;       // remote_config entries
  static constexpr double kMaxAdSeconds = 600;           // advertisement load and watch times
  static constexpr double kMaxAdRevenueUsd = 1000;       // one impression's revenue

  // Ad mediation. The key is 86 letters, digits or underscores; unit ids 16 lower-case hex digits.
  std::string sdkKey = "u8jzPde0IgxLd6GncfBAepfJBd0Kh8oOOL8dKLzd_ocJ2isAjIhKtJ0RlgLKOmxgJTeKdNnFRIBXuDL7DxtpYl";
  std::string adUnitIdReward = "729fae923d5a4fd1";
  std::string adPlatformName = "LocalMediation";  // reported with every paid impression
  AdFill adFill = AdFill::Fill;
  float adLoadDelay = 1.0f;        // real seconds a load takes, 0..kMaxAdSeconds
  float adWatchSeconds = 5.0f;     // real seconds an advertisement runs before it can be completed, (0, kMaxAdSeconds]
  double adRevenueUsd = 0.012;     // revenue of one impression, US dollars, 0..kMaxAdRevenueUsd
  std::string adNetworkName = "LocalHouseAds";  // the network that "filled" the impression
  // Attribution: 16 lower-case hex digits.
  std::string attributionAppKey = "2aabfe228f219e9c";
  // Analytics and remote configuration.
  bool analyticsAvailable = true;  // false: the dependency check fails
  RemoteFetchResult remoteFetch = RemoteFetchResult::Success;
  std::map<std::string, std::string> remoteConfig{{"rate_and_receive", "0"}};  // values as text
  // Consent.
  bool consentRegion = true;  // the player is inside the region where consent must be asked
  bool consentTest = false;   // send the debug settings (test geography, test devices)
  std::vector<std::string> testDeviceIds{"B0EB53F16947CCF25EC84D8DBC742547", "70F58904DBA41ECCCC3FC1626E53A130",
                                         "43B026C48BBF33FEFF9243A8F506B409"};  // 32 hex digits each
  // The device.
  std::string storePage = "https://play.google.com/store/apps/details?id=";  // followed by the application id
  std::string applicationId = "com.lanehold.game";
  std::string linkOpener = "xdg-open";  // program that opens links: a name looked up on PATH, or a path
  NetworkSetting network = NetworkSetting::Auto;

  // Reads `dataDir`/services.json; writes it with the defaults when it does not exist.
  static ServiceSettings load(const std::string& dataDir);
  // The same from a JSON text, without logging: what is wrong goes to `problems`.
  static ServiceSettings parse(const std::string& text, std::vector<std::string>& problems);
  std::string toJson() const;

  // A secret as it may appear in a log: its first four characters and its length.
  static std::string mask(const std::string& secret);
};

}  // namespace lh
