/*
 * Mounts a ResourceStore on throwaway folders and checks both what it gives back and how it words
 * each failure. Mounting comes first: it walks the folder and indexes JSON files by name, and
 * loadJson, verifyAll and putText then work from that index. Calls that can fail fill the
 * ContentError passed to them, whose file, where and message parts text() joins into one line.
 * Faults in the folder's layout show up at mount, while damaged or oversized contents show up only
 * when a file is read.
 */
#include "engine/storage/ResourceStore.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace lh {
namespace {

TEST(ResourceStoreTest, IndexesEveryJsonFileUnderTheFolderByItsName) {
  test::TempFolder dir;
  // The path that write returns is kept, because the store must later report exactly this spelling
  // for the asset.
  const std::string map = dir.write("config/Config_Map.json", R"({"maps": [1, 2]})");
  dir.write("scenes/deep/SampleScene.json", "{}");
  dir.write("config/readme.txt", "not an asset");
  // The last extension is .bak, so a search for ".json" anywhere in the file name would wrongly
  // take this one in.
  dir.write("config/Config_Map.json.bak", "not an asset either");

  ResourceStore store;
  ContentError error;
  ASSERT_TRUE(store.mount(dir.path().string(), &error)) << error.text();
  // Names carry neither folder nor extension, so scenes/deep/SampleScene.json is plain
  // SampleScene. Comparing whole vectors also fixes the order in which they come.
  EXPECT_EQ(store.names(), (std::vector<std::string>{"Config_Map", "SampleScene"}));
  EXPECT_EQ(store.pathOf("Config_Map"), map);
  EXPECT_FALSE(store.has("readme"));

  auto doc = store.loadJson("Config_Map", &error);
  ASSERT_TRUE(doc) << error.text();
  EXPECT_EQ((*doc)["maps"][1], 2);
  store.unmount();
  // Unmounting clears the index, even for an asset that has already been loaded.
  EXPECT_FALSE(store.has("Config_Map"));
}

// Start-up reads every asset before play: a damaged one is named, whatever the damage.
TEST(ResourceStoreTest, VerifyingEveryAssetNamesTheDamagedFile) {
  // The cut-short text is 13 characters long, so its fault lies at column 14, one past the end;
  // the empty text faults at column 1 for the same reason. The last two rows are valid JSON and
  // fail only because the top level must be an object.
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {R"({"maps": [1, )", "line 1, column 14"},  // cut short
      {"", "line 1, column 1"},                    // emptied
      {"[1, 2]", "holds a JSON array where an object is expected"},
      {"\"Map\"", "holds a JSON string where an object is expected"},
  };
  for (const Case& c : cases) {
    test::TempFolder dir;
    // Good files on both sides of the bad one make sure that verifyAll neither stops after the
    // first file nor blames whichever it read last.
    dir.write("config/A_Good.json", "{}");
    const std::string bad = dir.write("config/B_Bad.json", c.text);
    dir.write("config/C_Good.json", "{}");
    ResourceStore store;
    ContentError error;
    ASSERT_TRUE(store.mount(dir.path().string(), &error)) << error.text();
    EXPECT_FALSE(store.verifyAll(&error)) << c.text;
    // Searching backward from position 0 can match only there, so this asks that the message begin
    // with the damaged file's path.
    EXPECT_EQ(error.text().rfind(bad, 0), 0u) << error.text();
    EXPECT_NE(error.text().find(c.says), std::string::npos) << error.text();
  }
  // The counterpart with nothing damaged: verifyAll must also be able to succeed.
  test::TempFolder good;
  good.write("config/A.json", "{}");
  ResourceStore store;
  ContentError error;
  ASSERT_TRUE(store.mount(good.path().string(), &error));
  EXPECT_TRUE(store.verifyAll(&error)) << error.text();
}

// Since names drop the folder, files in a/ and b/ can clash. The error is filed under the later
// path, b/Config_Shop.json, and mentions the earlier one as the holder of the name.
TEST(ResourceStoreTest, TwoAssetsWithOneNameAreAnErrorNamingBothFiles) {
  test::TempFolder dir;
  const std::string first = dir.write("a/Config_Shop.json", "{}");
  const std::string second = dir.write("b/Config_Shop.json", "{}");
  ResourceStore store;
  ContentError error;
  EXPECT_FALSE(store.mount(dir.path().string(), &error));
  EXPECT_EQ(error.text(), second + ": asset name \"Config_Shop\" is already used by " + first);
  // A failed mount leaves no partial index behind, not even the first of the two files.
  EXPECT_TRUE(store.names().empty());
}

TEST(ResourceStoreTest, AMissingFolderOrAssetIsAnError) {
  test::TempFolder dir;
  ResourceStore store;
  ContentError error;
  EXPECT_FALSE(store.mount(dir.file("nowhere"), &error));
  EXPECT_EQ(error.file, dir.file("nowhere"));

  // The same store mounts after its earlier failure, so a failed mount does not spoil it for
  // another try.
  ASSERT_TRUE(store.mount(dir.path().string(), &error));
  EXPECT_FALSE(store.loadJson("Config_Sound", &error));
  // No file exists to blame for an unknown name, so the mounted folder stands in the file's place.
  EXPECT_EQ(error.text(), dir.path().string() + ": no asset named \"Config_Sound\"");
}

TEST(ResourceStoreTest, AMalformedFileGivesTheLineAndColumnOfTheFault) {
  struct Case {
    const char* text;
    const char* where;
    const char* fragment;  // part of the message
  };
  const Case cases[] = {
      {"{\n  \"a\": 1,\n  \"b\": }\n", "line 3, column 8", "unexpected '}'"},
      {"{\"a\": [1, 2", "line 1, column 12", "unexpected end of input"},
      {"\r\n\r\n  [1,, 2]", "line 3, column 6", "unexpected ','"},
      {"", "line 1, column 1", "unexpected end of input"},
      {"{\"name\": \"caf\xc3\xa9\"}\n{", "line 2, column 1", "expected end of input"},
  };
  for (const Case& c : cases) {
    test::TempFolder dir;
    const std::string path = dir.write("Config_Map.json", c.text);
    ResourceStore store;
    ContentError error;
    ASSERT_TRUE(store.mount(dir.path().string(), &error));
    EXPECT_FALSE(store.loadJson("Config_Map", &error)) << c.text;
    EXPECT_EQ(error.file, path);
    EXPECT_EQ(error.where, c.where) << c.text;
    EXPECT_NE(error.message.find(c.fragment), std::string::npos) << error.message;
    // The JSON library's own exception tag must be stripped from the message before it reaches the
    // reader.
    EXPECT_EQ(error.message.find("json.exception"), std::string::npos) << error.message;
    EXPECT_EQ(error.text(), path + ": " + c.where + ": " + error.message);
  }
}

// A document put in place of a file reads as the file would, faults and all, until dropped.
TEST(ResourceStoreTest, TextPutInPlaceOfAFileReadsAsThatFileUntilDropped) {
  test::TempFolder dir;
  const std::string path = dir.write("config/Config_Map.json", R"({"maps": [1]})");
  ResourceStore store;
  ContentError error;
  ASSERT_TRUE(store.mount(dir.path().string(), &error));
  ASSERT_TRUE(store.loadJson("Config_Map", &error));  // cached: the put text must still win

  ASSERT_TRUE(store.putText("Config_Map", R"({"maps": [2]})", &error)) << error.text();
  EXPECT_EQ((*store.loadJson("Config_Map", &error))["maps"][0], 2);
  EXPECT_FALSE(store.putText("Config_Map", "{\n  \"maps\": [2,\n}", &error));
  EXPECT_EQ(error.text().rfind(path + ": line 3, column 1: ", 0), 0u) << error.text();
  EXPECT_FALSE(store.loadJson("Config_Map", &error)) << "a broken document stays broken";
  // verifyAll judges the put text as well, so it fails although the file on disk is sound.
  EXPECT_FALSE(store.verifyAll(&error));

  store.dropText("Config_Map");
  // The file's own value, 1, comes back; neither the earlier good text nor the broken one may
  // linger in the cache.
  EXPECT_EQ((*store.loadJson("Config_Map", &error))["maps"][0], 1);
  // Text can only stand in for an asset already in the index; it cannot add a new name.
  EXPECT_FALSE(store.putText("Config_Nowhere", "{}", &error));
  EXPECT_EQ(error.message, "no asset named \"Config_Nowhere\"");
}

// Something other than a regular file under an asset's name is named as what it is when the
// folder is read, never as a missing asset and never by a read that blocks.
TEST(ResourceStoreTest, AnAssetThatIsNoRegularFileIsSaidAsWhatItIs) {
  struct Case {
    const char* what;
    // Returns void because the ASSERT macros need that. A failed ASSERT leaves only the lambda,
    // and the test body goes on.
    std::function<void(const std::string& path)> make;
    const char* said;
  };
  // Opening a FIFO for reading can wait for a writer that never comes, so its type has to be found
  // without opening it. The loop is a link to itself, which cannot be resolved. The device row is
  // a link too, and the message must describe its target, /dev/null, rather than the link.
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO, not a content file"},
      {"a loop of links", [](const std::string& p) { ASSERT_EQ(::symlink(p.c_str(), p.c_str()), 0); },
       "is a loop of symbolic links"},
      {"a device", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/null", p.c_str()), 0); },
       "is a character device"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder dir;
    // A sound asset beside the odd one shows that a single bad entry fails the whole mount.
    dir.write("config/Config_Map.json", "{}");
    const std::string odd = dir.file("config/Config_Shop.json");
    c.make(odd);
    ResourceStore store;
    ContentError error;
    EXPECT_FALSE(store.mount(dir.path().string(), &error));
    EXPECT_EQ(error.file, odd);
    EXPECT_NE(error.message.find(c.said), std::string::npos) << error.text();
  }
}

// A huge file is refused unread, so the memory a start-up takes stays small whatever lies in
// the content folder.
TEST(ResourceStoreTest, AFileBeyondTheSizeLimitIsRefusedUnread) {
  test::TempFolder dir;
  dir.write("config/Config_Map.json", "{}");
  const std::string big = dir.write("config/Unused.json", "{}");
  std::filesystem::resize_file(big, 200u << 20);  // sparse: no disk and no memory spent
  ResourceStore store;
  ContentError error;
  // Mounting accepts the oversized file, since the limit is applied when contents are wanted. 200u
  // << 20 bytes is the 200 MB quoted in the message below.
  ASSERT_TRUE(store.mount(dir.path().string(), &error)) << error.text();
  EXPECT_FALSE(store.verifyAll(&error));
  EXPECT_EQ(error.file, big);
  EXPECT_NE(error.message.find("is 200 MB, more than the 16 MB"), std::string::npos) << error.text();
  // The refusal concerns that one file; its neighbour still loads.
  EXPECT_TRUE(store.loadJson("Config_Map", &error));
}

TEST(ResourceStoreTest, AnErrorWithAFieldPathReadsAsOneLine) {
  // The middle part can hold a field path as well as a line and column, and text() joins either in
  // the same way.
  const ContentError error{"content/config/Config_PlayerUnit.json", "units[3].energy", "must be 0 or more"};
  EXPECT_EQ(error.text(), "content/config/Config_PlayerUnit.json: units[3].energy: must be 0 or more");
}

}  // namespace
}  // namespace lh
