#include "game/startup/Loading.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/combat/AudioManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"

namespace lh {

LH_DEFINE_COMPONENT(Loading)

void Loading::start() { startRoutine(CoroLoading()); }

Routine Loading::LoadingText() {
  for (;;) {
    for (const char* text : {"LOADING.", "LOADING..", "LOADING..."}) {
      loadingText = text;
      co_await RealSeconds(0.2f);
    }
  }
}

Routine Loading::CoroLoading() {
  loadingTextCoro = startRoutine(LoadingText());
  if (PlayerProfile* profile = PlayerProfile::Instance()) {
    profile->Initialize();
    ShowLoadingInfo(0.1f);
    co_await Until([] {
      PlayerProfile* p = PlayerProfile::Instance();
      return p && p->IsInitialized();
    });
  }
  if (GameDataManager* data = GameDataManager::Instance()) {
    if (!data->LoadData()) {
      // The faults are already logged one by one; the game cannot start without its data.
      log::error("The game's configuration could not be loaded: start-up stops here");
      co_return;
    }
    ShowLoadingInfo(0.2f);
  }
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->Initialize();
    ShowLoadingInfo(0.3f);
    co_await Until([] {
      AudioManager* a = AudioManager::Instance();
      return a && a->IsInitialized;
    });
  }
  // TODO(online reward): initialise the online reward timer here once it exists (0.4).
  ShowLoadingInfo(0.4f);
  co_await RealSeconds(kSettleSeconds);
  stopRoutine(loadingTextCoro);
  ShowLoadingInfo(0.9f);
  std::shared_ptr<SceneLoad> load = world().loadSceneAsync(kGameScene);
  load->allowSceneActivation = false;
  while (!load->isDone && !load->failed && load->progress < 0.9f) {
    ShowLoadingInfo(0.9f + 0.1f * load->progress);
    co_await NextFrame();
  }
  if (load->failed) {
    log::error("The game scene \"{}\" could not be loaded", kGameScene);
    co_return;
  }
  loadingText = "COMPLETE!";
  ShowLoadingInfo(1);
  co_await NextFrame();
  done = true;
  load->allowSceneActivation = true;
}

}  // namespace lh
