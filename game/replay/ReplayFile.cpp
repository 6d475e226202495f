/*
 * Turns a recorded battle into text and back, one JSON object per line: a header, then inputs and
 * checks, then an optional end line. Each line builder has its mirror in parse, so a field added
 * or renamed on one side must change on the other. parse tells the lines apart by their keys: the
 * first non-empty line is the header, "check" and "end" mark theirs, and the rest is read as
 * input. Reader fetches the fields and keeps the first fault, which parse hands back; read adds
 * the file's path to it.
 */
#include "game/replay/ReplayFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace lh {

namespace {

using Json = nlohmann::ordered_json;

// One table serves writing and reading, so a new input kind needs its entry here to be written
// under a name that parse accepts.
constexpr std::pair<BattleInput::Kind, const char*> kKindNames[] = {
    {BattleInput::Kind::Select, "select"}, {BattleInput::Kind::Place, "place"},  {BattleInput::Kind::Release, "release"},
    {BattleInput::Kind::Speed, "speed"},   {BattleInput::Kind::Pause, "pause"},  {BattleInput::Kind::Resume, "resume"},
    {BattleInput::Kind::Booster, "booster"}, {BattleInput::Kind::Refill, "refill"},
};

const char* kindName(BattleInput::Kind kind) {
  for (const auto& [k, name] : kKindNames)
    if (k == kind) return name;
  // Not in the table, so parse refuses a line that carries it.
  return "?";
}

// Sixteen digits with leading zeros: 255 becomes 00000000000000ff.
std::string hex(uint64_t v) { return fmt::format("{:016x}", v); }

// Reading: every field is checked, and the first fault names its line and field.
struct Reader {
  int line = 0;
  std::string error;
  // Returns false so that a caller can report and give up in one statement. Later faults do not
  // replace the first, which lets a precise message outlive a general one such as "bad entry".
  bool fail(const std::string& field, const std::string& what) {
    if (error.empty()) error = fmt::format("line {}, field \"{}\": {}", line, field, what);
    return false;
  }
  template <class T>
  bool get(const Json& j, const char* field, T& out) {
    auto it = j.find(field);
    if (it == j.end()) return fail(field, "missing");
    try {
      out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
      return fail(field, "of the wrong type");
    }
    return true;
  }
  // The whole text has to be a number: for "12xz" the conversion stops after 2 of 4 characters and
  // the field is refused. A value beyond 64 bits throws and ends up in the same catch.
  bool hexField(const Json& j, const char* field, uint64_t& out) {
    std::string text;
    if (!get(j, field, text)) return false;
    size_t used = 0;
    try {
      out = std::stoull(text, &used, 16);
    } catch (const std::exception&) {
      used = 0;
    }
    // The test for empty text is needed because used and size are then both 0 and would match.
    return used == text.size() && !text.empty() ? true : fail(field, "not a hexadecimal number");
  }
  bool unit(const Json& j, const char* field, UnitType& out) {
    std::string name;
    if (!get(j, field, name)) return false;
    auto kind = enumFromName<UnitType>(name);
    if (!kind) return fail(field, "no unit kind \"" + name + "\"");
    out = *kind;
    return true;
  }
  bool vec(const Json& j, const char* field, float* out, size_t n) {
    std::vector<float> v;
    if (!get(j, field, v)) return false;
    // The count is checked before anything is written, so `out` needs room for n floats and stays
    // untouched on a fault.
    if (v.size() != n) return fail(field, fmt::format("needs {} numbers", n));
    for (size_t i = 0; i < n; ++i) out[i] = v[i];
    return true;
  }
};

}  // namespace

// The ordered JSON type keeps the fields in the order they are assigned here.
std::string ReplayFile::headerLine(const ReplayHeader& h) {
  Json j;
  j["lanehold_replay"] = ReplayHeader::kFormat;
  j["version"] = h.version;
  j["content"] = h.content;
  j["session_seed"] = h.sessionSeed;
  j["battle_seed"] = h.battleSeed;
  j["step_phase"] = h.stepPhase;
  j["progress"] = h.progress;
  j["map"] = h.map;
  j["level"] = h.level;
  // Made an array explicitly: a default Json would be written as null for an empty squad, and
  // parse insists on a list. The boosters below start as an object for the same reason.
  Json squad = Json::array();
  // The library turns a braced list into an object when each inner item is a pair that starts with
  // a string, so an entry reads {"kind": ..., "level": ...}.
  for (const auto& [kind, level] : h.squad) squad.push_back({{"kind", std::string(enumName(kind))}, {"level", level}});
  j["squad"] = std::move(squad);
  j["attack_level"] = h.attackLevel;
  j["health_level"] = h.healthLevel;
  Json boosters = Json::object();
  for (const auto& [kind, count] : h.boosters) boosters[std::string(enumName(kind))] = count;
  j["boosters"] = std::move(boosters);
  j["speed"] = h.speed;
  j["earlier"] = h.earlier;
  j["battles_before"] = h.battlesBefore;
  j["retried"] = h.retried;
  return j.dump();
}

std::string ReplayFile::inputLine(const BattleInput& in) {
  Json j;
  j["frame"] = in.frame;
  j["step"] = in.step;
  j["input"] = kindName(in.kind);
  // Only the fields that the kind needs are written, and parse demands the same ones. Kinds that
  // end in the default case are told by frame, step and name alone.
  switch (in.kind) {
    case BattleInput::Kind::Select: j["unit"] = std::string(enumName(in.unit)); break;
    case BattleInput::Kind::Place:
      j["unit"] = std::string(enumName(in.unit));
      j["at"] = {in.at.x, in.at.y, in.at.z};
      // The quaternion goes out with w first; parse hands the four numbers to glm::quat in this
      // order.
      j["facing"] = {in.facing.w, in.facing.x, in.facing.y, in.facing.z};
      j["drag"] = in.drag;
      break;
    case BattleInput::Kind::Speed: j["speed"] = in.speed; break;
    case BattleInput::Kind::Booster: j["booster"] = std::string(enumName(in.booster)); break;
    default: break;
  }
  return j.dump();
}

std::string ReplayFile::checkLine(const BattleCheck& c) {
  Json j;
  // The key holds the step and also marks the line as a check, so no input line may use "check" or
  // "end" as a field name.
  j["check"] = c.step;
  j["sum"] = hex(c.sum);
  return j.dump();
}

std::string ReplayFile::endLine(const BattleEnd& e) {
  Json j;
  j["end"] = e.result;
  j["frames"] = e.frames;
  j["steps"] = e.steps;
  j["kills"] = e.kills;
  j["turret_health"] = e.turretHealth;
  Json units = Json::array();
  // A unit is a bare list of four, kind, side, x and z, so the positions in it matter to parse.
  for (const BattleEnd::LiveUnit& u : e.units)
    units.push_back({std::string(enumName(u.kind)), u.enemy ? "enemy" : "player", u.x, u.z});
  j["units"] = std::move(units);
  j["digest"] = hex(e.digest);
  return j.dump();
}

std::string ReplayFile::text() const {
  std::string out = headerLine(header) + "\n";
  // Checks and inputs interleave by step, as they were written.
  size_t c = 0;
  for (const BattleInput& in : inputs) {
    // A check goes before an input of the same step. Checks at 10 and 20 with inputs at 10 and 15
    // come out as check 10, input 10, input 15, check 20. Both lists must already be in ascending
    // step order.
    for (; c < checks.size() && checks[c].step <= in.step; ++c) out += checkLine(checks[c]) + "\n";
    out += inputLine(in) + "\n";
  }
  for (; c < checks.size(); ++c) out += checkLine(checks[c]) + "\n";
  if (end) out += endLine(*end) + "\n";
  return out;
}

// Fills a local file and moves it to `out` only at the very end, so a failed parse leaves `out` as
// it was. `error` may be null; `out` may not.
bool ReplayFile::parse(const std::string& text, ReplayFile* out, std::string* error) {
  Reader r;
  ReplayFile file;
  std::istringstream lines(text);
  std::string line;
  bool sawHeader = false;
  auto fail = [&] {
    if (error) *error = r.error;
    return false;
  };
  while (std::getline(lines, line)) {
    // Counted before empty lines are skipped, so the number in a message is the line's real place
    // in the text.
    ++r.line;
    if (line.empty()) continue;
    // The last argument turns exceptions off; broken text gives a discarded value instead. A line
    // such as 5 is valid JSON but no object, so it needs the second test.
    const Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      // A last line cut short: the game stopped while writing it.
      if (lines.peek() == std::char_traits<char>::eof() && !text.empty() && text.back() != '\n') break;
      r.fail("(line)", "not a JSON object");
      return fail();
    }
    if (!sawHeader) {
      int format = 0;
      if (!r.get(j, "lanehold_replay", format)) return fail();
      // Checked ahead of the other fields, so a file of another format is reported as such and not
      // as one with a field missing.
      if (format != ReplayHeader::kFormat) {
        r.fail("lanehold_replay", fmt::format("format {} is not the {} this game reads", format, ReplayHeader::kFormat));
        return fail();
      }
      ReplayHeader& h = file.header;
      if (!r.get(j, "version", h.version) || !r.get(j, "content", h.content) || !r.get(j, "session_seed", h.sessionSeed) ||
          !r.get(j, "battle_seed", h.battleSeed) || !r.get(j, "step_phase", h.stepPhase) || !r.get(j, "progress", h.progress) || !r.get(j, "map", h.map) ||
          !r.get(j, "level", h.level) || !r.get(j, "attack_level", h.attackLevel) ||
          !r.get(j, "health_level", h.healthLevel) || !r.get(j, "speed", h.speed) ||
          !r.get(j, "earlier", h.earlier) || !r.get(j, "battles_before", h.battlesBefore))
        return fail();
      // The one header field that may be absent; h.retried then keeps the value it was created
      // with.
      if (j.contains("retried") && !r.get(j, "retried", h.retried)) return fail();
      auto squad = j.find("squad");
      // The comma runs r.fail first to record the fault, then fail() to copy it to `error` and
      // supply the false.
      if (squad == j.end() || !squad->is_array()) return r.fail("squad", "missing or not a list"), fail();
      for (const Json& s : *squad) {
        UnitType kind{};
        int level = 1;
        // When r.unit or r.get has already reported a fault, that one is kept; "bad entry" shows
        // only for an entry that is no object.
        if (!s.is_object() || !r.unit(s, "kind", kind) || !r.get(s, "level", level)) return r.fail("squad", "bad entry"), fail();
        h.squad.emplace_back(kind, level);
      }
      auto boosters = j.find("boosters");
      if (boosters == j.end() || !boosters->is_object()) return r.fail("boosters", "missing or not an object"), fail();
      for (auto it = boosters->begin(); it != boosters->end(); ++it) {
        auto kind = enumFromName<BoosterType>(it.key());
        if (!kind || !it->is_number_integer()) return r.fail("boosters." + it.key(), "no booster count"), fail();
        h.boosters[*kind] = it->get<int>();
      }
      sawHeader = true;
      continue;
    }
    if (j.contains("check")) {
      BattleCheck c;
      if (!r.get(j, "check", c.step) || !r.hexField(j, "sum", c.sum)) return fail();
      file.checks.push_back(c);
      continue;
    }
    if (j.contains("end")) {
      BattleEnd e;
      if (!r.get(j, "end", e.result) || !r.get(j, "frames", e.frames) || !r.get(j, "steps", e.steps) ||
          !r.get(j, "kills", e.kills) || !r.get(j, "turret_health", e.turretHealth) || !r.hexField(j, "digest", e.digest))
        return fail();
      auto units = j.find("units");
      if (units == j.end() || !units->is_array()) return r.fail("units", "missing or not a list"), fail();
      for (const Json& u : *units) {
        BattleEnd::LiveUnit live;
        // The shape is tested before u[0] is read, and a wrong shape gives an empty kind.
        auto kind = u.is_array() && u.size() == 4 && u[0].is_string() ? enumFromName<UnitType>(u[0].get<std::string>())
                                                                      : std::nullopt;
        // !kind has to come first: it stops the test before u[1] to u[3] are indexed in something
        // that is not a list of four.
        if (!kind || !u[1].is_string() || !u[2].is_number() || !u[3].is_number()) return r.fail("units", "bad entry"), fail();
        live.kind = *kind;
        // Any string other than "enemy" is read as the player's side.
        live.enemy = u[1].get<std::string>() == "enemy";
        live.x = u[2].get<float>();
        live.z = u[3].get<float>();
        e.units.push_back(live);
      }
      // A second end line would replace the first.
      file.end = std::move(e);
      continue;
    }
    BattleInput in;
    std::string kind;
    if (!r.get(j, "frame", in.frame) || !r.get(j, "step", in.step) || !r.get(j, "input", kind)) return fail();
    bool known = false;
    for (const auto& [k, name] : kKindNames)
      if (kind == name) in.kind = k, known = true;
    // Without this an unknown name would pass as whatever kind a new BattleInput starts with.
    if (!known) return r.fail("input", "no input \"" + kind + "\""), fail();
    switch (in.kind) {
      case BattleInput::Kind::Select:
        if (!r.unit(j, "unit", in.unit)) return fail();
        break;
      case BattleInput::Kind::Place: {
        float q[4];
        if (!r.unit(j, "unit", in.unit) || !r.vec(j, "at", &in.at.x, 3) || !r.vec(j, "facing", q, 4) ||
            !r.get(j, "drag", in.drag))
          return fail();
        in.facing = glm::quat(q[0], q[1], q[2], q[3]);
        break;
      }
      case BattleInput::Kind::Speed:
        if (!r.get(j, "speed", in.speed)) return fail();
        if (!(in.speed > 0)) return r.fail("speed", "not above 0"), fail();
        break;
      case BattleInput::Kind::Booster: {
        std::string name;
        if (!r.get(j, "booster", name)) return fail();
        auto b = enumFromName<BoosterType>(name);
        // Count is a value of the enumeration but no booster, so its name is refused as well.
        if (!b || *b == BoosterType::Count) return r.fail("booster", "no booster \"" + name + "\""), fail();
        in.booster = *b;
        break;
      }
      default: break;
    }
    file.inputs.push_back(in);
  }
  // Reached with empty text, with nothing but empty lines, or when the header itself was the line
  // cut short.
  if (!sawHeader) {
    if (error) *error = "the file has no replay header";
    return false;
  }
  *out = std::move(file);
  return true;
}

bool ReplayFile::read(const std::string& path, ReplayFile* out, std::string* error) {
  // Binary mode hands parse the bytes as stored, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  // An empty file leaves the text empty, and parse then reports the missing header.
  text << in.rdbuf();
  std::string why;
  if (!parse(text.str(), out, &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace lh
