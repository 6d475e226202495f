/*
 * Indexes a folder's .json files by name and parses each one only when it is first asked for.
 * mount() fills paths_; document() answers from cache_, or else parses the text held in texts_ or
 * the file, and loadJson(), verifyAll() and putText() all go through it. Only successful parses
 * are cached, so a broken asset is tried again at each request. Whatever changes an asset's text
 * must also drop its cached document and take a new revision.
 */
#include "engine/storage/ResourceStore.h"

#include "engine/core/BoundedFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace lh {
namespace {

// "line L, column C" of the byte at `offset` (0-based); columns count bytes from 1.
std::string lineAndColumn(const std::string& text, size_t offset) {
  // A file cut short puts the fault at the end of the text; the clamp keeps the scan inside it.
  offset = std::min(offset, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at line 1,
// column 2: " preamble, which would repeat the place we give ourselves.
std::string parseMessage(const char* what) {
  std::string m = what;
  if (m.rfind("[json.exception.", 0) == 0) {
    const size_t close = m.find("] ");
    if (close != std::string::npos) m.erase(0, close + 2);
  }
  // Only the first ": " ends the preamble; later colons belong to the message. Text of another
  // form is kept whole.
  if (m.rfind("parse error", 0) == 0) {
    const size_t colon = m.find(": ");
    if (colon != std::string::npos) m.erase(0, colon + 2);
  }
  return m;
}

bool readFile(const std::string& path, std::string& out, std::string& reason) {
  switch (BoundedFile::read(path, ResourceStore::kMaxFileBytes, out, reason)) {
    case BoundedFile::Result::Read: return true;
    case BoundedFile::Result::Missing: reason = "the file is gone since the content folder was read"; return false;
    // The reason left by read() continues the sentence begun here, so it must be used before it is
    // overwritten.
    case BoundedFile::Result::Refused: reason = "the file " + reason; return false;
  }
  return false;
}

// Callers may pass a null error when they only want to know whether the call worked.
void setError(ContentError* error, std::string file, std::string where, std::string message) {
  if (error) *error = ContentError{std::move(file), std::move(where), std::move(message)};
}

}  // namespace

std::string ContentError::text() const {
  std::string t = file;
  if (!where.empty()) t += ": " + where;
  return t + ": " + message;
}

// The old content is dropped first and the members are set only after every check, so a failed
// mount leaves the store empty, neither half filled nor still showing the previous folder.
bool ResourceStore::mount(const std::string& contentDir, ContentError* error) {
  unmount();
  std::error_code ec;
  if (!fs::is_directory(contentDir, ec)) {
    setError(error, contentDir, "", "the content folder does not exist or is not a folder");
    return false;
  }

  std::vector<fs::path> files;
  fs::recursive_directory_iterator it(contentDir, ec);
  // The error_code forms do not throw. A failed step sets ec and ends the loop, so ec has to be
  // looked at afterwards, or a partly listed folder would pass as complete.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The comparison is case-sensitive: "Map.JSON" is not an asset.
    if (it->path().extension() != ".json") continue;
    // Anything but a regular file under an asset's name is said as what it is, here, rather
    // than later as an asset that is missing (or as a read that never ends, for a FIFO).
    std::string statError;
    const std::string odd = BoundedFile::oddKind(it->path().string(), &statError);
    if (!odd.empty() || !statError.empty()) {
      setError(error, it->path().string(), "",
               odd.empty() ? "cannot be read (" + statError + ")" : "is " + odd + ", not a content file");
      return false;
    }
    files.push_back(it->path());
  }
  if (ec) {
    setError(error, contentDir, "", "cannot list the content folder (" + ec.message() + ")");
    return false;
  }
  // Sorted, so which of two clashing files is named first does not depend on the file system.
  std::sort(files.begin(), files.end());

  std::map<std::string, std::string> paths;
  for (const fs::path& file : files) {
    const std::string name = file.stem().string();
    // emplace() keeps the first entry, so with a/Map.json and b/Map.json the error is about
    // b/Map.json and names a/Map.json as the holder.
    auto [at, added] = paths.emplace(name, file.string());
    if (!added) {
      setError(error, file.string(), "",
               "asset name \"" + name + "\" is already used by " + at->second);
      return false;
    }
  }
  root_ = contentDir;
  paths_ = std::move(paths);
  revision_ = nextRevision();
  return true;
}

bool ResourceStore::has(const std::string& name) const { return paths_.count(name) > 0; }

// Gives the file's path even while putText() has other text in its place.
std::optional<std::string> ResourceStore::pathOf(const std::string& name) const {
  auto it = paths_.find(name);
  if (it == paths_.end()) return std::nullopt;
  return it->second;
}

// The names come out sorted, as the map keeps them.
std::vector<std::string> ResourceStore::names() const {
  std::vector<std::string> result;
  result.reserve(paths_.size());
  for (const auto& [name, path] : paths_) result.push_back(name);
  return result;
}

// The result is a copy, so it outlives unmount(), unlike the pointer from document().
std::optional<nlohmann::json> ResourceStore::loadJson(const std::string& name, ContentError* error) {
  const nlohmann::json* doc = document(name, error);
  if (!doc) return std::nullopt;
  return *doc;
}

// Pointers into cache_ stay valid while other assets are loaded, because std::map does not move
// its nodes; only erasing that entry or clearing the map ends them.
const nlohmann::json* ResourceStore::document(const std::string& name, ContentError* error) {
  if (auto cached = cache_.find(name); cached != cache_.end()) return &cached->second;
  auto found = paths_.find(name);
  if (found == paths_.end()) {
    setError(error, root_.empty() ? std::string("content") : root_, "",
             "no asset named \"" + name + "\"" + (root_.empty() ? " (no content folder is mounted)" : ""));
    return nullptr;
  }
  const std::string& path = found->second;
  std::string text;
  std::string reason;
  // Text that was put in wins over the file, which is then not read at all. Errors still name the
  // file's path.
  if (auto put = texts_.find(name); put != texts_.end()) {
    text = put->second;
  } else if (!readFile(path, text, reason)) {
    setError(error, path, "", reason);
    return nullptr;
  }
  try {
    // The parse finishes before emplace() runs, so an exception leaves nothing in the cache.
    return &cache_.emplace(name, nlohmann::json::parse(text)).first->second;
  } catch (const nlohmann::json::parse_error& e) {
    // `byte` counts from 1 and names the character that broke the parse (one past the end
    // for a file cut short).
    const size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    setError(error, path, lineAndColumn(text, offset), parseMessage(e.what()));
  } catch (const nlohmann::json::exception& e) {
    // Other exceptions, such as one for a number too large for a double, carry no byte position,
    // so only the file is named.
    setError(error, path, "", parseMessage(e.what()));
  }
  return nullptr;
}

// The documents read here stay cached, so later loads do not read the files again. A store without
// assets passes.
bool ResourceStore::verifyAll(ContentError* error) {
  for (const auto& [name, path] : paths_) {
    const nlohmann::json* doc = document(name, error);
    if (!doc) return false;
    // Only this check demands an object; document() also returns arrays and plain values.
    if (!doc->is_object()) {
      setError(error, path, "", std::string("the file holds a JSON ") + doc->type_name() + " where an object is expected");
      return false;
    }
  }
  return true;
}

bool ResourceStore::putText(const std::string& name, std::string text, ContentError* error) {
  if (!has(name)) return loadJson(name, error).has_value();  // names the missing asset
  // The cached document must go before the load below, or it would answer in place of the new
  // text. Pointers to it end here. Text that does not parse is kept, so the asset stays broken
  // until dropText() or another putText().
  texts_[name] = std::move(text);
  cache_.erase(name);
  revision_ = nextRevision();
  return loadJson(name, error).has_value();
}

void ResourceStore::dropText(const std::string& name) {
  // Without replaced text nothing changes: the cached document, pointers to it and the revision
  // all remain good.
  if (texts_.erase(name)) {
    cache_.erase(name);
    revision_ = nextRevision();
  }
}

void ResourceStore::unmount() {
  root_.clear();
  paths_.clear();
  cache_.clear();
  texts_.clear();
  revision_ = nextRevision();
}

// One counter serves every store, so changes in two stores never draw the same number. Being local
// to the function, it is ready even for a store built during static initialisation.
uint64_t ResourceStore::nextRevision() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// Built at the first call, and empty until mount() is called on it.
ResourceStore& ResourceStore::shared() {
  static ResourceStore store;
  return store;
}

}  // namespace lh
