// Sources and the audio system heard through the recording backend; the silent fallback
// when no device opens.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lh {
namespace {

// A sine that fades over `seconds`.
SynthRecipe beep(float seconds) {
  // One layer with all but its decay left at the defaults. The tests below lean on the length this
  // gives: coin, at 0.3 s, must be over within a second.
  SynthRecipe r;
  SynthLayer l;
  l.decay = seconds;
  r.layers = {l};
  return r;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // The audio system takes ownership of the backend. The plain pointer kept here is only for
    // reading the log, and is good for as long as the system holds on to this backend.
    auto rec = std::make_unique<RecordingAudioBackend>();
    backend = rec.get();
    AudioSystem::of(world).setBackend(std::move(rec));
    AudioSystem::of(world).addRecipe("fire", beep(0.5f));
    AudioSystem::of(world).addRecipe("coin", beep(0.3f));
  }

  World world;
  RecordingAudioBackend* backend;
};

TEST_F(AudioSourceTest, PlaysOnEnableStopsOnDisableAndFollowsVolumeAndMute) {
  GameObject* fire = world.createObject("fire");
  // Switched off first, so that clip, loop and volume are all set by the time the source is
  // enabled and starts to play.
  fire->setActive(false);
  auto* src = fire->addComponent<AudioSource>();
  src->clip = "fire";
  src->loop = true;
  src->volume = 0.6f;
  src->playOnEnable = true;
  // Moves the clock on by one frame, so the start time expected below is 1/60 and not a zero that
  // could also mean unset.
  world.step();
  fire->setActive(true);
  ASSERT_EQ(backend->log().size(), 2u);  // master volume, then the play
  const auto& play = backend->log().back();
  EXPECT_EQ(play.kind, RecordingAudioBackend::Kind::Play);
  EXPECT_EQ(play.clip, "fire");
  EXPECT_TRUE(play.loop);
  EXPECT_FLOAT_EQ(play.volume, 0.6f);
  EXPECT_NEAR(play.time, 1.0 / 60, 1e-6) << "heard at the time it started";
  // Six times the length of the half-second clip, so a voice that did not loop would have ended.
  world.stepSeconds(3);
  EXPECT_TRUE(src->isPlaying()) << "a loop goes on";
  // Muting sends a volume of 0 at the next step and does not stop the voice. Disabling the object
  // stops it at once, with no step needed.
  src->mute = true;
  world.step();
  EXPECT_EQ(backend->log().back().kind, RecordingAudioBackend::Kind::Volume);
  EXPECT_EQ(backend->log().back().volume, 0.0f);
  fire->setActive(false);
  EXPECT_EQ(backend->log().back().kind, RecordingAudioBackend::Kind::Stop);
  EXPECT_EQ(backend->playingCount(), 0u);
}

TEST_F(AudioSourceTest, OneShotsEndWhenTheirClipRunsOut) {
  auto& audio = AudioSystem::of(world);
  // A voice id of 0 means that nothing was started.
  const VoiceId v = audio.playOneShot("coin", 0.8f);
  ASSERT_NE(v, 0u);
  EXPECT_TRUE(audio.isPlaying(v));
  world.stepSeconds(1);
  EXPECT_FALSE(audio.isPlaying(v));
  EXPECT_EQ(backend->plays("coin"), 1u);
}

TEST_F(AudioSourceTest, ASoundIsMadeOnFirstUseOnceAndRemadeWhenReplaced) {
  auto& audio = AudioSystem::of(world);
  int made = 0;
  // The maker leaves the clip without a name; the system must fill in the one it was registered
  // under.
  auto maker = [&made] {
    ++made;
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(441, 0.1f);
    return clip;
  };
  audio.addClipMaker("tune", maker);
  EXPECT_EQ(made, 0) << "nothing is made before it is asked for";
  const auto first = audio.clip("tune");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "tune");
  audio.playOneShot("tune");
  EXPECT_EQ(audio.clip("tune"), first);
  EXPECT_EQ(made, 1);
  // The same maker given again still counts as a replacement, so the clip made earlier is dropped.
  // Its samples would be equal, which is why the clips are compared by identity and the calls are
  // counted.
  audio.addClipMaker("tune", maker);
  EXPECT_NE(audio.clip("tune"), first) << "a new maker makes the sound anew";
  EXPECT_EQ(made, 2);
  // A name that warned once and is then given a recipe plays.
  EXPECT_EQ(audio.playOneShot("late"), 0u);
  // The miss before this must not be remembered as final once a recipe arrives.
  audio.addRecipe("late", beep(0.1f));
  EXPECT_NE(audio.playOneShot("late"), 0u);
}

TEST_F(AudioSourceTest, UnknownSoundsWarnOnceAndPlayNothing) {
  // Has to be in place before the first call, or the one warning would go by uncounted.
  LogCapture logs;
  auto& audio = AudioSystem::of(world);
  EXPECT_EQ(audio.playOneShot("kazoo"), 0u);
  EXPECT_EQ(audio.playOneShot("kazoo"), 0u);
  EXPECT_EQ(logs.count("audio: no sound called \"kazoo\""), 1u);
  EXPECT_EQ(backend->plays("kazoo"), 0u);
}

TEST_F(AudioSourceTest, MuteAndMasterVolumeReachTheBackend) {
  auto& audio = AudioSystem::of(world);
  audio.setMasterVolume(0.7f);
  EXPECT_FLOAT_EQ(backend->masterVolume(), 0.7f);
  audio.setMuted(true);
  EXPECT_FLOAT_EQ(backend->masterVolume(), 0.0f);
  // The master volume is kept while muted, so unmuting brings back 0.7 without setting it again.
  audio.setMuted(false);
  EXPECT_FLOAT_EQ(backend->masterVolume(), 0.7f);
}

TEST_F(AudioSourceTest, AChannelsVolumeScalesItsSourcesAndNoOthers) {
  auto& audio = AudioSystem::of(world);
  // Walks the whole log and keeps the last volume sent for a clip, whether by its start or by a
  // later change. A result of -1 means the backend never heard of it.
  auto voiceVolume = [&](const std::string& clip) {
    float v = -1;
    for (const auto& e : backend->log())
      if (e.clip == clip && (e.kind == RecordingAudioBackend::Kind::Play || e.kind == RecordingAudioBackend::Kind::Volume))
        v = e.volume;
    return v;
  };
  GameObject* music = world.createObject("music");
  auto* song = music->addComponent<AudioSource>();
  song->clip = "fire";
  song->loop = true;
  song->volume = 0.8f;
  song->channel = 1;
  GameObject* effects = world.createObject("effects");
  auto* shot = effects->addComponent<AudioSource>();
  shot->clip = "coin";
  shot->loop = true;
  // Set before the play, so the very first volume sent is already 0.8 * 0.5 = 0.4 and the song
  // does not start too loud.
  audio.setChannelVolume(1, 0.5f);
  song->play();
  shot->play();
  EXPECT_FLOAT_EQ(voiceVolume("fire"), 0.4f) << "started within its channel";
  EXPECT_FLOAT_EQ(voiceVolume("coin"), 1.0f);
  audio.setChannelVolume(1, 0.25f);
  // A voice already playing picks up its channel's new volume at the next step: 0.8 * 0.25 = 0.2.
  world.step();
  EXPECT_FLOAT_EQ(voiceVolume("fire"), 0.2f) << "a playing voice follows its channel";
  EXPECT_FLOAT_EQ(voiceVolume("coin"), 1.0f);
  // Channel volumes are held to at most 1, so 7 reads back as 1.
  audio.setChannelVolume(1, 7);
  EXPECT_FLOAT_EQ(audio.channelVolume(1), 1.0f);
  EXPECT_FLOAT_EQ(audio.channelVolume(AudioSystem::kChannels), 1.0f) << "no such channel: full volume";
}

TEST(AudioDeviceTest, NoDeviceMeansSilenceAndOneLineNotAFailure) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may overwrite what getenv pointed to. The pointer itself is still
  // needed later to tell an unset variable from an empty one.
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture logs;
  World world;
  // Failing to open is an ordinary result: the system goes on with a backend that plays nothing,
  // and the world still steps.
  EXPECT_FALSE(AudioSystem::of(world).openDevice());
  EXPECT_TRUE(logs.containsPart("audio: no sound device"));
  EXPECT_EQ(AudioSystem::of(world).backend().name(), "none");
  EXPECT_EQ(AudioSystem::of(world).playOneShot("click"), 0u);
  world.step();
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDeviceTest, TheDummyDriverOpensAndPlays) {
  // Never the machine's real card: SDL's silent dummy driver stands in for one.
  const char* old = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A destructor puts the variable back even when the test leaves early through the skip below. As
  // it is declared before the world, it runs after the world and its audio are gone.
  struct Restore {
    bool had;
    std::string value;
    ~Restore() {
      if (had)
        setenv("SDL_AUDIODRIVER", value.c_str(), 1);
      else
        unsetenv("SDL_AUDIODRIVER");
    }
  } restore{old != nullptr, saved};
  World world;
  auto& audio = AudioSystem::of(world);
  if (!audio.openDevice()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  EXPECT_EQ(audio.backend().name(), "sdl2-audio");
  audio.addRecipe("hum", beep(0.5f));
  // Looped, so the voice cannot run out by itself between these lines; only the stop can explain
  // that it is no longer playing.
  const VoiceId v = audio.play("hum", 0.5f, true);
  EXPECT_TRUE(audio.isPlaying(v));
  audio.stop(v);
  EXPECT_FALSE(audio.isPlaying(v));
}

}  // namespace
}  // namespace lh
