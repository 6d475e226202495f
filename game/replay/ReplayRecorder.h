#pragma once
// ReplayRecorder: writes every battle of a session into a replay file of its own, as the
// battle goes: the header when play is pressed, a line per input and per checksum as they
// come (each flushed, so a crash keeps what was played), the end line when the battle ends.
// The folder keeps the last kKept battles; older files are removed as new ones begin.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace lh {

class World;
struct ReplayHeader;

class ReplayRecorder {
 public:
  static constexpr int kKept = 20;                     // replay files left in the folder
  static constexpr const char* kExtension = ".replay";

  // The game's version, as a replay names it.
  static const char* gameVersion();
  // A fingerprint of every file under the content folder (names and bytes): two games
  // replay each other's battles only on the same content.
  static std::string contentFingerprint(const std::string& contentRoot);

  // Records into `folder` (made when missing) the battles of `world`, whose session runs on
  // `sessionSeed` with the content of fingerprint `content`.
  ReplayRecorder(std::string folder, std::string content, uint64_t sessionSeed);
  // Sets the battle journal of `world` to write here.
  void connect(World& world);

  // The file of the last battle begun; empty before the first.
  const std::string& lastFile() const { return lastFile_; }

 private:
  void begin(World& world, uint64_t battleSeed, double stepPhase);
  void write(const std::string& line);
  void prune();

  std::string folder_;
  std::string content_;
  uint64_t sessionSeed_ = 0;
  std::ofstream file_;
  std::string lastFile_;
  int counter_ = 0;  // battles begun, telling apart files made in the same millisecond
  std::vector<std::string> sessionBattles_;  // the files of the battles begun so far, oldest first
};

}  // namespace lh
