/*
 * Replays a recorded battle and judges how it went. runHeadless() loads the file and the battles
 * before it, then play() has prepare() boot one game, queue every recording in the battle journal
 * and play the earlier battles through, so the last one starts from the state they left. After
 * that battle, verdict() holds the journal's account against the recorded end. The order matters:
 * recordings are queued before the first battle is played, and each header goes onto the profile
 * before its battle starts.
 */
#include "game/startup/ReplayPlayback.h"

#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/GameController.h"
#include "game/battle/TimeManager.h"
#include "game/data/PlayerProfile.h"
#include "game/replay/ReplayRecorder.h"
#include "game/startup/AutoplaySession.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace lh {

// `file` is already filled in when the version or content check fails, so callers must go by the
// return value.
bool ReplayPlayback::load(const std::string& path, ReplayFile* file, std::string* error) {
  if (!ReplayFile::read(path, file, error)) return false;
  const ReplayHeader& h = file->header;
  if (h.version != ReplayRecorder::gameVersion()) {
    if (error)
      *error = fmt::format("{} was recorded by version {} of the game; this is version {}", path, h.version,
                           ReplayRecorder::gameVersion());
    return false;
  }
  const std::string content = ReplayRecorder::contentFingerprint(ResourceStore::shared().root());
  if (h.content != content) {
    if (error)
      *error = fmt::format("{} was recorded on other content (fingerprint {}, this game's is {})", path, h.content,
                           content);
    return false;
  }
  return true;
}

bool ReplayPlayback::loadEarlier(const std::string& path, const ReplayFile& file, std::vector<ReplayFile>* earlier,
                                 std::string* error) {
  earlier->clear();
  // battlesBefore counts the battles played, while `earlier` lists only the names kept. With 12
  // before and 9 names the chain has a gap, and the message speaks of battle number 13.
  if (file.header.battlesBefore > static_cast<int>(file.header.earlier.size())) {
    if (error)
      *error = fmt::format("{} was the game's battle number {}; the {} before it are no longer all kept", path,
                           file.header.battlesBefore + 1, file.header.battlesBefore);
    return false;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  for (const std::string& name : file.header.earlier) {
    ReplayFile before;
    std::string why;
    // Each earlier file must pass the same version and content checks. Its own list of earlier
    // battles is not followed, as this header's list covers them.
    if (!load((folder / name).string(), &before, &why)) {
      // A partial chain is dropped whole: replaying only some of the battles would leave the game
      // in a state the player never had.
      earlier->clear();
      if (error) *error = fmt::format("{} was played after {}, which is needed to replay it alike: {}", path, name, why);
      return false;
    }
    earlier->push_back(std::move(before));
  }
  return true;
}

void ReplayPlayback::applyHeader(PlayerProfile& profile, const ReplayHeader& h) {
  PlayerPersistentData& data = profile.UserData();
  // The squad is rebuilt in the header's order. Kinds the profile lacks are added to the owned
  // ones, but none are taken away, and the levels of kinds outside the squad stay as they were.
  data.equippedUnits.clear();
  for (const auto& [kind, level] : h.squad) {
    if (std::find(data.obtainUnits.begin(), data.obtainUnits.end(), kind) == data.obtainUnits.end())
      data.obtainUnits.push_back(kind);
    data.equippedUnits.push_back(kind);
    data.unitLevelData[kind] = level;
  }
  data.atkLevel = h.attackLevel;
  data.hpLevel = h.healthLevel;
  data.obtainBoosters = h.boosters;
  profile.OnSaveDataModified();
  if (TimeManager* clock = TimeManager::Instance()) clock->ChangeTimeScale(h.speed);
}

AutoplayOptions ReplayPlayback::optionsFor(const ReplayFile& file) {
  const ReplayHeader h = file.header;
  AutoplayOptions options;
  options.seed = h.sessionSeed;
  options.progress = h.progress;
  options.placeUnits = false;
  // The header is captured by value because the options, and this closure with them, can outlive
  // `file`.
  options.prepareProfile = [h](PlayerProfile& profile) { applyHeader(profile, h); };
  return options;
}

std::unique_ptr<Autoplay> ReplayPlayback::prepare(const ReplayFile& file, const std::vector<ReplayFile>& earlier,
                                                  std::string* error) {
  // The session starts from the seed and profile of the oldest battle, since the later ones
  // continue in the same game.
  auto game = std::make_unique<Autoplay>(optionsFor(earlier.empty() ? file : earlier.front()));
  if (!game->boot(error)) return nullptr;
  BattleJournal& journal = BattleJournal::of(game->world());
  // The report counts a replayed nuke's kills as the bot counts its own.
  Autoplay* played = game.get();
  journal.onReplayed = [played](const BattleInput& in) {
    if (in.kind == BattleInput::Kind::Booster) played->bot().followBooster(played->world(), in.booster);
  };
  // All recordings are queued up front, oldest first and `file` last. After a retry the next
  // battle is already running when playLevel() returns, too late to queue its inputs.
  for (const ReplayFile* f : [&] {
         std::vector<const ReplayFile*> all;
         for (const ReplayFile& e : earlier) all.push_back(&e);
         all.push_back(&file);
         return all;
       }())
    journal.play(f->header.battleSeed, f->header.stepPhase, f->inputs, f->checks);
  for (size_t i = 0; i < earlier.size(); ++i) {
    GameController* controller = game->world().findObjectOfType<GameController>();
    // A battle entered by retry is already Playing here, and its profile must not be changed under
    // it.
    if (controller && controller->GameState() != GameState::Playing)
      if (PlayerProfile* profile = game->session().profile()) applyHeader(*profile, earlier[i].header);
    // A lost battle is left the way the player left it: by the retry, or home and PLAY.
    const ReplayFile& next = i + 1 < earlier.size() ? earlier[i + 1] : file;
    game->homeAfterLoss = !next.header.retried;
    game->playLevel();
  }
  GameController* controller = game->world().findObjectOfType<GameController>();
  if (controller && controller->GameState() != GameState::Playing)
    if (PlayerProfile* profile = game->session().profile()) applyHeader(*profile, file.header);
  return game;
}

std::string ReplayPlayback::verdict(const ReplayFile& file, const BattleJournal& journal) {
  // The journal's divergence comes first because it names the step where the two parted; the end
  // figures show only the outcome.
  if (!journal.divergence().empty()) return journal.divergence();
  const std::optional<BattleEnd>& got = journal.lastEnd();
  if (!got) return "the replayed battle never ended";
  if (!file.end) return "";  // the recording stops early; nothing to hold the end against
  const BattleEnd& want = *file.end;
  // Digest and step count alone decide a match. The comparisons below only choose which difference
  // to report, from the battle's result down to the units, which are blamed when every other
  // figure agrees.
  if (got->digest == want.digest && got->steps == want.steps) return "";
  if (got->result != want.result) return fmt::format("the battle was {}, recorded {}", got->result, want.result);
  if (got->steps != want.steps)
    return fmt::format("the battle ended at step {}, recorded at step {}", got->steps, want.steps);
  if (got->kills != want.kills) return fmt::format("{} enemies were killed, recorded {}", got->kills, want.kills);
  if (got->turretHealth != want.turretHealth)
    return fmt::format("the turret ended with {} health, recorded {}", got->turretHealth, want.turretHealth);
  return fmt::format("the units left on the field differ from the recording at step {}", got->steps);
}

AutoplayResult ReplayPlayback::play(const ReplayFile& file, const std::vector<ReplayFile>& earlier,
                                    std::string* verdictOut, std::string* error) {
  std::unique_ptr<Autoplay> game = prepare(file, earlier, error);
  if (!game) return {};
  AutoplayResult r = game->playLevel();
  if (verdictOut) *verdictOut = verdict(file, BattleJournal::of(game->world()));
  // An empty `error` is how runHeadless() tells a battle that was played from a game that could
  // not start, so anything left in it by the caller is wiped.
  if (error) error->clear();
  return r;
}

int ReplayPlayback::runHeadless(const std::string& path, const std::string& reportFile, std::FILE* out) {
  ReplayFile file;
  std::string error;
  if (!load(path, &file, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return kExitUnusable;
  }
  std::vector<ReplayFile> earlier;
  // A broken chain is not fatal: `earlier` comes back empty, and the game boots straight from this
  // file's header.
  if (!loadEarlier(path, file, &earlier, &error))
    std::fprintf(out, "replay: %s; it is replayed without the battles before it, so it may go otherwise\n", error.c_str());
  error.clear();
  std::string why;
  const AutoplayResult r = play(file, earlier, &why, &error);
  if (!error.empty()) {
    std::fprintf(stderr, "lanehold: the replay cannot start: %s\n", error.c_str());
    return kExitContent;
  }
  std::fprintf(out, "%s\n", Autoplay::line(r).c_str());
  if (!reportFile.empty()) {
    // Written before the verdict is acted on, so a replay that diverged still leaves its report.
    if (!AutoplaySession::writeFile(reportFile, Autoplay::reportJson(file.header.sessionSeed, {r}), &error)) {
      std::fprintf(stderr, "lanehold: %s\n", error.c_str());
      return kExitUnusable;
    }
    std::fprintf(out, "replay: report written to %s\n", reportFile.c_str());
  }
  if (!why.empty()) {
    std::fprintf(stderr, "lanehold: the replay differs from the recording: %s\n", why.c_str());
    return kExitDiverged;
  }
  // Without a recorded end, verdict() can only fail on a divergence or a battle that never ended,
  // so reaching this point still counts as success.
  if (!file.end)
    std::fprintf(out, "replay: the recording stops before the battle's end (the game closed during it); played on from there\n");
  else
    std::fprintf(out, "replay: the battle ended as recorded (digest %016llx)\n",
                 static_cast<unsigned long long>(file.end->digest));
  return kExitOk;
}

}  // namespace lh
