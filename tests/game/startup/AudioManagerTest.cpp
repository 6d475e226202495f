/*
 * Plays interface sounds, battle sounds and music through AudioManager into a backend that records
 * instead of sounding, then counts what was started. Battle sounds go from an emitter to the
 * manager, which applies the sound setting and a rate limit per sound before the emitter's own
 * source plays. Those limits run on the world's clock, so the tests step time on purpose: a little
 * to stay inside a window, more to leave it. The sound and music settings live in the player's
 * profile, kept here in a store in memory.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SoundConfig.h"
#include "game/units/AudioManager.h"
#include "tests/game/startup/RecordingAudio.h"

#include <gtest/gtest.h>

namespace lh::test {

// A battle object that makes sounds on its own source.
class Gun : public Component, public IAudioEmitter<GameplaySound> {
 public:
  Ref<AudioSource> own;
  // Asks the manager of the current world, so the world that holds the gun must be the current one
  // when this is called.
  void PlaySound(GameplaySound type) override { AudioManager::Instance()->PlaySound(*this, type); }
  AudioSource* Source() override { return own.get(); }
  // The source may have been destroyed before the gun is told to stop, hence the check.
  void StopSound() override {
    if (AudioSource* s = own.get()) s->stop();
  }
};

namespace {

class AudioManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.makeCurrent();
    // Installed first, so that the clips and sources made below belong to the recording system.
    sound = installRecordingAudio(world);
    ASSERT_TRUE(store.open(":memory:"));
    // One clip per interface sound, named after the enum's number; the tests rely on this when
    // they expect "ui_6" for LevelStart or "ui_8" for Coin.
    for (int i = 0; i < static_cast<int>(UISound::Count); ++i) {
      const std::string clip = "ui_" + std::to_string(i);
      config.uiSounds.push_back({static_cast<UISound>(i), clip});
      addTestClip(world, clip);
    }
    // The last number is the most starts per second: 5 leaves 0.2 seconds between two machine-gun
    // sounds, 4 leaves 0.25 between two fire sounds.
    config.gameplaySounds = {{GameplaySound::MachineGun, "sfx_mg", 5}, {GameplaySound::Fire, "sfx_fire", 4}};
    for (const char* clip : {"sfx_mg", "sfx_fire", "music"}) addTestClip(world, clip);
    GameObject* services = world.createObject("Services");
    profile = services->addComponent<PlayerProfile>();
    profile->setStore(&store);
    audio = services->addComponent<AudioManager>();
    // The manager is given its configuration and profile before Initialize(), which sets up the
    // sources from them.
    audio->setConfig(&config);
    audio->setProfile(profile);
    audio->Initialize();
    world.stepSeconds(1);  // past every sound's first rate-limit window
  }

  Gun* gun(bool looped = false) {
    GameObject* object = world.createObject("Gun");
    Gun* g = object->addComponent<Gun>();
    g->own = object->addComponent<AudioSource>();
    g->own->loop = looped;
    // Only a starting clip: playing MachineGun on this gun is recorded as "sfx_mg", so the manager
    // chooses the clip for each play.
    g->own->clip = "sfx_fire";
    return g;
  }

  // The plays recorded, in order (stops and volume changes left out).
  std::vector<RecordingAudioBackend::Entry> started() const {
    std::vector<RecordingAudioBackend::Entry> out;
    for (const auto& e : sound->log())
      if (e.kind == RecordingAudioBackend::Kind::Play) out.push_back(e);
    return out;
  }

  World world;
  PreferenceStore store;
  SoundConfig config;
  RecordingAudioBackend* sound = nullptr;
  PlayerProfile* profile = nullptr;
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, InterfaceSoundsPlayOnTheirOwnSourcesAtTheirVolumes) {
  EXPECT_TRUE(audio->IsInitialized);
  audio->PlaySound(UISound::BtnClick, false);
  audio->PlaySound(UISound::LevelStart, false);
  audio->PlaySound(UISound::WinPanelOn, false);
  // Count is the end marker of the enum and has no entry in the configuration; it must be ignored,
  // which leaves three plays.
  audio->PlaySound(UISound::Count, false);  // no sound
  const auto plays = started();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "ui_0");
  EXPECT_FLOAT_EQ(plays[0].volume, AudioManager::kBtnClickVolume);
  EXPECT_EQ(plays[1].clip, "ui_6");
  EXPECT_FLOAT_EQ(plays[1].volume, AudioManager::kLevelStartVolume);
  EXPECT_FLOAT_EQ(plays[2].volume, 1.0f);
}

TEST_F(AudioManagerTest, TheConfigurationsRecipesAndMusicAreWhatPlays) {
  SynthRecipe chirp;
  chirp.name = "cfg_chirp";
  chirp.layers = {SynthLayer{}};
  config.clips = {chirp};
  config.music = {{"cfg_tune", 2}};
  config.uiSounds[0].clip = "cfg_chirp";
  config.bgm = "cfg_tune";
  // The fixture has already initialized the manager with the old music. The source is let go so
  // that the second Initialize() sets the music up from the changed configuration.
  audio->bgm = Ref<AudioSource>();
  audio->Initialize();
  audio->PlaySound(UISound::BtnClick, false);
  audio->PlayBGM();
  EXPECT_EQ(sound->plays("cfg_chirp"), 1u);
  EXPECT_EQ(sound->plays("cfg_tune"), 1u);
  auto& bank = AudioSystem::of(world);
  EXPECT_NEAR(bank.clip("cfg_chirp")->peak(), chirp.peak, 1e-3f) << "made from its recipe";
  // The expected length works out at 3840 / 96 = 40 seconds.
  EXPECT_NEAR(bank.clip("cfg_tune")->duration(), 16 * 4 * 60.0f / 96.0f, 0.01f) << "the slow variant";
}

// The limit belongs to the sound and not to the gun. At 5 a second the window is 0.2 seconds: of
// ten guns firing at once one is heard, after 0.1 seconds none, and after 0.21 seconds one again.
// With the single fire sound that makes the three plays counted at the end.
TEST_F(AudioManagerTest, ABattleSoundStartsAtMostFreqTimesASecondAcrossEmitters) {
  std::vector<Gun*> guns;
  for (int i = 0; i < 10; ++i) guns.push_back(gun());
  for (Gun* g : guns) g->PlaySound(GameplaySound::MachineGun);
  EXPECT_EQ(sound->plays("sfx_mg"), 1u);
  world.stepSeconds(0.1f);
  for (Gun* g : guns) g->PlaySound(GameplaySound::MachineGun);
  EXPECT_EQ(sound->plays("sfx_mg"), 1u);
  guns[3]->PlaySound(GameplaySound::Fire);  // another sound has a limit of its own
  EXPECT_EQ(sound->plays("sfx_fire"), 1u);
  world.stepSeconds(0.11f);
  for (Gun* g : guns) g->PlaySound(GameplaySound::MachineGun);
  EXPECT_EQ(sound->plays("sfx_mg"), 2u);
  guns[0]->PlaySound(GameplaySound::None);
  EXPECT_EQ(started().size(), 3u);
}

TEST_F(AudioManagerTest, NoBattleSoundInTheFirstWindowAfterStartUp) {
  World fresh;
  fresh.makeCurrent();
  RecordingAudioBackend* quiet = installRecordingAudio(fresh);
  addTestClip(fresh, "sfx_mg");
  GameObject* object = fresh.createObject("Audio");
  AudioManager* early = object->addComponent<AudioManager>();
  early->setConfig(&config);
  early->setProfile(profile);
  Gun* g = object->addComponent<Gun>();
  g->own = object->addComponent<AudioSource>();
  // The clock stands at zero, still within 0.2 seconds of the start, so the sound is dropped; a
  // quarter of a second later the same call plays.
  early->PlaySound(*g, GameplaySound::MachineGun);
  EXPECT_EQ(quiet->plays("sfx_mg"), 0u);
  fresh.stepSeconds(0.25f);
  early->PlaySound(*g, GameplaySound::MachineGun);
  EXPECT_EQ(quiet->plays("sfx_mg"), 1u);
  world.makeCurrent();
}

TEST_F(AudioManagerTest, TheSoundSettingSilencesEffectsButNotTheMusic) {
  Gun* looped = gun(true);
  looped->PlaySound(GameplaySound::Fire);
  EXPECT_EQ(sound->plays("sfx_fire"), 1u);
  audio->SetSound(false);
  EXPECT_FALSE(profile->UserData().isSoundOn);
  EXPECT_TRUE(profile->HasDataChange());
  // A looping source is muted and not stopped, so it can be heard again once the setting is back
  // on.
  EXPECT_TRUE(looped->own->mute);
  // Steps past the rate limit, so that the silence checked below can only come from the setting.
  world.stepSeconds(1);
  audio->PlaySound(UISound::Coin, false);
  gun()->PlaySound(GameplaySound::Fire);
  audio->PlayBGM();
  EXPECT_EQ(sound->plays("ui_8"), 0u);
  EXPECT_EQ(sound->plays("sfx_fire"), 1u);
  EXPECT_EQ(sound->plays("music"), 1u);

  audio->SetSound(true);
  EXPECT_FALSE(looped->own->mute);
  EXPECT_FALSE(audio->uiSource(UISound::Coin)->mute);
  audio->PlaySound(UISound::Coin, false);
  EXPECT_EQ(sound->plays("ui_8"), 1u);
}

TEST_F(AudioManagerTest, TheMusicSettingStartsAndStopsTheMusic) {
  audio->SetBgm(false);
  audio->PlayBGM();
  EXPECT_EQ(sound->plays("music"), 0u);
  audio->SetBgm(true);
  // Turning the music on starts it at once; there is no second call to PlayBGM().
  EXPECT_EQ(sound->plays("music"), 1u);
  EXPECT_TRUE(profile->UserData().isBgmOn);
}

TEST_F(AudioManagerTest, StopAllGameplaySoundStopsEveryLiveEmitterAndSkipsGoneOnes) {
  Gun* a = gun(true);
  Gun* b = gun(true);
  a->PlaySound(GameplaySound::Fire);
  // More than the 0.25 seconds of the fire sound's window, or the second gun would be refused and
  // never counted as an emitter.
  world.stepSeconds(0.3f);
  b->PlaySound(GameplaySound::Fire);
  EXPECT_EQ(audio->emitterCount(), 2u);
  world.destroy(&a->gameObject());
  // The destruction is carried out by the step; from then on the manager still has an entry for a
  // gun that no longer exists.
  world.step();
  audio->StopAllGameplaySound();
  audio->SetSound(false);  // the gone emitter is skipped here too
  EXPECT_FALSE(b->own->isPlaying());
}

}  // namespace
}  // namespace lh::test
