#pragma once
// ResourceStore: authored content assets by name. Every `*.json` file under the content
// folder is an asset named by its file name without the extension ("Config_Map" is
// content/config/Config_Map.json); names are unique across the folder tree.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lh {

// What went wrong with a content file, in one line: the file and the place in it.
struct ContentError {
  std::string file;     // path of the file as found under the content folder
  std::string where;    // "line 12, column 4" or a field path such as "units[3].energy"
  std::string message;  // what is wrong
  std::string text() const;  // "content/config/Config_Map.json: line 12, column 4: ..."
};

class ResourceStore {
 public:
  // A content file larger than this is refused unread (the largest authored one is about 100 KB).
  static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

  // Indexes the content folder. Fails (with the error) when the folder is missing, two
  // assets share a name, or something other than a regular file has an asset's name (a FIFO,
  // a device, a folder, a loop of symbolic links), said as what it is.
  bool mount(const std::string& contentDir, ContentError* error);
  const std::string& root() const { return root_; }
  bool has(const std::string& name) const;
  std::optional<std::string> pathOf(const std::string& name) const;
  std::vector<std::string> names() const;

  // Parses the asset's JSON; on failure returns nullopt and fills `error` with the file and
  // the line and column of the fault. Parsed documents are cached until unmount().
  std::optional<nlohmann::json> loadJson(const std::string& name, ContentError* error);
  // The same document without a copy: valid until the asset's text changes or unmount().
  const nlohmann::json* document(const std::string& name, ContentError* error);
  // Reads every asset once, as start-up does before anything is built, so a damaged file is
  // named before play rather than in the middle of a battle: each must parse and hold one
  // JSON object. Fails on the first fault, in name order.
  bool verifyAll(ContentError* error);
  // Reads `text` as the document of asset `name` in place of its file, until dropText(name)
  // or unmount(): parsed and reported as the file would be, so a tool can try a changed
  // document on everything that loads the asset without writing it out. False (and error)
  // when there is no such asset or the text does not parse; the asset then reads as broken.
  bool putText(const std::string& name, std::string text, ContentError* error);
  void dropText(const std::string& name);  // back to the file
  void unmount();
  // Changes whenever what the store reads may change (mount, putText, dropText, unmount), and
  // is never the same for two stores: what was derived from the documents at one revision
  // still holds while revision() answers the same.
  uint64_t revision() const { return revision_; }

  static ResourceStore& shared();

 private:
  std::string root_;
  std::map<std::string, std::string> paths_;  // asset name -> file path
  std::map<std::string, nlohmann::json> cache_;
  std::map<std::string, std::string> texts_;  // asset name -> text read in place of its file
  uint64_t revision_ = nextRevision();
  static uint64_t nextRevision();
};

}  // namespace lh
