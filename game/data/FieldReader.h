#pragma once
// Reading content and save documents field by field. A fault is raised as a FieldError that
// carries the path of the field at fault ("maps[1].levels[3].waves[0].spawnPoint"); each
// enclosing reader adds its own step to the path, so the message names the exact place.
// FieldError never leaves the data subsystem: the loaders catch it and report.
//
// Rules: a member that is absent keeps the value the record already has (unless the reader
// asks for it as required); a member of the wrong type is a fault; members nobody reads are
// ignored. 32-bit integers must be whole numbers in range. Enumerations are read from their
// value name ("P_Swat") or their number, and must name a defined value.

#include "engine/core/EnumNames.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace lh {

class FieldError : public std::runtime_error {
 public:
  FieldError(std::string path, const std::string& message)
      : std::runtime_error(message), path_(std::move(path)) {}
  // Path of the field at fault, outermost step first; empty for the document itself.
  const std::string& path() const { return path_; }
  // Adds an outer step: a member name or an "[index]".
  void prefix(const std::string& step) {
    if (path_.empty()) path_ = step;
    else if (path_[0] == '[') path_ = step + path_;
    else path_ = step + "." + path_;
  }

 private:
  std::string path_;
};

namespace fields {

using Json = nlohmann::json;


// Every reader, declared first so that each can use the others whatever their order below.
inline void readValue(const Json& j, bool& out);
inline void readValue(const Json& j, int32_t& out);
inline void readValue(const Json& j, float& out);
inline void readValue(const Json& j, std::string& out);
template <NamedEnum E>
void readValue(const Json& j, E& out);
template <class T>
  requires std::is_class_v<T>
void readValue(const Json& j, T& out);
template <class T>
void readValue(const Json& j, std::optional<T>& out);
template <class T>
void readValue(const Json& j, std::shared_ptr<T>& out);
template <class T>
void readValue(const Json& j, std::vector<T>& out);

[[noreturn]] inline void fail(const std::string& message) { throw FieldError({}, message); }

// "expected X, found <json type>"
[[noreturn]] inline void expected(std::string_view what, const Json& j) {
  fail(fmt::format("expected {}, found {}", what, j.type_name()));
}

inline void readValue(const Json& j, bool& out) {
  if (!j.is_boolean()) expected("true or false", j);
  out = j.get<bool>();
}

inline void readValue(const Json& j, int32_t& out) {
  if (j.is_number_integer()) {
    if (j.is_number_unsigned()) {
      const uint64_t v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) fail("number out of the 32-bit range");
      out = static_cast<int32_t>(v);
      return;
    }
    const int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      fail("number out of the 32-bit range");
    out = static_cast<int32_t>(v);
    return;
  }
  if (j.is_number_float()) {
    const double v = j.get<double>();
    if (!std::isfinite(v) || v != std::floor(v)) fail("expected a whole number");
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      fail("number out of the 32-bit range");
    out = static_cast<int32_t>(v);
    return;
  }
  expected("a whole number", j);
}

inline void readValue(const Json& j, float& out) {
  if (!j.is_number()) expected("a number", j);
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) fail("number out of range");
  out = static_cast<float>(v);
}

inline void readValue(const Json& j, std::string& out) {
  if (!j.is_string()) expected("text", j);
  out = j.get<std::string>();
}

// "one of A, B, C" for a message.
template <NamedEnum E>
std::string enumChoices() {
  std::string text = "one of ";
  bool first = true;
  for (std::string_view name : enumNames<E>()) {
    if (!first) text += ", ";
    text += name;
    first = false;
  }
  return text;
}

template <NamedEnum E>
std::optional<E> enumFromNumber(int64_t n) {
  for (E v : enumValues<E>())
    if (static_cast<int64_t>(v) == n) return v;
  return std::nullopt;
}

template <NamedEnum E>
void readValue(const Json& j, E& out) {
  std::optional<E> v;
  if (j.is_string()) {
    v = enumFromName<E>(j.get_ref<const std::string&>());
    if (!v) fail(fmt::format("'{}' is not {}", j.get_ref<const std::string&>(), enumChoices<E>()));
  } else if (j.is_number_integer()) {
    int32_t n = 0;
    readValue(j, n);
    v = enumFromNumber<E>(n);
    if (!v) fail(fmt::format("{} is not the number of {}", n, enumChoices<E>()));
  } else {
    expected(fmt::format("a name ({})", enumChoices<E>()), j);
  }
  out = *v;
}

// Records: anything with a from_json(const Json&, T&) found by argument-dependent look-up.
// A record is written as an object unless it declares kJsonMayBeList.
template <class T>
  requires std::is_class_v<T>
void readValue(const Json& j, T& out) {
  if constexpr (!requires { T::kJsonMayBeList; })
    if (!j.is_object()) expected("an object", j);
  from_json(j, out);
}

template <class T>
void readValue(const Json& j, std::optional<T>& out) {
  T v{};
  readValue(j, v);
  out = std::move(v);
}

template <class T>
void readValue(const Json& j, std::shared_ptr<T>& out) {
  auto v = std::make_shared<T>();
  readValue(j, *v);
  out = std::move(v);
}

template <class T>
void readValue(const Json& j, std::vector<T>& out) {
  if (!j.is_array()) expected("a list", j);
  std::vector<T> list;
  list.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    T v{};
    try {
      readValue(j[i], v);
    } catch (FieldError& e) {
      e.prefix(fmt::format("[{}]", i));
      throw;
    }
    list.push_back(std::move(v));
  }
  out = std::move(list);
}

enum class Need { Optional, Required };

// Reads member `name` of object `j` into `out`. An absent member leaves `out` as it is (or
// is a fault when required); null counts as absent.
template <class T>
void read(const Json& j, const char* name, T& out, Need need = Need::Optional) {
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) {
    if (need == Need::Required) throw FieldError(name, "missing");
    return;
  }
  try {
    readValue(*it, out);
  } catch (FieldError& e) {
    e.prefix(name);
    throw;
  } catch (const nlohmann::json::exception& e) {
    throw FieldError(name, e.what());
  }
}

}  // namespace fields
}  // namespace lh
