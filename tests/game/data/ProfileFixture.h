#pragma once
// A profile and a game-data service wired to each other over the small content, a private
// in-memory preference store and a clock the test sets. Nothing needs a scene.

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ResourceStore.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "tests/game/data/DataFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lh::testing {

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() : zone("ICT-7") {
    store.open(":memory:");
    folder.write(content);
    folder.mount(resources);
    data.setProfile(&profile);
    profile.setStore(&store);
    profile.setGameData(&data);
    profile.setClock([this] { return now; });
    profile.hooks.notice = [this](const std::string& t) { notices.push_back(t); };
    profile.hooks.showCoin = [this](int c) { coinsShown.push_back(c); };
    profile.hooks.playSound = [this](UISound s) { sounds.push_back(s); };
    profile.hooks.loadScene = [this](const std::string& s) { scenes.push_back(s); };
  }

  // Loads the content (after a test changed it) and starts the profile.
  void start() {
    ASSERT_TRUE(data.LoadData(resources));
    profile.Initialize();
  }
  std::string stored() const { return store.getString(PlayerProfile::saveKey); }
  PlayerPersistentData& user() { return profile.UserData(); }

  ZoneGuard zone;
  DateTime now = DateTime::FromParts(2024, 5, 1, 12, 0, 0);
  std::map<std::string, nlohmann::json> content = smallContent();
  ContentFolder folder;
  ResourceStore resources;
  PreferenceStore store;
  GameDataManager data;
  PlayerProfile profile;
  std::vector<std::string> notices;
  std::vector<int> coinsShown;
  std::vector<UISound> sounds;
  std::vector<std::string> scenes;
};

}  // namespace lh::testing
