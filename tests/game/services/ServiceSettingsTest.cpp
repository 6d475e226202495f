/*
 * Checks how the settings file is read: a missing one is created, a damaged one is left alone, and
 * a wrong value costs only its own setting. Most tests put something in a fresh folder, load it
 * and compare the JSON form of the result with that of default settings, which covers the fields
 * in one comparison. The log is part of the contract: silence when nothing is wrong, otherwise a
 * single line that names the problems.
 */
#include "engine/services/ServiceSettings.h"

#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace lh::test {
namespace {

// Gives the whole file as text, and an empty text when it cannot be opened; that is why a test
// that expects a file checks for emptiness first.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ServiceSettingsTest, AMissingFileIsWrittenWithTheDefaultsAndReadsBackTheSame) {
  TempFolder dir;
  LogCapture log;
  const ServiceSettings first = ServiceSettings::load(dir.path().string());
  const std::string written = readFile(dir.file(ServiceSettings::kFileName));
  ASSERT_FALSE(written.empty());
  const ServiceSettings again = ServiceSettings::load(dir.path().string());
  EXPECT_EQ(again.toJson(), first.toJson());
  // A missing file is the normal first start and not a problem, so neither load says anything.
  EXPECT_TRUE(log.lines().empty());
  // The defaults have the publisher's forms.
  EXPECT_EQ(first.sdkKey.size(), 86u);
  EXPECT_EQ(first.adUnitIdReward.size(), 16u);
  EXPECT_EQ(first.attributionAppKey.size(), 16u);
  ASSERT_EQ(first.testDeviceIds.size(), 3u);
  for (auto& id : first.testDeviceIds) EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(first.remoteConfig.at("rate_and_receive"), "0");
}

TEST(ServiceSettingsTest, AnUnreadableFileGivesOneLineAndTheDefaultsAndIsKept) {
  TempFolder dir;
  // Cut off after a valid setting: fail_load must not be picked up from the readable part, so the
  // result is the plain defaults.
  const std::string broken = "{ \"ad_fill\": \"fail_load\", ";
  dir.write(ServiceSettings::kFileName, broken);
  LogCapture log;
  const ServiceSettings s = ServiceSettings::load(dir.path().string());
  EXPECT_EQ(s.toJson(), ServiceSettings{}.toJson());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("not a JSON object"), std::string::npos);
  EXPECT_EQ(readFile(dir.file(ServiceSettings::kFileName)), broken) << "the player's file is not overwritten";
}

TEST(ServiceSettingsTest, WrongValuesFallBackOneByOneAndAreNamedInOneLine) {
  TempFolder dir;
  // Good and bad values are mixed so that one refusal is seen not to spoil its neighbours. The
  // reward id has the right length but capital letters and is refused, while the lower-case
  // attribution key is kept. The last name is a misspelt setting, which is reported and not
  // ignored.
  dir.write(ServiceSettings::kFileName, R"({
    "sdk_key": "short",
    "ad_unit_id_reward": "729FAE923D5A4FD1",
    "attribution_app_key": "0123456789abcdef",
    "ad_fill": "sometimes",
    "ad_load_delay_seconds": -1,
    "ad_watch_seconds": 3,
    "remote_config": {"rate_and_receive": 1, "nested": {"x": 1}},
    "test_device_ids": ["00112233445566778899AABBCCDDEEFF", "xyz"],
    "consent_region": "yes",
    "network": "unreachable",
    "link_opener": "/opt/opener",
    "ad_fil": "fail_show"
  })");
  LogCapture log;
  const ServiceSettings s = ServiceSettings::load(dir.path().string());
  const ServiceSettings d;
  EXPECT_EQ(s.sdkKey, d.sdkKey);
  EXPECT_EQ(s.adUnitIdReward, d.adUnitIdReward);
  EXPECT_EQ(s.attributionAppKey, "0123456789abcdef");
  EXPECT_EQ(s.adFill, d.adFill);
  EXPECT_EQ(s.adLoadDelay, d.adLoadDelay);
  EXPECT_EQ(s.adWatchSeconds, 3);
  // The number 1 is taken as the text "1", and it survives although the nested object beside it is
  // refused.
  EXPECT_EQ(s.remoteConfig.at("rate_and_receive"), "1");
  // One bad id drops the whole list: the well-formed first id is not kept either.
  EXPECT_EQ(s.testDeviceIds, d.testDeviceIds);
  EXPECT_EQ(s.consentRegion, d.consentRegion);
  EXPECT_EQ(s.network, NetworkSetting::Unreachable);
  EXPECT_EQ(s.linkOpener, "/opt/opener");
  // However many settings are wrong, they share one line, and the loop below looks for each name
  // in it.
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  for (const char* field : {"sdk_key", "ad_unit_id_reward", "ad_fill", "ad_load_delay_seconds", "remote_config.nested",
                            "test_device_ids", "consent_region", "unknown setting ad_fil"})
    EXPECT_NE(line.find(field), std::string::npos) << field;
  EXPECT_EQ(line.find("729FAE923D5A4FD1"), std::string::npos) << "values are not repeated";
}

// Something other than a small regular file in place of the settings: each is named as what
// it is and the defaults are used at once (a FIFO would block the read for good, /dev/zero
// would fill the memory).
TEST(ServiceSettingsTest, OnlyASmallRegularFileIsRead) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    const char* said;
  };
  // The 2 MB file is valid JSON padded with spaces (2 << 20 is 2,097,152 of them), so its size is
  // the only reason to refuse it. The last column is the part of the message that tells the kinds
  // apart.
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO"},
      {"a link to /dev/zero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
       "is a character device"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "is a folder"},
      {"a link to itself", [](const std::string& p) { ASSERT_EQ(::symlink(p.c_str(), p.c_str()), 0); },
       "loop of symbolic links"},
      {"a file of 2 MB",
       [](const std::string& p) { std::ofstream(p) << "{\"network\": \"auto\"" << std::string(2 << 20, ' ') << "}"; },
       "is 2 MB, more than the 1 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    // Must come before load(): with nothing at that path the defaults would be written there,
    // without any message.
    c.make(dir.file(ServiceSettings::kFileName));
    LogCapture log;
    const ServiceSettings s = ServiceSettings::load(dir.path().string());
    EXPECT_EQ(s.toJson(), ServiceSettings{}.toJson());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find(c.said), std::string::npos) << log.lines()[0].text;
  }
}

TEST(ServiceSettingsTest, ValuesBeyondTheirLimitsAreRefused) {
  std::string many = R"({"remote_config": {)";
  // The bound is inclusive, so i runs from 0 to 1000 and makes 1001 entries, one more than the
  // limit. The comma goes before each entry but the first, which keeps the text valid JSON.
  for (size_t i = 0; i <= ServiceSettings::kMaxRemoteValues; ++i) many += (i ? "," : "") + fmt::format(R"("k{}": {})", i, i);
  many += "}}";
  struct Case {
    std::string text;
    const char* named;
  };
  // These are well-formed numbers that only a range check can stop. The oversized map is refused
  // whole and not cut to its first 1000 values, since the result has to equal the defaults.
  const Case cases[] = {
      {R"({"ad_watch_seconds": 1e300})", "ad_watch_seconds"},
      {R"({"ad_load_delay_seconds": 601})", "ad_load_delay_seconds"},
      {R"({"ad_revenue_usd": 1e38})", "ad_revenue_usd"},
      {many, "remote_config (1001 values, more than 1000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    std::vector<std::string> problems;
    // parse() works on text alone and hands its problems back in the vector, so no folder or log
    // is needed here.
    const ServiceSettings s = ServiceSettings::parse(c.text, problems);
    EXPECT_EQ(s.toJson(), ServiceSettings{}.toJson()) << "the defaults stand";
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], c.named);
  }
}

TEST(ServiceSettingsTest, MaskKeepsTooLittleToUseTheSecret) {
  // The length is always told, the beginning only when enough stays hidden: 8 characters show none
  // of themselves, while 16 show the first 4 and keep 12 back.
  struct Case {
    std::string secret, masked;
  } cases[] = {
      {"", "****(0 chars)"},
      {"abcdefgh", "****(8 chars)"},
      {"729fae923d5a4fd1", "729f****(16 chars)"},
      {std::string(86, 'K'), "KKKK****(86 chars)"},
  };
  for (auto& c : cases) EXPECT_EQ(ServiceSettings::mask(c.secret), c.masked) << c.secret;
}

}  // namespace
}  // namespace lh::test
