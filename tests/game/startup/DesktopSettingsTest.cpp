// The desktop settings file: what it keeps, how a hand-edited mistake is told, and that the
// game a player starts follows it (keys rebound there, the volumes the sliders set).

#include "game/startup/DesktopSettings.h"

#include "engine/audio/AudioSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiInput.h"
#include "game/units/AudioManager.h"
#include "tests/game/startup/DesktopFixture.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace lh::test {
namespace {

namespace fs = std::filesystem;

// These tests run against a scratch settings file, either loading and saving DesktopSettings
// directly or booting a whole game with the file's path in its options. The booted game is driven
// by key presses and pointer events, and the results are read from the clock's time scale, the top
// menu and the audio channels. SetUp picks the path the other helpers use, and the file is what
// the last test expects to carry volumes from one boot to the next.
class DesktopSettingsTest : public DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    // The process id keeps test processes running at the same time out of each other's files.
    dir = fs::temp_directory_path() / fmt::format("lanehold-settings-{}", ::getpid());
    // The directory is cleared but not made again, so the save test starts without it and save has
    // to create the path itself.
    fs::remove_all(dir);
    file = (dir / "lanehold" / DesktopSettings::kFileName).string();
  }
  void TearDown() override {
    DesktopFixture::TearDown();
    fs::remove_all(dir);
  }
  void write(const std::string& text) {
    fs::create_directories(fs::path(file).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // anything loads it; opening it also truncates what an earlier case wrote.
    std::ofstream(file) << text;
  }
  std::string read() {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The game a player's window starts, on this settings file.
  void bootWithSettings() {
    AutoplayOptions options;
    options.seed = 5;
    options.settingsFile = file;
    // A second call constructs the new game, then destroys the old one in the assignment, and only
    // then boots.
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
    game->world().stepSeconds(1.5f);
  }
  fs::path dir;
  std::string file;
};

TEST_F(DesktopSettingsTest, WhatIsSavedReadsBackTheSame) {
  DesktopSettings s;
  s.windowWidth = 640;
  s.windowHeight = 1138;
  s.musicVolume = 0.25f;
  s.soundVolume = 0.7f;
  s.keys.set(DesktopAction::Speed, Key::S);
  s.keys.set(DesktopAction::Screenshot, Key::P);
  std::string error;
  ASSERT_TRUE(s.save(file, &error)) << error;
  DesktopSettings back;
  std::vector<std::string> problems;
  ASSERT_TRUE(back.load(file, &problems));
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(back.windowWidth, 640);
  EXPECT_EQ(back.windowHeight, 1138);
  EXPECT_FLOAT_EQ(back.musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(back.soundVolume, 0.7f);
  // Walks every action, so those left on their default key are compared as well as the two rebound
  // above.
  for (int i = 0; i < int(DesktopAction::Count); ++i)
    EXPECT_EQ(back.keys.key(DesktopAction(i)), s.keys.key(DesktopAction(i))) << KeyBindings::name(DesktopAction(i));
  EXPECT_NE(read().find("\"speed\": \"S\""), std::string::npos) << "keys are written by name:\n" << read();
}

TEST_F(DesktopSettingsTest, AFieldThatCannotBeUsedKeepsItsDefaultAndIsNamed) {
  struct Case {
    const char* text;
    const char* field;  // named in the one problem
  };
  // In order: a number out of range, a wrong type, a width of 10 beside a usable height, an
  // unknown key name, an unknown action, and a list where an object belongs.
  const Case cases[] = {
      {R"({"volume": {"music": 1.5}})", "volume.music"},
      {R"({"volume": {"sounds": "loud"}})", "volume.sounds"},
      {R"({"window": {"width": 10, "height": 1024}})", "window"},
      {R"({"keys": {"speed": "Banana"}})", "keys.speed"},
      {R"({"keys": {"fly": "F"}})", "keys.fly"},
      {R"({"keys": ["F1"]})", "keys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write(c.text);
    DesktopSettings s;
    std::vector<std::string> problems;
    // One bad field does not fail the load; only text that cannot be parsed, as at the end of this
    // test, returns false.
    EXPECT_TRUE(s.load(file, &problems));
    ASSERT_EQ(problems.size(), 1u);
    // The closing colon makes the match exact: "keys:" is not satisfied by a problem about
    // "keys.speed:".
    EXPECT_NE(problems[0].find(file + ": " + c.field + ":"), std::string::npos) << problems[0];
    const DesktopSettings defaults;
    EXPECT_EQ(s.musicVolume, defaults.musicVolume);
    EXPECT_EQ(s.soundVolume, defaults.soundVolume);
    EXPECT_EQ(s.windowWidth, 0);
    EXPECT_EQ(s.keys.key(DesktopAction::Speed), Key::Space);
  }
  write("not json");
  DesktopSettings s;
  std::vector<std::string> problems;
  EXPECT_FALSE(s.load(file, &problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(file), std::string::npos);
}

TEST_F(DesktopSettingsTest, AKeyReboundInTheFileDoesTheActionAndTheOldKeyNoLonger) {
  write(R"({"keys": {"speed": "S", "pause": "P"}})");
  bootWithSettings();
  ASSERT_TRUE(startBattle());
  World& world = game->world();
  const float normal = world.clock().timeScale;
  press(Key::Space);
  EXPECT_EQ(world.clock().timeScale, normal) << "Space is no longer the speed key";
  press(Key::S);
  EXPECT_GT(world.clock().timeScale, normal);
  // Escape is tried before P, while gameplay is still on top, so a pause it wrongly caused would
  // show.
  press(Key::Escape);
  EXPECT_EQ(top(), MenuName::Gameplay);
  press(Key::P);
  EXPECT_EQ(top(), MenuName::Setting);
}

TEST_F(DesktopSettingsTest, TheVolumeSlidersSetTheAudioAndAreKeptForTheNextStart) {
  bootWithSettings();
  ASSERT_TRUE(tap("SettingButton"));
  ASSERT_TRUE(until(MenuName::Setting, 2));
  game->world().stepSeconds(1);
  // The player drags the music slider to a quarter and taps the sound slider at its middle.
  auto along = [&](const char* row, float share) {
    GameObject* rowObject = game->world().findObject(row);
    Transform* track = rowObject ? rowObject->transform().find("Slider/Track") : nullptr;
    // EXPECT and a plain return, because ASSERT cannot be used in a lambda that returns a value.
    EXPECT_NE(track, nullptr) << row;
    if (!track) return glm::vec2(0);
    const UiRect r = track->gameObject().getComponent<RectTransform>()->screenRect();
    // A track at x 100 and 200 wide gives x 150 for a share of 0.25.
    return glm::vec2(r.x + r.w * share, r.centre().y);
  };
  UiInput& ui = game->world().system<UiInput>();
  // Pressed at 0.9 and released at 0.25, so the value checked below can only come from the move.
  ui.pointerDown(game->world(), along("MusicVolume", 0.9f));
  game->world().frame(Autoplay::kFrameSeconds);
  ui.pointerMove(game->world(), along("MusicVolume", 0.25f));
  game->world().frame(Autoplay::kFrameSeconds);
  ui.pointerUp(game->world(), along("MusicVolume", 0.25f));
  ui.pointerDown(game->world(), along("SoundVolume", 0.5f));
  ui.pointerUp(game->world(), along("SoundVolume", 0.5f));
  game->world().stepSeconds(0.2f);
  AudioSystem& audio = AudioSystem::of(game->world());
  EXPECT_NEAR(audio.channelVolume(AudioManager::kMusicChannel), 0.25f, 0.03f);
  EXPECT_NEAR(audio.channelVolume(AudioManager::kSoundChannel), 0.5f, 0.03f);

  bootWithSettings();  // the next start
  // Read before the settings screen is opened, so these volumes come from the start itself and not
  // from the sliders.
  AudioSystem& next = AudioSystem::of(game->world());
  EXPECT_NEAR(next.channelVolume(AudioManager::kMusicChannel), 0.25f, 0.03f);
  EXPECT_NEAR(next.channelVolume(AudioManager::kSoundChannel), 0.5f, 0.03f);
  ASSERT_TRUE(tap("SettingButton"));
  ASSERT_TRUE(until(MenuName::Setting, 2));
  Transform* slider = game->world().findObject("MusicVolume")->transform().find("Slider");
  EXPECT_NEAR(slider->gameObject().getComponent<Slider>()->value, 0.25f, 0.03f) << "the slider shows the kept volume";
}

}  // namespace
}  // namespace lh::test
