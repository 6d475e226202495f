// Battles recorded as they are played, on the real content, and played again from their files:
// by the bot, and by a scripted player who taps, drags, changes the speed, pauses, drops a
// booster and refills the energy through the gameplay screen.

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/GameController.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/PopUpSetting.h"
#include "game/interface/UIController.h"
#include "game/interface/UnitButton.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayRecorder.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/startup/ReplayPlayback.h"
#include "tests/game/startup/GameContentTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace lh::test {
namespace {

namespace fs = std::filesystem;

// The error code keeps a missing folder from throwing: it gives an empty list. A directory
// iterator promises no order, so the sort supplies one. Tests that index the result rely on file
// names sorting in the order the battles were played.
std::vector<std::string> replaysIn(const fs::path& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ReplayRecorder::kExtension) files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Opened in binary so the text matches the file byte for byte. A file that cannot be opened gives
// an empty string, which callers have to check for themselves.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Records battles through Autoplay and plays their files back through ReplayPlayback. Both helpers
// end in the same JSON report, so a test can compare the original and the replay as plain strings.
class ReplayTest : public GameContentTest {
 protected:
  // One battle played by the bot, or by `script` (after each frame) when the bot is told to
  // keep its hands off, recorded into `folder`; its report, and the file it was recorded in.
  std::string playRecorded(const TempFolder& folder, uint64_t seed, std::string* file,
                           std::function<void(Autoplay&, int frame)> script = {}, bool botPlays = true,
                           std::function<void(PlayerProfile&)> prepare = {}, float lingerSeconds = 0) {
    AutoplayOptions options;
    options.seed = seed;
    // A subfolder, so that files a test writes straight into `folder` stay out of the listing
    // replaysIn gives.
    options.replayDir = folder.file("replays");
    options.placeUnits = botPlays;
    options.maxGameSeconds = 240;
    options.prepareProfile = std::move(prepare);
    Autoplay game(options);
    std::string error;
    EXPECT_TRUE(game.boot(&error)) << error;
    // The menu's time before PLAY is the player's own: the battle must not depend on it.
    if (lingerSeconds > 0) game.world().stepSeconds(lingerSeconds);
    // The hook below is set after boot and the lingering, so a script's frame 0 is the first frame
    // after both, however long the menu's time was.
    int frame = 0;
    game.afterFrame = [&](World& w) {
      // The file of the battle being played (a lost one is retried afterwards, on a new file).
      auto* g = w.findObjectOfType<GameController>();
      // The path is no longer updated once the battle has ended, and it stays as the caller left
      // it when there is no recorder.
      if (file && game.session().recorder() && g && g->GameState() != GameState::EndGame)
        *file = game.session().recorder()->lastFile();
      if (script) script(game, frame++);
    };
    const AutoplayResult r = game.playLevel();
    return Autoplay::reportJson(seed, {r});
  }

  // The recorded battle `file` (read from `path`) played again headless, after the battles
  // before it in its scene: its report and the verdict.
  static std::string replay(const std::string& path, const ReplayFile& file, std::string* verdict) {
    // The path is needed beside the parsed file because the header only lists the earlier battles;
    // their own recordings are looked for in the folder.
    std::string error;
    std::vector<ReplayFile> earlier;
    EXPECT_TRUE(ReplayPlayback::loadEarlier(path, file, &earlier, &error)) << error;
    const AutoplayResult r = ReplayPlayback::play(file, earlier, verdict, &error);
    EXPECT_EQ(error, "");
    // The seed comes from the file's header here, while playRecorded used the one from its
    // options, so equal reports also depend on the header having kept the seed.
    return Autoplay::reportJson(file.header.sessionSeed, {r});
  }
};

TEST_F(ReplayTest, ABotBattleIsRecordedInTheFolderAndPlaysAgainToTheSameReportAndDigest) {
  TempFolder folder;
  std::string path;
  const std::string original = playRecorded(folder, 7, &path);
  // Exactly one file: had the bot lost, the retry would have begun a second one and this would
  // fail.
  ASSERT_EQ(replaysIn(folder.path() / "replays"), std::vector<std::string>{path});

  ReplayFile file;
  std::string error;
  ASSERT_TRUE(ReplayPlayback::load(path, &file, &error)) << error;
  EXPECT_EQ(file.header.progress, 0);
  EXPECT_EQ(file.header.map, "Map1");
  EXPECT_FALSE(file.header.squad.empty());
  // Several placements are required so that the comparison below is about a battle in which
  // something was done.
  EXPECT_GT(std::count_if(file.inputs.begin(), file.inputs.end(),
                          [](const BattleInput& in) { return in.kind == BattleInput::Kind::Place; }),
            3);
  EXPECT_FALSE(file.checks.empty());
  ASSERT_TRUE(file.end.has_value());
  // A level is a few kilobytes.
  EXPECT_LT(fs::file_size(path), 32u * 1024u);

  // Starts out non-empty because an empty verdict means the replay matched. A replay that never
  // set it would then fail the check instead of passing it.
  std::string verdict = "not replayed";
  EXPECT_EQ(replay(path, file, &verdict), original);
  EXPECT_EQ(verdict, "");
}

// The scripted player: the first two unit buttons, a tap and a dragged row on the lane, the
// speed, a pause and its end, the nuke, the energy refill watched to the end.
void scriptedPlayer(Autoplay& game, int frame) {
  World& world = game.world();
  Input& input = Input::of(world);
  Camera* camera = RenderScene::of(world).mainCamera();
  const std::vector<glm::vec3>& spots = game.bot().spots();
  // Turns a placement spot in the world into the pointer position over it, so the script keeps
  // hitting the spots wherever the camera stands.
  auto screen = [&](size_t spot) {
    const glm::vec3 p = camera->worldToScreenPoint(spots[spot]);
    return glm::vec2(p.x, p.y);
  };
  auto unitButton = [&](size_t i) {
    auto* ui = UIController::Instance()->GetMenu<GameplayUI>(MenuName::Gameplay);
    if (ui && i < ui->unitButtons.size())
      if (UnitButton* b = ui->unitButtons[i].get()) Autoplay::tapObject(world, b->gameObject());
  };
  // Spot 7 is the highest one used, hence at least eight. A step whose frame passes while the
  // camera or the spots are not there yet is skipped, not made up for later.
  if (!camera || spots.size() < 8) return;
  // Steps are tied to exact frame numbers, counted in frames and not in battle time. The count has
  // to go on during the pause, since the popup opened at frame 150 is closed at frame 200.
  switch (frame) {
    case 20: unitButton(0); break;
    // Down and up at the same point on neighbouring frames make a tap. The row further down is
    // held from frame 70 to frame 90 and moved in between, which makes it a drag.
    case 30: input.pointerDown(screen(0)); break;
    case 31: input.pointerUp(screen(0)); break;
    case 60: unitButton(1); break;
    case 70: input.pointerDown(screen(6)); break;  // the second row, right of the middle
    case 90: input.pointerUp(screen(7)); break;    // across to its left
    case 120: Autoplay::tap(world, "SpeedButton"); break;
    case 150: Autoplay::tap(world, "PauseButton"); break;
    case 200:
      if (auto* popup = world.findObjectOfType<PopUpSetting>()) popup->OnClickClose();
      break;
    case 230: Autoplay::tap(world, "KitBooster"); break;
    case 260: Autoplay::tap(world, "EnergyButton"); break;
    default:
      // Moves the held pointer evenly between the two spots: at frame 80 the share is (80 - 70) /
      // 20 = 0.5, halfway. Frames 70 and 90 are left to the press and the release.
      if (frame > 70 && frame < 90) input.pointerMove(glm::mix(screen(6), screen(7), (frame - 70) / 20.0f));
      break;
  }
}

TEST_F(ReplayTest, AScriptedPlayersBattleRecordsEveryKindOfInputAndPlaysAgainAlike) {
  TempFolder folder;
  std::string path;
  // The bot places nothing here, so the recorded placements are the script's. The profile gets two
  // nukes beforehand for the booster pressed at frame 230.
  const std::string original = playRecorded(folder, 11, &path, scriptedPlayer, false, [](PlayerProfile& profile) {
    profile.UserData().obtainBoosters[BoosterType::Nuke] = 2;
  });
  ReplayFile file;
  std::string error;
  ASSERT_TRUE(ReplayPlayback::load(path, &file, &error)) << error;

  std::set<BattleInput::Kind> kinds;
  bool dragged = false;
  for (const BattleInput& in : file.inputs) {
    kinds.insert(in.kind);
    // A tapped and a dragged placement share one kind, so the set alone could not tell whether the
    // row was recorded as a drag.
    dragged |= in.kind == BattleInput::Kind::Place && in.drag;
  }
  using K = BattleInput::Kind;
  // On a failure the whole recording is printed, which shows what the script did reach before the
  // missing step.
  for (K kind : {K::Select, K::Place, K::Release, K::Speed, K::Pause, K::Resume, K::Booster, K::Refill})
    EXPECT_TRUE(kinds.count(kind)) << "no input of kind " << static_cast<int>(kind) << " in\n" << readText(path);
  EXPECT_TRUE(dragged) << "the row was not recorded as a drag";
  ASSERT_TRUE(file.end.has_value());

  std::string verdict = "not replayed";
  EXPECT_EQ(replay(path, file, &verdict), original);
  EXPECT_EQ(verdict, "");
}

TEST_F(ReplayTest, ABattleBegunAfterAWhileInTheMenusPlaysAgainAlike) {
  // One wait well under a second and one of several seconds, both with the same seed. The replay
  // helper takes no waiting time, so the battle must come out alike without being told of it.
  for (const float linger : {0.37f, 7.3f}) {
    TempFolder folder;
    std::string path;
    const std::string original = playRecorded(folder, 7, &path, {}, true, {}, linger);
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(ReplayPlayback::load(path, &file, &error)) << error;
    std::string verdict = "not replayed";
    EXPECT_EQ(replay(path, file, &verdict), original) << linger << " s in the menus";
    EXPECT_EQ(verdict, "") << linger << " s in the menus";
  }
}

TEST_F(ReplayTest, ALaterBattleOfAGamePlaysAgainAfterTheBattlesBeforeIt) {
  TempFolder folder;
  AutoplayOptions options;
  options.seed = 3;
  options.progress = 6;  // the last level of the first map, then the second map's first two
  options.replayDir = folder.file("replays");
  Autoplay game(options);
  std::string error;
  ASSERT_TRUE(game.boot(&error)) << error;
  std::vector<std::string> reports;
  // Each battle gets a report of its own, because a replay reports just the battle asked for and
  // not the ones played before it to set the scene.
  for (int i = 0; i < 3; ++i) reports.push_back(Autoplay::reportJson(options.seed, {game.playLevel()}));
  const std::vector<std::string> files = replaysIn(folder.path() / "replays");
  // At least three and not exactly three: a lost battle is retried on a new file, which can leave
  // one more in the folder.
  ASSERT_GE(files.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    ReplayFile file;
    ASSERT_TRUE(ReplayPlayback::load(files[i], &file, &error)) << error;
    // The first battle lists none before it, the second one, the third two. This is what lets
    // loadEarlier rebuild the scene.
    EXPECT_EQ(file.header.earlier.size(), i);
    std::string verdict = "not replayed";
    EXPECT_EQ(replay(files[i], file, &verdict), reports[i]) << "battle " << i;
    EXPECT_EQ(verdict, "") << "battle " << i;
  }
  // Without the battles before it the field is another one, and the replay says where it parts.
  ReplayFile last;
  ASSERT_TRUE(ReplayPlayback::load(files[2], &last, &error)) << error;
  std::string verdict;
  // Handing over an empty list goes past loadEarlier, which would have fetched the two battles.
  // The difference then has to surface in the verdict, not as a loading error.
  ReplayPlayback::play(last, {}, &verdict, &error);
  EXPECT_NE(verdict.find("step"), std::string::npos) << verdict;
  // And with one of them gone from the folder, the replay says which.
  std::filesystem::remove(files[0]);
  std::vector<ReplayFile> earlier;
  EXPECT_FALSE(ReplayPlayback::loadEarlier(files[2], last, &earlier, &error));
  EXPECT_NE(error.find(fs::path(files[0]).filename().string()), std::string::npos) << error;
}

TEST_F(ReplayTest, EveryBattleOfAGameThatShopsBetweenBattlesPlaysAgainAsRecorded) {
  TempFolder folder;
  AutoplayOptions options;
  options.seed = 3;
  options.shop = true;  // the shop's preview shows the kinds bought and levelled between battles
  options.replayDir = folder.file("replays");
  Autoplay game(options);
  std::string error;
  ASSERT_TRUE(game.boot(&error)) << error;
  // Into the second map: the squad changes and levels up on the way.
  std::vector<AutoplayResult> played;
  for (int i = 0; i < 8; ++i) played.push_back(game.playLevel());
  // Guards the premise: with the same squad at both ends, the shop would have changed nothing in
  // the squad that the replays have to cope with.
  ASSERT_NE(played.front().squad, played.back().squad) << "the bot never changed its squad in the shop";
  const std::vector<std::string> files = replaysIn(folder.path() / "replays");
  // The loop below pairs files with results by index, so the counts must agree. A battle lost and
  // retried would add a file and shift the pairs.
  ASSERT_EQ(files.size(), played.size());
  for (size_t i = 0; i < files.size(); ++i) {
    ReplayFile file;
    ASSERT_TRUE(ReplayPlayback::load(files[i], &file, &error)) << error;
    std::vector<ReplayFile> earlier;
    ASSERT_TRUE(ReplayPlayback::loadEarlier(files[i], file, &earlier, &error)) << error;
    std::string verdict = "not replayed";
    // Calls play directly instead of the replay helper, because the counts of the result are
    // compared and the helper returns only its text.
    const AutoplayResult r = ReplayPlayback::play(file, earlier, &verdict, &error);
    EXPECT_EQ(verdict, "") << "battle " << i << " (" << played[i].map << " " << played[i].level << ")";
    EXPECT_EQ(r.enemiesKilled, played[i].enemiesKilled) << "battle " << i;
    EXPECT_EQ(r.unitsPlaced, played[i].unitsPlaced) << "battle " << i;
  }
}

TEST_F(ReplayTest, TheBattleAfterALostOnePlaysAgainWhetherThePlayerRetriedOrWentHome) {
  // On this level and seed the bot's first battle is lost; the lose screen's retry starts the
  // level again at once, while the shopping bot claims the coins, goes home, shops and presses PLAY.
  for (const bool home : {false, true}) {
    const char* route = home ? "home and PLAY" : "retry";
    TempFolder folder;
    AutoplayOptions options;
    // Seed and level are a pair on which the bot loses. If a change to the game's balance makes it
    // win, the assertion below stops the test, and another losing pair has to be found.
    options.seed = 36;
    options.progress = 25;
    options.shop = home;
    options.replayDir = folder.file("replays");
    Autoplay game(options);
    std::string error;
    ASSERT_TRUE(game.boot(&error)) << error;
    ASSERT_FALSE(game.playLevel().won) << route << ": the first battle was to be lost";
    // Whether this second battle is won does not matter; only its recording is used.
    game.playLevel();
    std::vector<std::string> files = replaysIn(folder.path() / "replays");
    ASSERT_GE(files.size(), 2u) << route;
    files.resize(2);  // a retry after a second loss has begun another
    for (size_t i = 0; i < files.size(); ++i) {
      ReplayFile file;
      ASSERT_TRUE(ReplayPlayback::load(files[i], &file, &error)) << error;
      // Only the second battle follows a loss. It must be marked as retried when the player stayed
      // on the lose screen's route, and not when he went home and pressed PLAY.
      if (i == 1) EXPECT_EQ(file.header.retried, !home) << route;
      std::string verdict = "not replayed";
      replay(files[i], file, &verdict);
      EXPECT_EQ(verdict, "") << route << ", battle " << i;
    }
  }
}

TEST_F(ReplayTest, AReplayWhoseInputsWereTamperedWithNamesTheStepWhereItParts) {
  TempFolder folder;
  std::string path;
  playRecorded(folder, 7, &path);
  ReplayFile recorded;
  std::string error;
  ASSERT_TRUE(ReplayPlayback::load(path, &recorded, &error)) << error;
  // The tamperings use the result without comparing it to the end, so the recording must hold a
  // placement. The battle of seed 7 does: the first test demands more than three.
  auto firstPlace = [](ReplayFile& f) {
    return std::find_if(f.inputs.begin(), f.inputs.end(), [](const BattleInput& in) { return in.kind == BattleInput::Kind::Place; });
  };

  const std::pair<const char*, std::function<void(ReplayFile&)>> tamperings[] = {
      {"a unit placed elsewhere", [&](ReplayFile& f) { firstPlace(f)->at.x += 1.5f; }},
      {"a placement left out", [&](ReplayFile& f) { f.inputs.erase(firstPlace(f)); }},
      {"a placement made later", [&](ReplayFile& f) { firstPlace(f)->frame += 30; }},
      {"a unit of another kind", [&](ReplayFile& f) {
         // Swaps in the squad's last kind when the placement used the first one, and the first
         // kind otherwise. The result differs from the recorded kind as long as the two ends of
         // the squad differ.
         auto place = firstPlace(f);
         place->unit = place->unit == recorded.header.squad.front().first ? recorded.header.squad.back().first
                                                                           : recorded.header.squad.front().first;
       }},
      {"the battle played twice as fast", [&](ReplayFile& f) {
         // Goes in front of the recorded inputs, so the change of speed is the first thing in the
         // list and the placements after it keep their recorded frames.
         BattleInput speed{.kind = BattleInput::Kind::Speed};
         speed.speed = 2;
         f.inputs.insert(f.inputs.begin(), speed);
       }},
  };
  for (const auto& [what, tamper] : tamperings) {
    // A fresh copy for each case, so the tamperings do not add up and a verdict belongs to one
    // change.
    ReplayFile file = recorded;
    tamper(file);
    // Written out and read back, so the change passes through the file format as well. The copy
    // lies outside `replays`, which does not matter for a first battle, as it has no earlier ones
    // to look up.
    const std::string tampered = folder.write(std::string("tampered-") + what + ".replay", file.text());
    ReplayFile reread;
    // Loading must succeed: the tampered files are well formed, and the change is to be noticed by
    // playing them.
    ASSERT_TRUE(ReplayPlayback::load(tampered, &reread, &error)) << what << ": " << error;
    std::string verdict;
    replay(tampered, reread, &verdict);
    EXPECT_NE(verdict, "") << what << " went unnoticed";
    EXPECT_NE(verdict.find("step"), std::string::npos) << what << ": " << verdict;
  }
}

TEST_F(ReplayTest, AReplayOfAnotherVersionOrOtherContentSaysSoInOneLineAndExitsWith1) {
  TempFolder folder;
  std::string path;
  playRecorded(folder, 7, &path);
  ReplayFile recorded;
  std::string error;
  ASSERT_TRUE(ReplayPlayback::load(path, &recorded, &error)) << error;
  // The first string serves twice: as part of the file's name and as the words the error has to
  // contain. The changes touch the header alone, so the refusal cannot come from the inputs.
  const std::pair<const char*, std::function<void(ReplayHeader&)>> others[] = {
      {"version", [](ReplayHeader& h) { h.version = "0.0.9"; }},
      {"other content", [](ReplayHeader& h) { h.content = "0123456789abcdef"; }},
  };
  for (const auto& [what, change] : others) {
    ReplayFile file = recorded;
    change(file.header);
    const std::string other = folder.write(std::string("other-") + what + ".replay", file.text());
    EXPECT_FALSE(ReplayPlayback::load(other, &file, &error));
    EXPECT_NE(error.find(what), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Takes what the headless run prints, keeping it out of the test's own output.
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(ReplayPlayback::runHeadless(other, "", out), ReplayPlayback::kExitUnusable) << what;
    std::fclose(out);
  }
}

TEST_F(ReplayTest, TheFileIsWrittenAsTheBattleGoesSoAGameThatDiesMidBattleLeavesWhatWasPlayed) {
  TempFolder folder;
  std::string midway;
  std::string path;
  playRecorded(folder, 7, &path, [&](Autoplay& game, int frame) {
    // Read while the battle is still going on, so it holds what has reached the disk by then and
    // nothing that is written at the end. The check that `end` is missing confirms frame 400 came
    // early enough.
    if (frame == 400 && game.session().recorder()) midway = readText(game.session().recorder()->lastFile());
  });
  ASSERT_FALSE(midway.empty());
  // Cut in the middle of its last line, as a crash leaves it.
  midway.resize(midway.size() - 7);
  ReplayFile file;
  std::string error;
  // An incomplete last line must not make the file unreadable: parsing succeeds and gives what
  // stands before it.
  ASSERT_TRUE(ReplayFile::parse(midway, &file, &error)) << error;
  EXPECT_FALSE(file.end.has_value());
  EXPECT_FALSE(file.inputs.empty());
  EXPECT_GE(file.checks.size(), 1u);
  // What it kept is the start of the finished recording.
  ReplayFile whole;
  ASSERT_TRUE(ReplayFile::read(path, &whole, &error)) << error;
  // Checked first because std::equal with three iterators reads as many inputs from the whole
  // recording as the cut one has, and would run past its end if that were shorter.
  ASSERT_LE(file.inputs.size(), whole.inputs.size());
  EXPECT_TRUE(std::equal(file.inputs.begin(), file.inputs.end(), whole.inputs.begin()));
}

TEST_F(ReplayTest, ABrokenReplayFileIsRefusedWithItsLineAndField) {
  TempFolder folder;
  std::string path;
  playRecorded(folder, 7, &path);
  std::vector<std::string> lines;
  {
    std::istringstream in(readText(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  ASSERT_GT(lines.size(), 3u);
  auto replaced = [&](size_t at, const std::string& from, const std::string& to) {
    std::vector<std::string> copy = lines;
    const size_t p = copy[at].find(from);
    EXPECT_NE(p, std::string::npos) << from << " not in " << copy[at];
    if (p != std::string::npos) copy[at].replace(p, from.size(), to);
    std::string text;
    for (const std::string& l : copy) text += l + "\n";
    return text;
  };
  struct Case {
    std::string text;
    std::string mentions;
  };
  // Renaming a key makes the field missing, and the added x makes the input's kind an unknown one.
  // The altered step leaves its old value standing without a key, so that line is no longer JSON
  // and the message can name the line but no field.
  const Case cases[] = {
      {replaced(0, "\"lanehold_replay\":1", "\"lanehold_replay\":9"), "line 1, field \"lanehold_replay\""},
      {replaced(0, "\"squad\":", "\"squads\":"), "field \"squad\""},
      {replaced(1, "\"frame\":", "\"frames\":"), "line 2, field \"frame\""},
      {replaced(2, "\"input\":\"", "\"input\":\"x"), "line 3, field \"input\""},
      {replaced(2, "\"step\":", "\"step\":\"a\","), "line 3"},
      {"not json\n" + readText(path), "line 1"},
  };
  for (const Case& c : cases) {
    ReplayFile file;
    std::string error;
    EXPECT_FALSE(ReplayFile::parse(c.text, &file, &error)) << c.mentions;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST_F(ReplayTest, TheFolderKeepsTheLastTwentyBattles) {
  TempFolder folder;
  // Older battles' files, named as the recorder names them.
  for (int i = 0; i < ReplayRecorder::kKept + 5; ++i)
    folder.write("replays/20200101-000000-000-" + std::to_string(1000 + i) + "-Map1-Level0.replay", "{}\n");
  std::string path;
  playRecorded(folder, 7, &path);
  // With kKept + 5 older files and the new one there are six too many, so those numbered 1000 to
  // 1005 must go. The last of these, 1005, is the one looked for below; stopping one short would
  // leave it there.
  const std::vector<std::string> kept = replaysIn(folder.path() / "replays");
  EXPECT_EQ(kept.size(), static_cast<size_t>(ReplayRecorder::kKept));
  EXPECT_EQ(kept.back(), path) << "the newest is kept";
  EXPECT_EQ(std::count(kept.begin(), kept.end(), folder.file("replays/20200101-000000-000-1005-Map1-Level0.replay")), 0)
      << "the oldest go first";
}

TEST_F(ReplayTest, WatchAgainOnTheWinAndLoseScreensHandsOnTheBattleJustPlayed) {
  for (const bool win : {true, false}) {
    TempFolder folder;
    AutoplayOptions options;
    options.seed = 7;
    options.replayDir = folder.file("replays");
    Autoplay game(options);
    std::string error;
    ASSERT_TRUE(game.boot(&error)) << error;
    World& world = game.world();
    std::string handed;
    // The hook just notes the path it is given, so the test sees what would be watched without
    // playing it.
    game.session().onWatchAgain = [&](const std::string& file) { handed = file; };
    Autoplay::closeGreetings(world);
    auto* controller = world.findObjectOfType<GameController>();
    // PLAY is tapped again on every turn until the battle begins, as a single tap's result is not
    // looked at. The limit of 600 frames ends the wait, and the assertion after it reports a
    // battle that never started.
    for (int i = 0; i < 600 && controller->GameState() != GameState::Playing; ++i) {
      Autoplay::tap(world, "PlayButton");
      world.frame(Autoplay::kFrameSeconds);
    }
    ASSERT_EQ(controller->GameState(), GameState::Playing);
    world.stepSeconds(2);
    // The battle ends the way battles end: the last enemy gone, or the turret fallen.
    win ? controller->Win() : controller->Lose();
    const MenuName screen = win ? MenuName::Win : MenuName::Lose;
    UIController* ui = UIController::Instance();
    // Waits for the screen to be shown, not just to exist. Running out of frames is not reported
    // here; the asserted tap on the button comes after it.
    for (int i = 0; i < 600 && !ui->GetMenu(screen)->gameObject().activeInHierarchy(); ++i) world.frame(Autoplay::kFrameSeconds);
    world.stepSeconds(1.5f);
    ASSERT_TRUE(Autoplay::tap(world, "WatchAgainButton")) << (win ? "win" : "lose");
    EXPECT_FALSE(handed.empty()) << (win ? "win" : "lose");
    EXPECT_EQ(handed, game.session().recorder()->lastFile());
  }
}

}  // namespace
}  // namespace lh::test
