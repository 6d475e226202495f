#include "game/startup/Loading.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiTweens.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/economy/OnlineReward.h"
#include "game/units/AudioManager.h"

namespace lh {

LH_DEFINE_COMPONENT(Loading)

void Loading::start() { startRoutine(CoroLoading()); }

void Loading::ShowLoadingInfo(float percent) {
  // Each new mark once in the log: a start-up that hangs shows where.
  if (percent != progress) log::info("Loading {:.0f}%", percent * 100);
  progress = percent;
  if (Image* bar = progressImg.get()) uiTweens::fillAmount(*bar, percent, kBarSeconds).realTime();
}

void Loading::setLabel(const char* text) {
  label = text;
  if (Text* t = loadingText.get()) t->setText(label);
}

Routine Loading::LoadingText() {
  for (;;) {
    for (const char* text : {"LOADING.", "LOADING..", "LOADING..."}) {
      setLabel(text);
      co_await RealSeconds(kDotSeconds);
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
  // The online-time reward (asked of the world: a start-up scene without it is not an error).
  if (OnlineReward* online = world().findObjectOfType<OnlineReward>()) {
    online->Initialize();
    ShowLoadingInfo(0.4f);
    co_await Until([] {
      World* w = World::current();
      OnlineReward* o = w ? w->findObjectOfType<OnlineReward>() : nullptr;
      return o && o->IsInitialized;
    });
  }
  ShowLoadingInfo(0.4f);
  {
    // The settling wait lasts as long as ever, but its frames prepare the game scene a slice
    // each, so that its load below finds the work done (see World::setScenePreparer).
    const double waitEnds = time().unscaledTime + kSettleSeconds;
    while (time().unscaledTime < waitEnds && !world().prepareScene(kGameScene)) co_await NextFrame();
    if (const double left = waitEnds - time().unscaledTime; left > 0) co_await RealSeconds(static_cast<float>(left));
  }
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
  setLabel(kCompleteText);
  ShowLoadingInfo(1);
  co_await NextFrame();
  done = true;
  load->allowSceneActivation = true;
}

}  // namespace lh
