/*
 * Builds a small configuration as JSON in memory, puts it on disk in a throwaway folder and pins
 * the time zone while a test runs. smallContent returns the assets by value, so a test can damage
 * one field of its own copy before ContentFolder::write turns each entry into a file and mount
 * points a store at the folder. The figures follow plain progressions, which lets a test work out
 * what to expect from an index. Both classes undo their outside effects in their destructors.
 */
#include "tests/game/data/DataFixture.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace lh::testing {
namespace {

using nlohmann::json;

// Level n gets health 100 * n, damage 10 * n, range 4 + n and speed n. The base record's health
// and damage are 1, unlike any table entry, so a query that skipped the tables would show. A null
// price list becomes 1000 * n; a given one may be shorter than the levels but needs a first entry,
// which is also the shop price.
json playerKind(const std::string& id, int levels, int ads = 1, json prices = nullptr) {
  json hp = json::array(), atk = json::array(), range = json::array(), speed = json::array(),
       skins = json::array();
  for (int l = 0; l < levels; ++l) {
    hp.push_back(100 * (l + 1));
    atk.push_back(10 * (l + 1));
    range.push_back(5 + l);
    speed.push_back(1 + l);
    skins.push_back(json::array({id + "_Lv" + std::to_string(l + 1)}));
  }
  if (prices.is_null()) {
    prices = json::array();
    for (int l = 0; l < levels; ++l) prices.push_back(1000 * (l + 1));
  }
  return {{"id", id},
          {"prefab", id},
          {"icon", "Icon_" + id},
          {"price", prices[0]},
          {"ads", ads},
          {"health", 1},
          {"moveSpeed", 3},
          {"attackAnimationLength", 0.5},
          {"attackData", {{"attackDamage", 1}, {"attackSpeed", 1}, {"attackRange", 1}, {"criticalStrikeChance", 0.3}}},
          {"energyCost", 20},
          {"typeInShop", "Normal"},
          {"upgradeDataDetails",
           {{"hpPerLevels", hp},
            {"atkPerLevels", atk},
            {"atkRangePerLevels", range},
            {"atkSpeedPerLevels", speed},
            {"skins", skins},
            {"pricePerLevels", prices}}}};
}

json reward(const char* type, int amount) {
  return {{"rewardType", type}, {"icon", std::string("Reward_") + type}, {"amount", amount}};
}

}  // namespace

std::map<std::string, json> smallContent() {
  std::map<std::string, json> a;
  // Tests reach these records by position, for example dataDetails[6] for P_Swat, so a new kind
  // belongs at the end of the list.
  a["Config_PlayerUnit"] = {
      {"maxUnitEquipped", 3},
      {"dataDetails",
       json::array({playerKind("P_Barrie", 5), playerKind("P_PunchCombo", 5), playerKind("P_AkShoot", 5),
                    playerKind("P_Goku", 3), playerKind("P_Saitama", 3), playerKind("P_ClownPomni", 5),
                    playerKind("P_Swat", 5, 3, json::array({500, 700})), playerKind("P_Tank", 1)})},
      {"coinPerLevels", {200, 300, 450}}};
  a["Config_EnemyUnit"] = {
      {"dataDetails",
       json::array({{{"id", "E_Punching"},
                     {"prefab", "E_Punching"},
                     {"health", 100},
                     {"moveSpeed", 2},
                     {"attackAnimationLength", 0.8},
                     {"attackData", {{"attackDamage", 10}, {"attackSpeed", 1.5}, {"attackRange", 2}, {"criticalStrikeChance", 0.1}}},
                     {"energyToGain", 5},
                     {"allSkins",
                      {{{"skinType", "City"}, {"mesh", "E_Punching_City"}},
                       {{"skinType", "Desert"}, {"mesh", "E_Punching_Desert"}},
                       {{"skinType", "Moon"}, {"mesh", "E_Punching_Moon"}}}}}})}};
  json maps = json::array();
  const char* skins[] = {"City", "Desert", "Moon"};
  // Energy and power grow with the running index m * 7 + l. Map2 Level2 is index 9, which gives
  // energy 190 and power 1.9.
  for (int m = 0; m < 3; ++m) {
    json levels = json::array();
    for (int l = 0; l < 7; ++l)
      levels.push_back({{"id", "Level" + std::to_string(l)},
                        {"energy", 100 + 10 * (m * 7 + l)},
                        {"power", 1 + 0.1 * (m * 7 + l)},
                        {"isTakeUnit", l == 3},
                        {"waves",
                         {{{"unitsInWave", {{{"unitID", "E_Punching"}, {"count", 5}}}}, {"spawnPoint", "Portal0"}}}}});
    maps.push_back({{"id", "Map" + std::to_string(m + 1)},
                    {"skin", skins[m]},
                    {"prefab", "Map" + std::to_string(m + 1)},
                    {"levels", levels}});
  }
  json rewards = json::array({reward("Gold", 100), reward("Gold", 150), reward("Booster", 1), reward("Gold", 200),
                              reward("Unit", 1), reward("Gold", 300)});
  a["Config_Map"] = {{"maps", maps},
                     {"rewards", rewards},
                     {"vipEnemyUnits", {"E_Punching"}},
                     {"unitRewards", {"P_Swat", "P_Tank"}}};
  json days = json::array();
  for (int d = 0; d < 5; ++d) {
    json r = reward("Gold", 100 * (d + 1));
    r["day"] = d;
    days.push_back(r);
  }
  a["Config_DailyReward"] = {{"items", days}};
  // The Unit entry among the kits is a decoy: its kit name differs from the one in the separate
  // units record, so a look-up that reads the wrong place is noticed.
  a["Config_Booster"] = {
      {"kits",
       {{{"id", "Nuke"}, {"kit", "Nuke"}, {"ads", 2}, {"amount", 1}},
        {{"id", "Unit"}, {"kit", "NotTheUnitBooster"}, {"ads", 1}, {"amount", 1}}}},
      {"units", {{"id", "Unit"}, {"kit", "UnitBooster"}, {"ads", 3}, {"amount", 2}, {"unitIds", {"P_Swat"}}, {"level", 2}}}};
  a["Config_OnlineReward"] = {{"rewards", {reward("Gold", 50)}}, {"timeToNextReward", {60}}};
  a["Config_Shop"] = {{"items", {{{"icon", "Coins"}, {"coinGet", 200}}}}};
  // Each sound its own clip, every clip one short beep.
  json ui = json::array(), battle = json::array(), clips = json::array();
  // Nine clips come from this loop and seven from the next, so they sit at 0 to 15 and one that a
  // test appends lands at 16.
  for (const char* s : {"BtnClick", "WinPanelOn", "LosePanelOn", "Spin", "RewardPanelOn", "UpgradeUnitClick",
                        "LevelStart", "DailyRewardOn", "Coin"}) {
    ui.push_back({{"soundType", s}, {"clip", s}});
    clips.push_back({{"name", s}, {"layers", {{{"wave", "sine"}, {"decay", 0.05}}}}});
  }
  for (const char* s : {"SpawnUnit", "AkShoot", "FuelBomb", "Fire", "Electric", "SaitamaContinuousPunch",
                        "BarrieTakeDamage"}) {
    battle.push_back({{"soundType", s}, {"clip", s}, {"freq", 5}});
    clips.push_back({{"name", s}, {"layers", {{{"wave", "noise"}, {"decay", 0.05}}}}});
  }
  a["Config_Sound"] = {{"uiSounds", ui},
                       {"gameplaySounds", battle},
                       {"bgm", "bgm"},
                       {"clips", clips},
                       {"music", {{{"name", "bgm"}, {"variant", 0}}}}};
  return a;
}

ContentFolder::ContentFolder() {
  // mkdtemp overwrites the six X characters in the string's own buffer and creates the folder
  // under that unused name, so test runs side by side do not collide.
  std::string templ = (std::filesystem::temp_directory_path() / "lanehold-data-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = templ;
}

// The error_code form keeps a failed removal from throwing out of the destructor.
ContentFolder::~ContentFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// Adds or replaces files but deletes none: an asset erased from the map stays on disk if an
// earlier write put it there. Each stream is a temporary that closes with its statement, so the
// files are complete before a mount.
void ContentFolder::write(const std::map<std::string, nlohmann::json>& assets) {
  std::filesystem::create_directories(path_ / "config");
  for (const auto& [name, doc] : assets) std::ofstream(path_ / "config" / (name + ".json")) << doc.dump(2);
}

bool ContentFolder::mount(ResourceStore& store) {
  ContentError error;
  return store.mount(path_.string(), &error);
}

ZoneGuard::ZoneGuard(const char* zone) {
  // The old value is copied because setenv may invalidate the pointer from getenv. The change
  // holds for the whole process.
  if (const char* old = std::getenv("TZ")) {
    old_ = old;
    had_ = true;
  }
  setenv("TZ", zone, 1);
  tzset();
}

ZoneGuard::~ZoneGuard() {
  // A variable that was absent is removed again, not set to an empty text.
  if (had_) setenv("TZ", old_.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

}  // namespace lh::testing
