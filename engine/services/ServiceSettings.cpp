/*
 * Reads the service settings from JSON, checks them field by field and writes them back as JSON.
 * load() writes a default file when there is none, otherwise it reads the file and hands the text
 * to parse(). There a Reader copies good values over the defaults and collects the names of bad
 * ones, so one wrong field does not cost the others. toJson() also serves parse() as the list of
 * known names, so a setting has to appear in both.
 */
#include "engine/services/ServiceSettings.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lh {
namespace {

// Read into sorted maps (a file with many remote values stays quick to read); written in the
// order a person reads the settings.
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The cast matters: isalnum() is undefined for a negative char, which a byte above 127 can be.
bool isKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

template <class Pred>
bool hasForm(const std::string& s, size_t length, Pred pred) {
  if (s.size() != length) return false;
  for (char c : s)
    if (!pred(c)) return false;
  return true;
}

const char* fillName(AdFill f) {
  switch (f) {
    case AdFill::Fill: return "fill";
    case AdFill::FailLoad: return "fail_load";
    case AdFill::FailShow: return "fail_show";
  }
  return "fill";
}

const char* fetchName(RemoteFetchResult r) {
  switch (r) {
    case RemoteFetchResult::Success: return "success";
    case RemoteFetchResult::Error: return "error";
    case RemoteFetchResult::Throttled: return "throttled";
    case RemoteFetchResult::Pending: return "pending";
    case RemoteFetchResult::Canceled: return "canceled";
  }
  return "success";
}

const char* networkName(NetworkSetting n) {
  switch (n) {
    case NetworkSetting::Auto: return "auto";
    case NetworkSetting::Reachable: return "reachable";
    case NetworkSetting::Unreachable: return "unreachable";
  }
  return "auto";
}

// Reads one field; a wrong type or value leaves the default and notes the field's name.
class Reader {
 public:
  // Keeps references to both arguments, which have to outlive the reader.
  Reader(const Json& doc, std::vector<std::string>& problems) : doc_(doc), problems_(problems) {}

  // An empty string is reported like a wrong type, so it cannot blank out a default.
  void text(const char* key, std::string& out) {
    if (const Json* v = find(key)) {
      if (v->is_string() && !v->get<std::string>().empty()) out = v->get<std::string>();
      else bad(key);
    }
  }
  // A secret or identifier of a fixed form; a value of another form is not used.
  template <class Pred>
  void secret(const char* key, std::string& out, size_t length, Pred pred) {
    if (const Json* v = find(key)) {
      if (v->is_string() && hasForm(v->get<std::string>(), length, pred)) out = v->get<std::string>();
      else bad(key);
    }
  }
  void flag(const char* key, bool& out) {
    if (const Json* v = find(key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else bad(key);
    }
  }
  // The range is tested as double before the cast to T. minOpen excludes the lower bound itself: a
  // watch time of 0 is refused, while a load delay of 0 is accepted.
  template <class T>
  void number(const char* key, T& out, double min, bool minOpen, double max) {
    if (const Json* v = find(key)) {
      const bool ok = v->is_number() && std::isfinite(v->get<double>()) &&
                      (minOpen ? v->get<double>() > min : v->get<double>() >= min) && v->get<double>() <= max;
      if (ok) out = static_cast<T>(v->get<double>());
      else bad(key);
    }
  }
  // Names are compared exactly, including case. Both a value that is no string and a name not in
  // the table fall through to bad().
  template <class E, size_t N>
  void choice(const char* key, E& out, const std::pair<const char*, E> (&names)[N]) {
    if (const Json* v = find(key)) {
      if (v->is_string())
        for (auto& [name, value] : names)
          if (v->get<std::string>() == name) {
            out = value;
            return;
          }
      bad(key);
    }
  }
  // All or nothing: with three entries of which one is malformed, ids holds 2 against 3, so the
  // field is reported and the old list stays.
  void deviceIds(const char* key, std::vector<std::string>& out) {
    const Json* v = find(key);
    if (!v) return;
    std::vector<std::string> ids;
    if (v->is_array())
      for (const Json& id : *v)
        if (id.is_string() && hasForm(id.get<std::string>(), 32, isHex)) ids.push_back(id.get<std::string>());
    if (!v->is_array() || ids.size() != v->size()) bad(key);
    else out = std::move(ids);
  }
  // Unlike the device ids, one unusable entry is reported by its own name, such as
  // remote_config.speed, and the others are kept. Too many entries refuse the whole table.
  void values(const char* key, std::map<std::string, std::string>& out) {
    const Json* v = find(key);
    if (!v) return;
    if (!v->is_object()) {
      bad(key);
      return;
    }
    if (v->size() > ServiceSettings::kMaxRemoteValues) {
      bad(std::string(key) + " (" + std::to_string(v->size()) + " values, more than " +
          std::to_string(ServiceSettings::kMaxRemoteValues) + ")");
      return;
    }
    // Filled apart and moved at the end, so the result replaces the default values instead of
    // mixing with them. A number 10 becomes the text "10", which LocalRemoteConfig::getInt64() can
    // turn back into a number.
    std::map<std::string, std::string> read;
    for (auto it = v->begin(); it != v->end(); ++it) {
      // Values are kept as text; numbers and switches as they are written.
      if (it.value().is_string()) read[it.key()] = it.value().get<std::string>();
      else if (it.value().is_number() || it.value().is_boolean()) read[it.key()] = it.value().dump();
      else bad(std::string(key) + "." + it.key());
    }
    out = std::move(read);
  }

 private:
  // Null means the field is absent, which is no problem and leaves the default. A JSON null is
  // found here, and the callers then report it as a wrong value.
  const Json* find(const char* key) const {
    auto it = doc_.find(key);
    return it == doc_.end() ? nullptr : &*it;
  }
  void bad(const std::string& key) { problems_.push_back(key); }

  const Json& doc_;
  std::vector<std::string>& problems_;
};

}  // namespace

ServiceSettings ServiceSettings::parse(const std::string& text, std::vector<std::string>& problems) {
  ServiceSettings s;
  // With exceptions off, malformed text gives a discarded value, and the untouched defaults are
  // returned with one problem noted.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    problems.push_back("the file is not a JSON object");
    return s;
  }
  Reader r(doc, problems);
  r.secret("sdk_key", s.sdkKey, 86, isKeyChar);
  r.secret("ad_unit_id_reward", s.adUnitIdReward, 16, isLowerHex);
  r.text("ad_platform_name", s.adPlatformName);
  static const std::pair<const char*, AdFill> fills[] = {
      {"fill", AdFill::Fill}, {"fail_load", AdFill::FailLoad}, {"fail_show", AdFill::FailShow}};
  r.choice("ad_fill", s.adFill, fills);
  r.number("ad_load_delay_seconds", s.adLoadDelay, 0, false, kMaxAdSeconds);
  r.number("ad_watch_seconds", s.adWatchSeconds, 0, true, kMaxAdSeconds);
  r.number("ad_revenue_usd", s.adRevenueUsd, 0, false, kMaxAdRevenueUsd);
  r.text("ad_network_name", s.adNetworkName);
  r.secret("attribution_app_key", s.attributionAppKey, 16, isLowerHex);
  r.flag("analytics_available", s.analyticsAvailable);
  static const std::pair<const char*, RemoteFetchResult> fetches[] = {
      {"success", RemoteFetchResult::Success}, {"error", RemoteFetchResult::Error},
      {"throttled", RemoteFetchResult::Throttled}, {"pending", RemoteFetchResult::Pending},
      {"canceled", RemoteFetchResult::Canceled}};
  r.choice("remote_fetch", s.remoteFetch, fetches);
  r.values("remote_config", s.remoteConfig);
  r.flag("consent_region", s.consentRegion);
  r.flag("consent_test", s.consentTest);
  r.deviceIds("test_device_ids", s.testDeviceIds);
  r.text("store_page", s.storePage);
  r.text("application_id", s.applicationId);
  r.text("link_opener", s.linkOpener);
  static const std::pair<const char*, NetworkSetting> networks[] = {
      {"auto", NetworkSetting::Auto}, {"reachable", NetworkSetting::Reachable},
      {"unreachable", NetworkSetting::Unreachable}};
  r.choice("network", s.network, networks);
  // A misspelt name would otherwise be ignored without a word.
  const Json known = Json::parse(s.toJson());
  // toJson() writes its fields whatever their values, so its top-level keys are the accepted
  // names. Names inside remote_config are free and not checked here.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (!known.contains(it.key())) problems.push_back("unknown setting " + it.key());
  return s;
}

std::string ServiceSettings::toJson() const {
  OrderedJson values = OrderedJson::object();
  for (auto& [k, v] : remoteConfig) {
    // Whole numbers are written as numbers, as a person editing the file would write them.
    char* end = nullptr;
    long long n = std::strtoll(v.c_str(), &end, 10);
    // The end pointer has to reach the terminator: "42" is written as a number, while "12.5" stops
    // at the dot and stays a string. An empty text would pass that test too, hence the separate
    // check.
    if (!v.empty() && end && *end == '\0') values[k] = n;
    else values[k] = v;
  }
  // The ordered type keeps this sequence in the file. A name here has to match the one parse()
  // reads, or the written value would be skipped without a word when the file is read.
  OrderedJson doc = {{"sdk_key", sdkKey},
              {"ad_unit_id_reward", adUnitIdReward},
              {"ad_platform_name", adPlatformName},
              {"ad_fill", fillName(adFill)},
              {"ad_load_delay_seconds", adLoadDelay},
              {"ad_watch_seconds", adWatchSeconds},
              {"ad_revenue_usd", adRevenueUsd},
              {"ad_network_name", adNetworkName},
              {"attribution_app_key", attributionAppKey},
              {"analytics_available", analyticsAvailable},
              {"remote_fetch", fetchName(remoteFetch)},
              {"remote_config", values},
              {"consent_region", consentRegion},
              {"consent_test", consentTest},
              {"test_device_ids", testDeviceIds},
              {"store_page", storePage},
              {"application_id", applicationId},
              {"link_opener", linkOpener},
              {"network", networkName(network)}};
  return doc.dump(2) + "\n";
}

ServiceSettings ServiceSettings::load(const std::string& dataDir) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(dataDir) / kFileName;
  std::error_code ec;
  // A dangling link counts as present: the defaults are not written through it.
  if (!fs::exists(fs::symlink_status(path, ec))) {
    ServiceSettings defaults;
    // The directory is not created here; if the file cannot be opened, the failed stream is
    // noticed below and the defaults are still returned.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << defaults.toJson();
    if (!out) log::warn("Could not write the default service settings to {}", path.string());
    return defaults;
  }
  std::string text, why;
  // A result other than Read gives up on the file but leaves it as it is, so a person's text is
  // not overwritten with the defaults.
  if (BoundedFile::read(path.string(), kMaxFileBytes, text, why) != BoundedFile::Result::Read) {
    log::warn("The service settings file {} {}; the defaults are used", path.string(), why);
    return {};
  }
  std::vector<std::string> problems;
  ServiceSettings s = parse(text, problems);
  if (!problems.empty()) {
    std::string list;
    for (auto& p : problems) list += (list.empty() ? "" : ", ") + p;
    log::warn("Service settings in {}: {} (the defaults are used for it)", path.string(), list);
  }
  return s;
}

// Shows the first four characters only when there are more than eight: "abcdefghijkl" gives
// "abcd****(12 chars)", and a text of eight gives "****(8 chars)".
std::string ServiceSettings::mask(const std::string& secret) {
  if (secret.size() <= 8) return fmt::format("****({} chars)", secret.size());
  return fmt::format("{}****({} chars)", secret.substr(0, 4), secret.size());
}

}  // namespace lh
