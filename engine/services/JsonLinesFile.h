#pragma once
// JsonLinesFile: a record log kept as one JSON object per line, appended and flushed record by
// record so a crash loses at most the line being written.

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace lh {

class JsonLinesFile {
 public:
  // An empty path keeps nothing (a run without a data directory).
  explicit JsonLinesFile(std::string path);

  // False (with one warning for the file) when the record could not be written.
  bool append(const nlohmann::ordered_json& record);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::ofstream out_;
  bool warned_ = false;
};

}  // namespace lh
