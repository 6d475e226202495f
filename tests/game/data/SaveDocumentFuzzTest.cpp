// A bounded, repeatable run of the save reader over damaged copies of a real document (byte
// flips, insertions, truncations): every input is either read or refused, never a crash or a
// hang. The open-ended run is the libFuzzer target in tests/fuzz.

#include "engine/core/Log.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaveDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace lh {
namespace {

TEST(SaveDocumentFuzz, DamagedDocumentsAreReadOrRefused) {
  PlayerPersistentData d = PlayerProfile::NewProfile(DateTime::FromParts(2024, 5, 1, 9, 30, 12, 1234567));
  d.unitLevelData = {{UnitType::P_Swat, 3}};
  d.adsToGetBooster = {{BoosterType::Nuke, 1}};
  const std::string original = SaveDocument::Write(d);
  static const char kAlphabet[] = "{}[]\":,.-+0123456789eEtrufalsn\\ \x00\xff";
  const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);

  setConsoleLevel(LogLevel::Error);  // damaged kind names are logged as warnings: thousands of them
  std::mt19937 random(20240501);
  int read = 0, refused = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string text = original;
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const size_t at = random() % text.size();
      switch (random() % 4) {
        case 0: text[at] = static_cast<char>(random() % 256); break;
        case 1: text[at] = alphabet[random() % alphabet.size()]; break;
        case 2: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        case 3: text.resize(at); break;
      }
    }
    PlayerPersistentData out;
    std::string error;
    if (SaveDocument::Read(text, out, &error)) {
      ++read;
      PlayerPersistentData again;
      EXPECT_TRUE(SaveDocument::Read(SaveDocument::Write(out), again)) << text;
      EXPECT_EQ(again, out) << text;
    } else {
      ++refused;
      EXPECT_FALSE(error.empty());
    }
    std::string pretty;
    SaveDocument::Pretty(text, pretty);
  }
  setConsoleLevel(LogLevel::Warning);
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace lh
