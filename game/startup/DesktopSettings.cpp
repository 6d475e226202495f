/*
 * Reads and writes the desktop settings as JSON. load overwrites only the fields that pass their
 * check and leaves the rest as the object had them, so it belongs on a fresh object if missing
 * fields are to mean the defaults. save writes the text of toJson to a side file and renames that
 * over the real one. The field names in toJson and load must stay the same, since each reads or
 * writes what the other expects.
 */
#include "game/startup/DesktopSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace lh {

namespace {

using nlohmann::json;

// Smallest and largest width or height accepted from the file, both ends included.
constexpr int kMinWindow = 64;
constexpr int kMaxWindow = 16384;

}  // namespace

bool DesktopSettings::load(const std::string& path, std::vector<std::string>* problems) {
  // A caller that passes null for problems still gets the defaults, just without the messages.
  auto problem = [&](const std::string& field, const std::string& what) {
    if (problems) problems->push_back(fmt::format("{}: {}: {}; the default is used", path, field, what));
  };
  std::ifstream in(path);
  if (!in) return true;  // no file yet: every default
  std::stringstream text;
  text << in.rdbuf();
  // The false turns parse exceptions off: broken text, such as a missing brace, gives a discarded
  // value that fails the object test below.
  const json doc = json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) {
    if (problems) problems->push_back(fmt::format("{}: not a JSON object; every setting is the default", path));
    return false;
  }
  if (auto w = doc.find("window"); w != doc.end()) {
    // value() throws on anything but an object, hence the test first. A missing side becomes null
    // and fails the integer check.
    const json width = w->is_object() ? w->value("width", json()) : json();
    const json height = w->is_object() ? w->value("height", json()) : json();
    // The type tests stand before get, which throws on a string. The pair is taken or refused
    // whole: 576 by 1024 passes, 576 by 40 leaves both sides unchanged, and 1024.0 is no integer.
    const bool usable = width.is_number_integer() && height.is_number_integer() && width.get<int>() >= kMinWindow &&
                        height.get<int>() >= kMinWindow && width.get<int>() <= kMaxWindow &&
                        height.get<int>() <= kMaxWindow;
    if (usable) {
      windowWidth = width.get<int>();
      windowHeight = height.get<int>();
    } else {
      problem("window", fmt::format("needs a whole width and height from {} to {}", kMinWindow, kMaxWindow));
    }
  }
  if (auto v = doc.find("volume"); v != doc.end()) {
    if (!v->is_object()) {
      problem("volume", "needs an object with music and sounds");
    } else {
      // Each volume is judged alone: music at 1.5 is refused while sounds at 0.5 is still taken. A
      // name left out is no problem.
      for (auto [name, field] : {std::pair<const char*, float*>{"music", &musicVolume}, {"sounds", &soundVolume}}) {
        auto it = v->find(name);
        if (it == v->end()) continue;
        if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 1) {
          *field = it->get<float>();
        } else {
          problem(fmt::format("volume.{}", name), "needs a number from 0 to 1");
        }
      }
    }
  }
  if (auto k = doc.find("keys"); k != doc.end()) {
    if (!k->is_object()) {
      problem("keys", "needs an object of action names and key names");
    } else {
      for (auto it = k->begin(); it != k->end(); ++it) {
        const std::string field = "keys." + it.key();
        const auto action = KeyBindings::named(it.key());
        if (!action) {
          problem(field, "is no action the game has");
          continue;
        }
        // A bare number is not a string, so 7 without quotes ends as Unknown and is refused, while
        // "7" is looked up.
        const Key key = it->is_string() ? keyNamed(it->get<std::string>()) : Key::Unknown;
        if (key == Key::Unknown) {
          problem(field, "names no key (keys are written as A, 7, F12, Space, Escape, Enter, Tab, Left, Minus, ...)");
          continue;
        }
        keys.set(*action, key);
      }
    }
  }
  return true;
}

std::string DesktopSettings::toJson() const {
  json doc;
  // A size not yet known is left out, because load would refuse a 0 with a warning at the next
  // start.
  if (windowWidth > 0 && windowHeight > 0) doc["window"] = {{"width", windowWidth}, {"height", windowHeight}};
  // Two decimals: a slider's position, not a float's last digits.
  auto rounded = [](float v) { return std::round(double(v) * 100.0) / 100.0; };
  // 0.8f widened to double is about 0.800000012; times 100, rounded and divided again it is
  // written as 0.8.
  doc["volume"] = {{"music", rounded(musicVolume)}, {"sounds", rounded(soundVolume)}};
  json bindings = json::object();
  // Every action is written, changed or not, so the file shows a player all that can be rebound.
  for (int i = 0; i < int(DesktopAction::Count); ++i)
    bindings[KeyBindings::name(DesktopAction(i))] = keyName(keys.key(DesktopAction(i)));
  doc["keys"] = bindings;
  return doc.dump(2) + "\n";
}

bool DesktopSettings::save(const std::string& path, std::string* error) const {
  namespace fs = std::filesystem;
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::error_code ec;
  const fs::path file(path);
  // A bare file name has no folder to make. A folder that already exists is no error.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return fail(fmt::format("{}: the folder cannot be made: {}", path, ec.message()));
  // The side file sits next to the real one, which keeps the rename within one folder.
  const fs::path temporary = file.string() + ".new";
  {
    // The stream has a block of its own so that the file is closed before the rename; some systems
    // refuse to move an open one.
    std::ofstream out(temporary, std::ios::trunc);
    out << toJson();
    // Short text may wait in the buffer, so a full disk can show only at the flush. Failing here
    // leaves the old settings untouched.
    if (!out.flush()) return fail(fmt::format("{}: cannot be written", temporary.string()));
  }
  fs::rename(temporary, file, ec);
  if (ec) return fail(fmt::format("{}: cannot be replaced: {}", path, ec.message()));
  return true;
}

}  // namespace lh
