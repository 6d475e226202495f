#include "tests/game/services/ServicesFixture.h"

#include "engine/core/Log.h"

#include <filesystem>

namespace lh::test {
namespace {

class OstrelBridgeTest : public ServicesFixture {
 protected:
  // Settings are read while starting, so a test changes its copy before this call. Tests that must
  // set something up before the first frame call start() and step by themselves.
  void startFacade(const ServiceSettings& s = quickSettings()) {
    start(s, true);
    world.stepFrames(6);  // consent step, then the advertisements start and load
  }
};

TEST_F(OstrelBridgeTest, ShowRewardedIsTrueEitherWayAndOnlyTheEventsTellTheOutcome) {
  ServiceSettings s = quickSettings();
  s.adFill = AdFill::FailLoad;
  startFacade(s);
  int completed = 0;
  // True is returned although nothing could be loaded: the notice is the only sign of the failure,
  // and the callback stays silent. A caller must not grant a reward on the return value.
  EXPECT_TRUE(bridge->ShowRewarded(RewardedEvent([&] { ++completed; })));
  EXPECT_EQ(notices, (std::vector<std::string>{"No ads available"}));
  EXPECT_EQ(eventCount("Show_Reward_ADS"), 0);
  world.stepSeconds(5);
  EXPECT_EQ(completed, 0);

  services->localAds().setFill(AdFill::Fill);
  // The fill changes only what later loads return; these seconds leave time for the manager to try
  // again and have an advertisement ready.
  world.stepSeconds(70);
  EXPECT_TRUE(bridge->ShowRewarded(RewardedEvent([&] { ++completed; })));
  EXPECT_EQ(eventCount("Show_Reward_ADS"), 1);
  EXPECT_EQ(notices.size(), 1u);
  // The card is held open by the fixture, so the reward is still due here; it comes with
  // finishCard(true), exactly once.
  EXPECT_EQ(completed, 0);
  finishCard(true);
  EXPECT_EQ(completed, 1);
}

TEST_F(OstrelBridgeTest, LogEventSendsTheNameAloneAndLogsIt) {
  startFacade();
  LogCapture log;
  bridge->LogEvent("Play_Level: Level_1 map: Map_1");
  EXPECT_TRUE(log.contains("log game event Play_Level: Level_1 map: Map_1"));
  auto all = records(LocalAnalytics::kFileName);
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back()["event"], "Play_Level: Level_1 map: Map_1");
  // The whole text, level and map included, travels as the event's name, with no parameters beside
  // it.
  EXPECT_FALSE(all.back().contains("params"));
  EXPECT_EQ(all.front()["event"], LocalAnalytics::kAppOpen);
}

TEST_F(OstrelBridgeTest, TheRatingRewardFollowsTheRemoteValueAndEveryFailedFetchKeepsItOff) {
  // The failing rows carry the value "1" on purpose: with "0" the flag would be off anyway and the
  // row would prove nothing about the fetch. A null `logged` means that no message is checked for
  // that row.
  struct Case {
    const char* name;
    std::map<std::string, std::string> values;
    RemoteFetchResult fetch;
    bool analytics;
    bool coinRate;
    const char* logged;
  } cases[] = {
      {"value 1", {{"rate_and_receive", "1"}}, RemoteFetchResult::Success, true, true, "Fetch completed successfully!"},
      {"value 0", {{"rate_and_receive", "0"}}, RemoteFetchResult::Success, true, false, nullptr},
      {"missing", {}, RemoteFetchResult::Success, true, false, nullptr},
      {"not a number", {{"rate_and_receive", "yes"}}, RemoteFetchResult::Success, true, false, nullptr},
      {"fetch error", {{"rate_and_receive", "1"}}, RemoteFetchResult::Error, true, false, "Fetch failed for unknown reason"},
      {"canceled", {{"rate_and_receive", "1"}}, RemoteFetchResult::Canceled, true, false, "Fetch canceled."},
      {"pending", {{"rate_and_receive", "1"}}, RemoteFetchResult::Pending, true, false, "Latest Fetch call still pending."},
      {"no dependencies", {{"rate_and_receive", "1"}}, RemoteFetchResult::Success, false, false, nullptr},
  };
  for (const Case& c : cases) {
    // A world and a folder for each row keep the flag, the remote values and the recorded events
    // of one row out of the next.
    World caseWorld;
    caseWorld.makeCurrent();
    TempFolder folder;
    ServiceSettings s = quickSettings();
    s.remoteConfig = c.values;
    s.remoteFetch = c.fetch;
    s.analyticsAvailable = c.analytics;
    auto svc = std::make_shared<OutsideServices>(s, folder.path().string());
    OutsideServices::install(caseWorld, svc);
    GameObject* o = caseWorld.createObject("OstrelBridge");
    auto* b = o->addComponent<OstrelBridge>();
    auto* a = o->addComponent<AnalyticsManager>();
    b->attach(svc);
    a->attach(svc);
    // The links between the components are made before the first frame is stepped, because the
    // fetch under test happens during those frames.
    b->analytics = a;
    LogCapture log;
    caseWorld.stepFrames(6);
    EXPECT_EQ(b->GetCoinRate, c.coinRate) << c.name;
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
    if (!c.analytics) {
      EXPECT_FALSE(log.containsPart("Fetching data")) << c.name;
      // peek() gives EOF both for a file that was never created and for an empty one, so either
      // counts as no event.
      EXPECT_TRUE(std::ifstream(folder.file(LocalAnalytics::kFileName)).peek() == EOF) << "no application-open event";
    }
  }
  // The last row's world is gone by now, so the fixture's own becomes the current one again.
  world.makeCurrent();
}

TEST_F(OstrelBridgeTest, AThrottledFetchSaysUntilWhen) {
  ServiceSettings s = quickSettings();
  s.remoteFetch = RemoteFetchResult::Throttled;
  // Captured from before the start, as the throttling message is written while the frames of
  // startFacade() run.
  LogCapture log;
  startFacade(s);
  EXPECT_TRUE(log.containsPart("Fetch throttled until 20"));
  EXPECT_FALSE(bridge->GetCoinRate);
}

TEST_F(OstrelBridgeTest, GetConfigReadsTheRemoteValueAsText) {
  ServiceSettings s = quickSettings();
  s.remoteConfig = {{"rate_and_receive", "1"}, {"greeting", "hello"}};
  startFacade(s);
  EXPECT_EQ(bridge->GetConfig("greeting"), "hello");
  EXPECT_EQ(bridge->GetConfig("rate_and_receive"), "1");
  // A missing key gives an empty text, which a caller cannot tell from a value that is set but
  // empty.
  EXPECT_EQ(bridge->GetConfig("absent"), "");
}

TEST_F(OstrelBridgeTest, TheConsentQuestionIsAskedOnceAndTheAdvertisementsStartAfterIt) {
  ServiceSettings s = quickSettings();
  s.consentRegion = true;
  std::function<void(bool)> answer;
  int asked = 0;
  // Not startFacade(): the presenter has to be in place before the first frame, or the question
  // would find no dialog, as in the failed consent test below.
  start(s, true);
  services->localConsent().setPresenter([&](std::function<void(bool)> a) {
    ++asked;
    // The answer is kept instead of given, which holds the question open while the checks below
    // look at the waiting state.
    answer = std::move(a);
  });
  LogCapture log;
  world.stepFrames(6);
  // A first start cannot know the privacy rules yet when it reads them.
  EXPECT_TRUE(log.contains("Not GDPR require"));
  EXPECT_FALSE(bridge->isHaveGDPR);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(ads->started()) << "no advertisement before the answer";
  // Declining is an answer as well: the advertisements start after it, just as they would after an
  // acceptance.
  answer(false);
  world.stepFrames(4);
  EXPECT_TRUE(ads->started());
  EXPECT_TRUE(bridge->gdpr->ShowGDPRPopupDone);

  // The next start remembers the answer and the privacy rules.
  world.destroyImmediate(&bridge->gameObject());
  World next;
  next.makeCurrent();
  // The same data folder is what carries the answer over; the world, the services and the
  // components are all new.
  auto again = std::make_shared<OutsideServices>(s, dir.path().string());
  OutsideServices::install(next, again);
  int askedAgain = 0;
  again->localConsent().setPresenter([&](std::function<void(bool)>) { ++askedAgain; });
  GameObject* o = next.createObject("OstrelBridge");
  auto* b = o->addComponent<OstrelBridge>();
  auto* g = o->addComponent<GDPRScript>();
  b->attach(again);
  g->attach(again);
  b->gdpr = g;
  next.stepFrames(6);
  EXPECT_TRUE(b->isHaveGDPR);
  EXPECT_EQ(askedAgain, 0);
  EXPECT_TRUE(g->ShowGDPRPopupDone);
  EXPECT_TRUE(again->localConsent().answered());
  EXPECT_FALSE(again->localConsent().accepted());

  // The privacy button asks again and keeps the new answer.
  std::function<void(bool)> review;
  again->localConsent().setPresenter([&](std::function<void(bool)> a) { review = std::move(a); });
  b->OnCornfirmAds();
  // Calling an empty std::function throws, so the test stops here if the button did not ask.
  ASSERT_TRUE(review);
  review(true);
  next.stepFrames(2);
  EXPECT_TRUE(again->localConsent().accepted());
  world.makeCurrent();
}

TEST_F(OstrelBridgeTest, AFailedConsentStepStillStartsTheAdvertisements) {
  ServiceSettings s = quickSettings();
  s.consentRegion = true;  // and no dialog to ask with
  LogCapture log;
  start(s, true);
  world.stepFrames(6);
  EXPECT_TRUE(log.containsPart("Consent form failed"));
  EXPECT_TRUE(ads->started());
}

TEST_F(OstrelBridgeTest, HasInternetIsFalseOnlyWhenTheNetworkIsReportedUnreachable) {
  for (auto [setting, expected] : {std::pair{NetworkSetting::Reachable, true}, {NetworkSetting::Unreachable, false}}) {
    ServiceSettings s = quickSettings();
    s.network = setting;
    auto* b = world.createObject("Facade")->addComponent<OstrelBridge>();
    // No frame is stepped: the answer comes straight from the attached services' setting.
    b->attach(std::make_shared<OutsideServices>(s, ""));
    EXPECT_EQ(b->HasInternet(), expected);
  }
}

TEST_F(OstrelBridgeTest, NoSecretIsLoggedInFull) {
  LogCapture log;
  ServiceSettings s = quickSettings();
  startFacade(s);
  // One character short of the 86 a default key has, so loading meets a malformed key that is
  // still almost the whole secret. The temporary stream closes at the end of the statement, before
  // load() reads the file.
  std::ofstream(dir.file(ServiceSettings::kFileName)) << "{\"sdk_key\": \"" << s.sdkKey.substr(0, 85) << "\"}";
  ServiceSettings::load(dir.path().string());
  // Also guards the loop below, which would pass on an empty log.
  ASSERT_TRUE(log.containsPart(ServiceSettings::mask(s.sdkKey))) << "the start line names the key masked";
  for (const LogLine& line : log.lines())
    for (const std::string& secret : {s.sdkKey, s.sdkKey.substr(0, 85), s.adUnitIdReward, s.attributionAppKey})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

TEST_F(OstrelBridgeTest, RateGameOpensTheStorePageOfThisApplication) {
  const std::string out = dir.file("opened.txt");
  // Written without a line end, so the file's whole content can be compared with the link.
  const std::string script = dir.write("opener.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + out + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  ServiceSettings s = quickSettings();
  s.linkOpener = script;
  s.storePage = "https://store.example/app?id=";
  s.applicationId = "com.lanehold.game";
  startFacade(s);
  EXPECT_EQ(bridge->url, "https://store.example/app?id=com.lanehold.game");
  bridge->RateGame();
  services->linkOpener().waitAll();
  std::ifstream in(out);
  std::string opened((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(opened, bridge->url);
}

}  // namespace
}  // namespace lh::test
