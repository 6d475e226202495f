/*
 * Turns the events of a world's battle journal into a file on disk, line by line. connect() hooks
 * four callbacks: begin gathers a header, opens a new file and thins the folder, input and check
 * each append a line, and end appends the last line and closes. The stream is the state they
 * share: while it is closed, write() drops what it is given, so a battle whose file could not be
 * opened simply goes unrecorded.
 */
#include "game/replay/ReplayRecorder.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/TimeManager.h"
#include "game/data/PlayerProfile.h"
#include "game/replay/ReplayFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace lh {

namespace fs = std::filesystem;

const char* ReplayRecorder::gameVersion() { return LANEHOLD_VERSION; }

std::string ReplayRecorder::contentFingerprint(const std::string& contentRoot) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(contentRoot, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory iteration has no guaranteed order; without the sort the same content could give
  // different fingerprints.
  std::sort(files.begin(), files.end());
  // With no files found, this starting value is returned as it is: cbf29ce484222325.
  uint64_t h = 14695981039346656037ull;  // FNV-1a over names and bytes
  auto add = [&h](const char* data, size_t n) {
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  };
  std::vector<char> buffer(1 << 16);
  for (const fs::path& p : files) {
    const std::string name = fs::relative(p, contentRoot, ec).generic_string();
    // The extra byte is the string's terminating zero, which parts the name from the bytes after
    // it. Without it, file "a" holding "bc" and file "ab" holding "c" would hash alike.
    add(name.data(), name.size() + 1);
    std::ifstream in(p, std::ios::binary);
    // The last, short block makes read() fail yet still counts: a 70000-byte file gives 65536
    // bytes, then 4464 through gcount(), then 0, which ends the loop.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      add(buffer.data(), static_cast<size_t>(in.gcount()));
  }
  return fmt::format("{:016x}", h);
}

ReplayRecorder::ReplayRecorder(std::string folder, std::string content, uint64_t sessionSeed)
    : folder_(std::move(folder)), content_(std::move(content)), sessionSeed_(sessionSeed) {}

// The callbacks hold bare pointers to this recorder and the world, so both must outlive the
// journal's calls.
void ReplayRecorder::connect(World& world) {
  BattleJournal& journal = BattleJournal::of(world);
  journal.onBegin = [this, &world](uint64_t seed, double phase) { begin(world, seed, phase); };
  journal.onInput = [this](const BattleInput& in) { write(ReplayFile::inputLine(in)); };
  journal.onCheck = [this](const BattleCheck& c) { write(ReplayFile::checkLine(c)); };
  journal.onEnd = [this](const BattleEnd& e) {
    write(ReplayFile::endLine(e));
    file_.close();
  };
}

void ReplayRecorder::begin(World& world, uint64_t battleSeed, double stepPhase) {
  // A battle left without an end event still has its file open, and opening a stream that is
  // already open fails.
  if (file_.is_open()) file_.close();
  ReplayHeader header;
  header.version = gameVersion();
  header.content = content_;
  header.sessionSeed = sessionSeed_;
  header.battleSeed = battleSeed;
  header.stepPhase = stepPhase;
  if (PlayerProfile* profile = world.findObjectOfType<PlayerProfile>()) {
    const PlayerPersistentData& data = profile->UserData();
    header.progress = data.currentProgress;
    const MapLevelIndex at = PlayerProfile::ProgressId(data.currentProgress);
    header.map = std::string(enumName(at.mapId));
    header.level = std::string(enumName(at.levelId));
    for (UnitType kind : data.equippedUnits) header.squad.emplace_back(kind, profile->GetPlayerUnitLevel(kind));
    header.attackLevel = data.atkLevel;
    header.healthLevel = data.hpLevel;
    header.boosters = data.obtainBoosters;
  }
  if (auto* clock = world.findObjectOfType<TimeManager>()) header.speed = clock->speedUpFactor();
  // Only the files the folder still keeps are named; the count tells of the others.
  header.battlesBefore = static_cast<int>(sessionBattles_.size());
  header.retried = BattleJournal::of(world).begunByRetry();
  // One place of kKept is left for the file about to be made. After 25 battles, battlesBefore is
  // 25 and `earlier` names the newest 19.
  const size_t named = std::min(sessionBattles_.size(), static_cast<size_t>(kKept - 1));
  header.earlier.assign(sessionBattles_.end() - static_cast<std::ptrdiff_t>(named), sessionBattles_.end());

  std::error_code ec;
  fs::create_directories(folder_, ec);
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  // UTC and fixed-width fields make the order of names the order of time, which prune() relies on;
  // local time would jump back when clocks change.
  gmtime_r(&seconds, &utc);
  const int millis = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  lastFile_ = (fs::path(folder_) / fmt::format("{}-{:03}-{:04}-{}-{}{}", stamp, millis, counter_++ % 10000, header.map,
                                               header.level, kExtension))
                  .string();
  file_.open(lastFile_, std::ios::binary | std::ios::trunc);
  if (!file_) {
    log::warn("The battle cannot be recorded: {} cannot be written", lastFile_);
    lastFile_.clear();
    return;
  }
  write(ReplayFile::headerLine(header));
  // Added only after the header is built, so a battle never lists itself among the earlier ones.
  sessionBattles_.push_back(fs::path(lastFile_).filename().string());
  prune();
}

void ReplayRecorder::write(const std::string& line) {
  if (!file_.is_open()) return;
  file_ << line << '\n';
  file_.flush();
  if (file_) return;
  // A full disk mid-battle: the file keeps what was written, and the rest of the battle is not
  // recorded rather than half-written.
  log::warn("The battle is no longer recorded: {} cannot be written", lastFile_);
  file_.close();
}

void ReplayRecorder::prune() {
  std::vector<fs::path> replays;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == kExtension) replays.push_back(it->path());
  if (replays.size() <= static_cast<size_t>(kKept)) return;
  // The names begin with the time they were begun: the first in order are the oldest.
  std::sort(replays.begin(), replays.end());
  // With 22 files, i = 0 and 1 pass the test and the two oldest go. The sum avoids an unsigned
  // subtraction, and a file that cannot be removed is passed over.
  for (size_t i = 0; i + kKept < replays.size(); ++i) fs::remove(replays[i], ec);
}

}  // namespace lh
