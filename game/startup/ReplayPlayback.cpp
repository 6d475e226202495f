#include "game/startup/ReplayPlayback.h"

#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/TimeManager.h"
#include "game/data/PlayerProfile.h"
#include "game/replay/ReplayRecorder.h"
#include "game/startup/AutoplaySession.h"

#include <fmt/format.h>

#include <algorithm>

namespace lh {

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

AutoplayOptions ReplayPlayback::optionsFor(const ReplayFile& file) {
  const ReplayHeader h = file.header;
  AutoplayOptions options;
  options.seed = h.sessionSeed;
  options.progress = h.progress;
  options.placeUnits = false;
  options.prepareProfile = [h](PlayerProfile& profile) {
    PlayerPersistentData& data = profile.UserData();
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
    if (TimeManager* clock = TimeManager::Instance()) clock->ChangeTimeScale(h.speed);
  };
  return options;
}

std::string ReplayPlayback::verdict(const ReplayFile& file, const BattleJournal& journal) {
  if (!journal.divergence().empty()) return journal.divergence();
  const std::optional<BattleEnd>& got = journal.lastEnd();
  if (!got) return "the replayed battle never ended";
  if (!file.end) return "";  // the recording stops early; nothing to hold the end against
  const BattleEnd& want = *file.end;
  if (got->digest == want.digest && got->steps == want.steps) return "";
  if (got->result != want.result) return fmt::format("the battle was {}, recorded {}", got->result, want.result);
  if (got->steps != want.steps)
    return fmt::format("the battle ended at step {}, recorded at step {}", got->steps, want.steps);
  if (got->kills != want.kills) return fmt::format("{} enemies were killed, recorded {}", got->kills, want.kills);
  if (got->turretHealth != want.turretHealth)
    return fmt::format("the turret ended with {} health, recorded {}", got->turretHealth, want.turretHealth);
  return fmt::format("the units left on the field differ from the recording at step {}", got->steps);
}

AutoplayResult ReplayPlayback::play(const ReplayFile& file, std::string* verdictOut, std::string* error) {
  Autoplay game(optionsFor(file));
  if (!game.boot(error)) return {};
  BattleJournal& journal = BattleJournal::of(game.world());
  journal.play(file.header.battleSeed, file.header.stepPhase, file.inputs, file.checks);
  AutoplayResult r = game.playLevel();
  if (verdictOut) *verdictOut = verdict(file, journal);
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
  std::string why;
  const AutoplayResult r = play(file, &why, &error);
  if (!error.empty()) {
    std::fprintf(stderr, "lanehold: the replay cannot start: %s\n", error.c_str());
    return kExitContent;
  }
  std::fprintf(out, "%s\n", Autoplay::line(r).c_str());
  if (!reportFile.empty()) {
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
  if (!file.end)
    std::fprintf(out, "replay: the recording stops before the battle's end (the game closed during it); played on from there\n");
  else
    std::fprintf(out, "replay: the battle ended as recorded (digest %016llx)\n",
                 static_cast<unsigned long long>(file.end->digest));
  return kExitOk;
}

}  // namespace lh
