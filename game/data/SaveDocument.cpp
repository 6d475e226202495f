/*
 * Turns the player's record into compact JSON text and back. Write adds the members one by one to
 * an ordered object; Read checks nesting depth, parses, then fills a fresh record member by member
 * and hands it over only when all of them were accepted. The small readers above them share one
 * rule: an absent or null member changes nothing, a wrong type throws FieldError, and an unknown
 * kind or booster is logged and skipped. Pretty only reformats text and knows nothing of the
 * fields.
 */
#include "game/data/SaveDocument.h"

#include "engine/core/Log.h"
#include "game/data/FieldReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace lh {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Whether the brackets outside strings nest no deeper than `limit`.
bool withinDepth(std::string_view text, int limit) {
  // Scans the raw text before the parser builds anything from it. With a limit of 2, "[[1]]"
  // passes and "[[[" stops at the third bracket.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is used up here, so an escaped quote does not end the
      // string, while the quote after a doubled backslash does.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// Kind and booster values stand for real things; Count only says "none" and is not kept.
template <class E>
std::optional<E> realValue(std::optional<E> v) {
  if (v && enumName(*v) == "Count") return std::nullopt;
  return v;
}

// Tries the key as a value name first, then as a number, the form keyOf falls back to. The number
// must fill the whole key: "12" is tried as 12, but "12x" is refused because parsing stops before
// the end.
template <class E>
std::optional<E> valueFromKey(const std::string& key) {
  if (auto v = enumFromName<E>(key)) return realValue(v);
  int n = 0;
  auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
  if (ec == std::errc() && end == key.data() + key.size()) return realValue(fields::enumFromNumber<E>(n));
  return std::nullopt;
}

// A value without a name is written as its number, so its entry still gets a key of its own.
template <class E>
std::string keyOf(E v) {
  std::string_view name = enumName(v);
  return name.empty() ? std::to_string(static_cast<int32_t>(v)) : std::string(name);
}

// Treats an absent member and a null one alike. The pointer refers into `doc` and is good only
// while `doc` lives unchanged.
const Json* member(const Json& doc, const char* name) {
  auto it = doc.find(name);
  if (it == doc.end() || it->is_null()) return nullptr;
  return &*it;
}

template <class T>
void readPlain(const Json& doc, const char* name, T& out) {
  fields::read(doc, name, out);
}

void readDate(const Json& doc, const char* name, DateTime& out) {
  const Json* j = member(doc, name);
  if (!j) return;
  if (!j->is_string()) throw FieldError(name, fmt::format("expected a date-time text, found {}", j->type_name()));
  auto parsed = DateTime::ParseIso(j->get_ref<const std::string&>());
  if (!parsed) throw FieldError(name, fmt::format("'{}' is not a date-time", j->get_ref<const std::string&>()));
  out = *parsed;
}

// Accepts kinds as numbers, which is how Write stores them, or as names. The order and any
// duplicates are kept, and the new list replaces `out` only after the whole array was read.
void readKinds(const Json& doc, const char* name, std::vector<UnitType>& out) {
  const Json* j = member(doc, name);
  if (!j) return;
  if (!j->is_array()) throw FieldError(name, fmt::format("expected a list, found {}", j->type_name()));
  std::vector<UnitType> kinds;
  for (size_t i = 0; i < j->size(); ++i) {
    const Json& item = (*j)[i];
    std::optional<UnitType> kind;
    if (item.is_number_integer()) {
      int32_t n = 0;
      try {
        fields::readValue(item, n);
      } catch (FieldError& e) {
        e.prefix(fmt::format("[{}]", i));
        // Prefixes are added from the inside out, so the index goes on before the member name.
        e.prefix(name);
        throw;
      }
      kind = realValue(fields::enumFromNumber<UnitType>(n));
    } else if (item.is_string()) {
      kind = realValue(enumFromName<UnitType>(item.get_ref<const std::string&>()));
    } else {
      throw FieldError(fmt::format("{}[{}]", name, i), fmt::format("expected a kind number, found {}", item.type_name()));
    }
    if (!kind) {
      log::warn("Save document: {}[{}] = {} is not a kind this game knows; left out", name, i, item.dump());
      continue;
    }
    kinds.push_back(*kind);
  }
  out = std::move(kinds);
}

template <class E>
void readKeyed(const Json& doc, const char* name, std::map<E, int>& out) {
  const Json* j = member(doc, name);
  if (!j) return;
  if (!j->is_object()) throw FieldError(name, fmt::format("expected an object, found {}", j->type_name()));
  std::map<E, int> values;
  for (auto it = j->begin(); it != j->end(); ++it) {
    auto key = valueFromKey<E>(it.key());
    // The value is read before the key is judged, so a bad number makes the document unreadable
    // even under an unknown key.
    int32_t n = 0;
    try {
      fields::readValue(it.value(), n);
    } catch (FieldError& e) {
      e.prefix(it.key());
      e.prefix(name);
      throw;
    }
    if (!key) {
      log::warn("Save document: {}: '{}' is not a name this game knows; left out", name, it.key());
      continue;
    }
    // If one kind appears both by number and by name, the name's value stays: Json iterates its
    // keys sorted, and digits come before letters.
    values[*key] = n;
  }
  out = std::move(values);
}

// Starts from an explicit object, so an empty map is written as {} and not as null, which is what
// a default-made value would give.
template <class E>
OrderedJson keyedJson(const std::map<E, int>& values) {
  OrderedJson o = OrderedJson::object();
  for (const auto& [k, v] : values) o[keyOf(k)] = v;
  return o;
}

OrderedJson kindsJson(const std::vector<UnitType>& kinds) {
  OrderedJson a = OrderedJson::array();
  for (UnitType k : kinds) a.push_back(static_cast<int32_t>(k));
  return a;
}

}  // namespace

// OrderedJson keeps members in the order they are added, so these lines fix the order in the
// stored text. A new saved field needs a line here and one in Read under the same name; otherwise
// it falls back to its default on the next load.
std::string SaveDocument::Write(const PlayerPersistentData& d) {
  OrderedJson doc = OrderedJson::object();
  doc["today"] = d.today.ToIso();
  doc["obtainUnits"] = kindsJson(d.obtainUnits);
  doc["equippedUnits"] = kindsJson(d.equippedUnits);
  doc["atkLevel"] = d.atkLevel;
  doc["hpLevel"] = d.hpLevel;
  doc["unitLevelData"] = keyedJson(d.unitLevelData);
  doc["adsToGetUnit"] = keyedJson(d.adsToGetUnit);
  doc["adsToUpgradeUnit"] = keyedJson(d.adsToUpgradeUnit);
  doc["adsNumsToUpgradeUnit"] = d.adsNumsToUpgradeUnit;
  doc["adsToGetBooster"] = keyedJson(d.adsToGetBooster);
  doc["obtainBoosters"] = keyedJson(d.obtainBoosters);
  doc["coin"] = d.coin;
  doc["isSoundOn"] = d.isSoundOn;
  doc["isVibrationOn"] = d.isVibrationOn;
  doc["isBgmOn"] = d.isBgmOn;
  doc["dailyRewardDay"] = d.dailyRewardDay;
  doc["lastDailyReward"] = d.lastDailyReward.ToIso();
  doc["hasRate"] = d.hasRate;
  doc["currentProgress"] = d.currentProgress;
  doc["maxProgress"] = d.maxProgress;
  return doc.dump();
}

bool SaveDocument::Read(std::string_view text, PlayerPersistentData& out, std::string* error) {
  auto failWith = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  if (!withinDepth(text, kMaxDepth)) return failWith(fmt::format("nested deeper than {} levels", kMaxDepth));
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    return failWith(e.what());
  }
  if (!doc.is_object()) return failWith(fmt::format("expected an object, found {}", doc.type_name()));

  // Filling a fresh record gives absent members the defaults rather than whatever `out` held, and
  // a failure halfway leaves `out` as it was.
  PlayerPersistentData d;
  try {
    readDate(doc, "today", d.today);
    readKinds(doc, "obtainUnits", d.obtainUnits);
    readKinds(doc, "equippedUnits", d.equippedUnits);
    readPlain(doc, "atkLevel", d.atkLevel);
    readPlain(doc, "hpLevel", d.hpLevel);
    readKeyed(doc, "unitLevelData", d.unitLevelData);
    readKeyed(doc, "adsToGetUnit", d.adsToGetUnit);
    readKeyed(doc, "adsToUpgradeUnit", d.adsToUpgradeUnit);
    readPlain(doc, "adsNumsToUpgradeUnit", d.adsNumsToUpgradeUnit);
    readKeyed(doc, "adsToGetBooster", d.adsToGetBooster);
    readKeyed(doc, "obtainBoosters", d.obtainBoosters);
    readPlain(doc, "coin", d.coin);
    readPlain(doc, "isSoundOn", d.isSoundOn);
    readPlain(doc, "isVibrationOn", d.isVibrationOn);
    readPlain(doc, "isBgmOn", d.isBgmOn);
    readPlain(doc, "dailyRewardDay", d.dailyRewardDay);
    readDate(doc, "lastDailyReward", d.lastDailyReward);
    readPlain(doc, "hasRate", d.hasRate);
    readPlain(doc, "currentProgress", d.currentProgress);
    readPlain(doc, "maxProgress", d.maxProgress);
  } catch (const FieldError& e) {
    // FieldError also carries the path of the member at fault, which goes in front of the message;
    // the handler below has only the message to give.
    return failWith(fmt::format("{}: {}", e.path(), e.what()));
  } catch (const std::exception& e) {
    return failWith(e.what());
  }
  out = std::move(d);
  return true;
}

// Needs valid JSON only, so a document that Read refuses for a bad field can still be shown.
// OrderedJson keeps the stored member order, and `out` is assigned only after the parse succeeded.
bool SaveDocument::Pretty(std::string_view text, std::string& out, std::string* error) {
  if (!withinDepth(text, kMaxDepth)) {
    if (error) *error = fmt::format("nested deeper than {} levels", kMaxDepth);
    return false;
  }
  try {
    out = OrderedJson::parse(text.begin(), text.end()).dump(2);
    return true;
  } catch (const OrderedJson::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace lh
