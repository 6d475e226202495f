// Clips from content: what is accepted, what is refused (and where), and how keys blend.
#include "engine/anim/AnimationClip.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

using nlohmann::json;

// Each message is compared whole, so the place in front, such as tracks[0].rotation[1], and the
// wording after it are both fixed here. Rewording an error in the parser means changing this table
// too.
TEST(AnimationClipTest, MalformedClipsAreRefusedWithTheirPlace) {
  struct Case {
    const char* clip;
    const char* error;
  };
  // Some of these clips break two rules, so the table also fixes which one is reported. The first
  // has neither a name nor a length, and the name is what it must complain about.
  const Case cases[] = {
      {R"({"tracks": []})", "name: a clip needs a name"},
      {R"({"name": "a", "tracks": [{"path": "Arm"}]})", "tracks[0]: a track needs \"position\", \"rotation\" or \"scale\" keys"},
      {R"({"name": "a", "tracks": [{"path": "Arm", "rotation": [[0, 1, 2]]}]})", "tracks[0].rotation[0]: expected [time, x, y, z]"},
      {R"({"name": "a", "tracks": [{"rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})",
       "tracks[0].rotation[1]: key times must start at 0 or later and never go back"},
      {R"({"name": "a", "tracks": [{"position": [[0, 0, 0, 0], [1, 0, 0, 0]], "ease": "bouncy"}]})",
       "tracks[0].ease: expected \"linear\" or \"smooth\""},
      {R"({"name": "a", "events": [{"time": 0.2}]})", "events[0]: expected { \"time\": seconds, \"name\": \"Operation\" }"},
      {R"({"name": "a", "tracks": [{"position": [[0, 0, 0, 0]]}]})",
       "length: a clip with no keys after 0 needs a length above 0"},
      {R"({"name": "a", "length": -1, "tracks": [{"position": [[0, 0, 0, 0]]}]})", "length: expected a number of seconds above 0"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(AnimationClip::fromJson(json::parse(c.clip), &error)) << c.clip;
    EXPECT_EQ(error, c.error) << c.clip;
  }
  // Either clip would do on its own, as a length of 1 stands in for keys. Only the repeated name
  // is wrong, and the second holder is blamed.
  std::string error;
  EXPECT_FALSE(ClipSet::fromJson(json::parse(R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 1}]})"), &error));
  EXPECT_EQ(error, "clips[1].name: a second clip named \"a\"");
}

TEST(AnimationClipTest, KeysBlendEvenlyOrEased) {
  auto clip = AnimationClip::fromJson(json::parse(R"({
      "name": "walk", "loop": true, "speed": "moveSpeed",
      "tracks": [{"path": "Leg", "position": [[0, 0, 0, 0], [1, 4, 0, 0]], "ease": "linear"},
                 {"path": "Leg", "position": [[0, 0, 0, 0], [1, 4, 0, 0]]},
                 {"path": "Arm", "rotation": [[0, 0, 0, 0], [2, 0, 90, 0]]}],
      "events": [{"time": 0.5, "name": "Step"}]})"),
                                      nullptr);
  ASSERT_TRUE(clip);
  // No length is given, so it comes from the latest key: Leg ends at 1 and Arm at 2.
  EXPECT_FLOAT_EQ(clip->length, 2);
  EXPECT_EQ(clip->speedParameter, "moveSpeed");
  EXPECT_NEAR(clip->tracks[0].sampleVector(0.25f).x, 1.0f, 1e-5f);
  EXPECT_LT(clip->tracks[1].sampleVector(0.25f).x, 1.0f) << "eased: slow at the start";
  // Easing is the default when a track does not ask for linear. It is even about the middle, so at
  // half time it meets the straight blend again: half of 4 is 2.
  EXPECT_NEAR(clip->tracks[1].sampleVector(0.5f).x, 2.0f, 1e-5f);
  // Sampling a track does not wrap, even in a looping clip.
  EXPECT_NEAR(clip->tracks[0].sampleVector(5).x, 4.0f, 1e-5f) << "holds the last key";
  // Keys are in degrees. Time 1 of 2 gives 45 about y, which turns +z to (sin 45, 0, cos 45), so x
  // is the root of one half.
  const glm::vec3 fwd = clip->tracks[2].sampleRotation(1) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(fwd.x, std::sqrt(0.5f), 1e-4f) << "half way to a quarter turn";
}

}  // namespace
}  // namespace lh
