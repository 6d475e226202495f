#include "engine/services/JsonLinesFile.h"

#include "engine/core/Log.h"

namespace lh {

JsonLinesFile::JsonLinesFile(std::string path) : path_(std::move(path)) {}

bool JsonLinesFile::append(const nlohmann::ordered_json& record) {
  if (path_.empty()) return true;
  if (!out_.is_open()) out_.open(path_, std::ios::binary | std::ios::app);
  if (out_.is_open()) {
    // Text that is not valid UTF-8 is replaced rather than aborting the record.
    out_ << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    out_.flush();
  }
  if (out_.is_open() && out_) return true;
  if (!warned_) log::warn("Could not write records to {}", path_);
  warned_ = true;
  out_.close();
  out_.clear();
  return false;
}

}  // namespace lh
