/*
 * Follows a rewarded advertisement from the request to the one event that ends it, completion or
 * failure, and checks the loads and records that go with it. A test calls start() and then
 * startAds(), since requests are refused until the network is started; finishCard(true) stands for
 * watching to the end, finishCard(false) for closing early. Failed loads are retried on the scaled
 * game clock, so the tests step the world to make time pass. The last test puts in a network of
 * its own and sends the notifications by hand, to fix their order.
 */
#include "tests/game/services/ServicesFixture.h"

#include "engine/core/Log.h"

namespace lh::test {
namespace {

class AdsManagerTest : public ServicesFixture {
 protected:
  // A request whose outcome the test reads.
  struct Outcome {
    int completed = 0;
    int failed = 0;
  };
  // The callbacks hold a reference to the Outcome, so it has to outlive the advertisement. The
  // return value tells whether the request was accepted; how it ended is read from the two counts.
  bool request(Outcome& o) {
    return ads->ShowReward(RewardedEvent([&o] { ++o.completed; }), RewardedEvent([&o] { ++o.failed; }));
  }
};

TEST_F(AdsManagerTest, NothingShowsBeforeTheNetworkIsStarted) {
  start();
  Outcome o;
  // A refusal is told by the return value alone; the failure event does not run either.
  EXPECT_FALSE(request(o));
  world.stepFrames(5);
  EXPECT_EQ(cardsShown, 0);
  EXPECT_EQ(o.completed + o.failed, 0);
}

TEST_F(AdsManagerTest, FailedLoadsBackOffDoublingToSixtyFourSecondsAndResetAfterALoad) {
  ServiceSettings s = quickSettings();
  s.adFill = AdFill::FailLoad;
  start(s);
  startAds();
  // Game time of each failed load, and the delay chosen after it.
  std::vector<double> failedAt;
  std::vector<float> delays;
  int seen = 0;
  const float dt = 1.0f / 50;
  // Eight failures fit in this time: the first comes almost at once, the others about 2, 6, 14,
  // 30, 62, 126 and 190 s later. The last 1 leaves a margin for the loads themselves and for frame
  // rounding.
  while (world.clock().time < 2 + 4 + 8 + 16 + 32 + 64 + 64 + 1) {
    world.step(dt);
    if (ads->retryAttemptReward != seen) {
      seen = ads->retryAttemptReward;
      failedAt.push_back(world.clock().time);
      delays.push_back(ads->pendingRetryDelay());
    }
  }
  ASSERT_GE(delays.size(), 8u);
  EXPECT_EQ(std::vector<float>(delays.begin(), delays.begin() + 8),
            (std::vector<float>{2, 4, 8, 16, 32, 64, 64, 64}));
  for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(failedAt[i] - failedAt[i - 1], delays[i - 1], 3 * dt) << i;

  // The scaled clock counts: paused, the retry waits.
  world.clock().timeScale = 0;
  const int loads = services->localAds().loadsStarted();
  // 4200 frames, which is 70 s at sixty frames a second and so more than the longest delay of 64
  // s.
  for (int i = 0; i < 60 * 70; ++i) world.step();
  EXPECT_EQ(services->localAds().loadsStarted(), loads);
  world.clock().timeScale = 1;

  // A load that fills resets the count; the next failure waits 2 s again.
  services->localAds().setFill(AdFill::Fill);
  // Outlasts the longest delay, so the waiting retry runs and fills.
  world.stepSeconds(65);
  EXPECT_EQ(ads->retryAttemptReward, 0);
  ASSERT_TRUE(services->ads().isRewardedReady(ads->adUnitIdReward));
  // The advertisement already loaded can still be shown. The load that follows its close is the
  // one that fails, which gives attempt 1 and a delay of 2 s.
  services->localAds().setFill(AdFill::FailLoad);
  Outcome o;
  ASSERT_TRUE(request(o));
  finishCard(true);
  EXPECT_EQ(ads->retryAttemptReward, 1);
  EXPECT_EQ(ads->pendingRetryDelay(), 2);
}

TEST_F(AdsManagerTest, WatchedToTheEndRunsTheCompletionOnceAndLoadsTheNext) {
  start();
  startAds();
  Outcome o;
  ASSERT_TRUE(request(o));
  world.stepFrames(2);
  EXPECT_EQ(o.completed + o.failed, 0) << "nothing is told before the advertisement closes";
  finishCard(true);
  world.stepFrames(5);
  EXPECT_EQ(o.completed, 1);
  EXPECT_EQ(o.failed, 0);
  EXPECT_TRUE(services->ads().isRewardedReady(ads->adUnitIdReward));
}

TEST_F(AdsManagerTest, ClosedEarlyRunsTheFailureOnceAndNeverTheCompletion) {
  start();
  startAds();
  Outcome o;
  ASSERT_TRUE(request(o));
  finishCard(false);
  world.stepFrames(5);
  EXPECT_EQ(o.completed, 0);
  EXPECT_EQ(o.failed, 1);
  // The next request is a new one: the old events are gone.
  Outcome next;
  ASSERT_TRUE(request(next));
  finishCard(true);
  EXPECT_EQ(o.completed + o.failed, 1);
  EXPECT_EQ(next.completed, 1);
}

TEST_F(AdsManagerTest, ASecondRequestWhileOneIsShowingIsRefusedAndTheFirstKeepsItsReward) {
  start();
  startAds();
  Outcome first, second;
  ASSERT_TRUE(request(first));
  // Neither of the second request's events may run, and they must not displace the first one's,
  // which still gets its completion.
  EXPECT_FALSE(request(second));
  finishCard(true);
  world.stepFrames(5);
  EXPECT_EQ(first.completed, 1);
  EXPECT_EQ(second.completed + second.failed, 0);
}

TEST_F(AdsManagerTest, ARequestWithNoAdvertisementReadyLeavesNothingToRunLater) {
  ServiceSettings s = quickSettings();
  // Loading takes 5 s, so the first request finds nothing ready and the later wait of 6 s brings
  // an advertisement in. The single card at the end shows that the load did not start the refused
  // request by itself.
  s.adLoadDelay = 5;
  start(s);
  startAds();
  Outcome early;
  LogCapture log;
  EXPECT_FALSE(request(early));
  EXPECT_TRUE(log.contains("Ad not ready"));
  world.stepSeconds(6);
  Outcome later;
  ASSERT_TRUE(request(later));
  finishCard(false);
  EXPECT_EQ(cardsShown, 1);
  EXPECT_EQ(early.completed + early.failed, 0);
  EXPECT_EQ(later.failed, 1);
}

TEST_F(AdsManagerTest, AnAdvertisementThatFailsToDisplayEndsTheRequestAsAFailure) {
  ServiceSettings s = quickSettings();
  s.adFill = AdFill::FailShow;
  start(s);
  startAds();
  Outcome o;
  ASSERT_TRUE(request(o));
  world.stepFrames(5);
  EXPECT_EQ(cardsShown, 0);
  EXPECT_EQ(o.failed, 1);
  EXPECT_EQ(o.completed, 0);
  EXPECT_FALSE(ads->showing());
  EXPECT_TRUE(services->ads().isRewardedReady(ads->adUnitIdReward)) << "a new advertisement is loaded";
}

TEST_F(AdsManagerTest, OneImpressionGivesOneAnalyticsEventAndOneAttributionRecord) {
  start();
  startAds();
  Outcome o;
  ASSERT_TRUE(request(o));
  finishCard(true);
  world.stepFrames(5);

  std::vector<nlohmann::json> impressions;
  for (auto& r : records(LocalAnalytics::kFileName))
    if (r["event"] == "ad_impression") impressions.push_back(r);
  ASSERT_EQ(impressions.size(), 1u);
  const nlohmann::json& p = impressions[0]["params"];
  // nlohmann::json sorts keys on reading; the order sent is checked on the raw line below.
  EXPECT_EQ(p["ad_platform"], "LocalMediation");
  EXPECT_EQ(p["ad_source"], "LocalHouseAds");
  EXPECT_EQ(p["ad_unit_name"], ads->adUnitIdReward);
  EXPECT_EQ(p["ad_format"], "REWARDED");
  EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.012);
  EXPECT_EQ(p["currency"], "USD");
  std::ifstream raw(dir.file(LocalAnalytics::kFileName));
  std::string text((std::istreambuf_iterator<char>(raw)), {});
  // Finds where the quoted key first occurs in the raw text, so comparing positions checks the
  // order in which the keys were written.
  const auto at = [&](const char* key) { return text.find(std::string("\"") + key + "\""); };
  EXPECT_TRUE(at("ad_platform") < at("ad_source") && at("ad_source") < at("ad_unit_name") &&
              at("ad_unit_name") < at("ad_format") && at("ad_format") < at("value") && at("value") < at("currency"));

  auto attribution = records(LocalAttribution::kFileName);
  ASSERT_EQ(attribution.size(), 1u);
  const nlohmann::json& a = attribution[0];
  EXPECT_EQ(a["ad_platform"], "localmediation");
  EXPECT_EQ(a["mediation_platform"], "LocalHouseAds");
  EXPECT_EQ(a["ad_appid"], services->settings().attributionAppKey);
  EXPECT_EQ(a["ad_id"], ads->adUnitIdReward);
  EXPECT_EQ(a["ad_type"], 1);
  // Revenue per thousand impressions: 0.012 x 1000 = 12.
  EXPECT_DOUBLE_EQ(a["ad_ecpm"].get<double>(), 12.0);
  EXPECT_EQ(a["currency_type"], "USD");
  EXPECT_EQ(a["is_rendered"], true);
}

// An ad network whose notifications the test sends itself, in any order.
class ScriptedAds : public AdMediation {
 public:
  RewardedAdListener listener;
  // Kept and not run, so the test decides when the network reports itself started.
  std::function<void()> initialised;
  bool ready = true;
  int shows = 0, loads = 0;
  void setSdkKey(const std::string&) override {}
  void initialize(std::function<void()> cb) override { initialised = std::move(cb); }
  bool isInitialized() const override { return true; }
  void setRewardedListener(RewardedAdListener l) override { listener = std::move(l); }
  void setRevenueListener(std::function<void(const std::string&, const AdImpression&)>) override {}
  void loadRewarded(const std::string&) override { ++loads; }
  bool isRewardedReady(const std::string&) const override { return ready; }
  void showRewarded(const std::string&) override { ++shows; }
  void showConsentFlow() override {}
};

TEST_F(AdsManagerTest, TheRewardMustArriveBeforeTheAdvertisementIsHidden) {
  start();
  auto scripted = std::make_unique<ScriptedAds>();
  // Taken before the pointer is moved into the services, so the test can go on sending
  // notifications. The exchange comes before InitAdsSdk so that the listeners land on this
  // network.
  ScriptedAds& net = *scripted;
  services->replaceAds(std::move(scripted));
  ads->InitAdsSdk();
  net.initialised();
  const std::string unit = ads->adUnitIdReward;

  // Whichever notification comes first settles the request: after "hidden" it has already failed,
  // so a late reward changes nothing. In the last case no listener is called; the flag is set by
  // hand and the next frame has to act on it.
  struct Case {
    const char* name;
    std::vector<const char*> script;
    int completed, failed;
  } cases[] = {
      {"reward, then hidden", {"reward", "hidden"}, 1, 0},
      {"hidden, then a late reward", {"hidden", "reward"}, 0, 1},
      {"hidden without a reward", {"hidden"}, 0, 1},
      {"closed flag handed over by the frame", {"closed", "frame"}, 0, 1},
  };
  for (const Case& c : cases) {
    Outcome o;
    // Also shows that the case before ended its request, since one still showing would be refused.
    ASSERT_TRUE(request(o)) << c.name;
    for (const char* step : c.script) {
      const std::string s = step;
      if (s == "reward") net.listener.rewardReceived(unit);
      else if (s == "hidden") net.listener.hidden(unit);
      else if (s == "closed") ads->rewardClosedFlag = true;
      else world.step();
    }
    world.stepFrames(2);
    EXPECT_EQ(o.completed, c.completed) << c.name;
    EXPECT_EQ(o.failed, c.failed) << c.name;
  }
  EXPECT_GE(net.loads, 4) << "every close starts the next load";
}

}  // namespace
}  // namespace lh::test
