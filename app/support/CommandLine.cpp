#include "app/support/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace lh {
namespace {

// A whole decimal number in [min, max], or nullopt ("12x", "", " 3" and overflow fail).
template <class Int>
std::optional<Int> parseNumber(std::string_view text, Int min, Int max) {
  Int value{};
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || at != end || value < min || value > max) return std::nullopt;
  return value;
}

struct Option {
  std::string_view name;       // with its dashes: "--data-dir"
  std::string_view valueName;  // "DIR"; empty for a switch, which takes no value
  std::string_view help;
  // Sets the option's field from `value` ("" for a switch); false with `error` when the
  // value is unusable.
  bool (*apply)(CommandLine& line, std::string_view value, std::string& error);
};

constexpr Option kOptions[] = {
    {"--help", "", "print this help and exit",
     [](CommandLine& c, std::string_view, std::string&) { return c.help = true; }},
    {"--version", "", "print the version and exit",
     [](CommandLine& c, std::string_view, std::string&) { return c.version = true; }},
    {"--data-dir", "DIR", "keep preferences, logs and reports in DIR",
     [](CommandLine& c, std::string_view v, std::string&) {
       c.dataDir = v;
       return true;
     }},
    {"--content", "DIR", "read the game content from DIR",
     [](CommandLine& c, std::string_view v, std::string&) {
       c.contentDir = v;
       return true;
     }},
    {"--screenshot", "FILE", "draw a screen off screen into the PNG FILE and exit",
     [](CommandLine& c, std::string_view v, std::string&) {
       c.screenshot = v;
       return true;
     }},
    {"--shot", "NAME", "the screen --screenshot draws: main, battle, clash, field, settings, win, wheel, reward, lose, loading, shop, shop-booster, shop-coin, info or daily",
     [](CommandLine& c, std::string_view v, std::string& error) {
       if (v.empty()) {
         error = "--shot needs the name of a screen";
         return false;
       }
       c.shot = v;  // the game checks the name against the screens it can draw
       return true;
     }},
    {"--size", "WxH", "the picture's size in pixels for --screenshot and --bench-render (default 576x1024; e.g. 1280x720)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       const size_t x = v.find('x');
       auto w = x == std::string_view::npos ? std::nullopt : parseNumber<int>(v.substr(0, x), 64, 8192);
       auto h = x == std::string_view::npos ? std::nullopt : parseNumber<int>(v.substr(x + 1), 64, 8192);
       if (!w || !h) {
         error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192 each), not '" + std::string(v) + "'";
         return false;
       }
       c.shotWidth = *w;
       c.shotHeight = *h;
       return true;
     }},
    {"--print-save", "", "print the stored save document and exit",
     [](CommandLine& c, std::string_view, std::string&) { return c.printSave = true; }},
    {"--reset-save", "", "start over: forget the stored save (as the settings' reset does) and exit",
     [](CommandLine& c, std::string_view, std::string&) { return c.resetSave = true; }},
    {"--headless", "", "run without a window or sound",
     [](CommandLine& c, std::string_view, std::string&) { return c.headless = true; }},
    {"--frames", "N", "stop after N frames",
     [](CommandLine& c, std::string_view v, std::string& error) {
       auto n = parseNumber<int64_t>(v, 0, std::numeric_limits<int64_t>::max());
       if (!n) error = "--frames needs a whole number of frames (0 or more), not '" + std::string(v) + "'";
       if (n) c.frames = *n;
       return n.has_value();
     }},
    {"--seed", "N", "seed the random numbers with N (0 to 18446744073709551615)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       auto n = parseNumber<uint64_t>(v, 0, std::numeric_limits<uint64_t>::max());
       if (!n) error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + std::string(v) + "'";
       if (n) c.seed = *n;
       return n.has_value();
     }},
    {"--icon", "FILE", "draw the desktop icon (256 x 256) into the PNG FILE and exit",
     [](CommandLine& c, std::string_view v, std::string&) {
       c.iconFile = v;
       return true;
     }},
    {"--bench-render", "", "time the drawing of the fullest battle off screen, print the figures and exit",
     [](CommandLine& c, std::string_view, std::string&) { return c.benchRender = true; }},
    {"--play-save", "", "autoplay: play on the player's own save and update it, from its progress",
     [](CommandLine& c, std::string_view, std::string&) { return c.playSave = true; }},
    {"--autoplay", "", "let the bot play battles with no window (with --headless)",
     [](CommandLine& c, std::string_view, std::string&) { return c.autoplay = true; }},
    {"--progress", "P", "autoplay: start at progress P (levels won over all maps, 0 or more)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       auto n = parseNumber<int>(v, 0, 1000000);
       if (!n) error = "--progress needs a whole number from 0 to 1000000, not '" + std::string(v) + "'";
       if (n) c.progress = *n;
       return n.has_value();
     }},
    {"--levels", "N", "autoplay: play N battles in a row (a lost level is played again)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       auto n = parseNumber<int>(v, 1, 100000);
       if (!n) error = "--levels needs a whole number from 1 to 100000, not '" + std::string(v) + "'";
       if (n) c.levels = *n;
       return n.has_value();
     }},
    {"--squad", "KINDS", "autoplay: equip these player kinds, comma-separated (or 'bought': a squad of bought kinds)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       std::vector<std::string> kinds;
       size_t start = 0;
       while (true) {
         const size_t comma = v.find(',', start);
         const std::string_view name = v.substr(start, comma == std::string_view::npos ? v.npos : comma - start);
         if (name.empty()) {
           error = "--squad needs kind names separated by commas (as P_Swat,P_Tank), not '" + std::string(v) + "'";
           return false;
         }
         kinds.emplace_back(name);
         if (comma == std::string_view::npos) break;
         start = comma + 1;
       }
       c.squad = std::move(kinds);
       return true;
     }},
    {"--unit-level", "L", "autoplay: give the squad's kinds level L (1 to 100; each kind stops at its maximum)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       auto n = parseNumber<int>(v, 1, 100);
       if (!n) error = "--unit-level needs a whole number from 1 to 100, not '" + std::string(v) + "'";
       if (n) c.unitLevel = *n;
       return n.has_value();
     }},
    {"--replay", "FILE", "play the recorded battle FILE again: in a window, or with --headless (and --report R) check it ends as recorded",
     [](CommandLine& c, std::string_view v, std::string& error) {
       if (v.empty()) error = "--replay needs a replay file";
       c.replayFile = v;
       return !v.empty();
     }},
    {"--shop", "", "autoplay: spend the coins in the shop between battles and after a loss, as a saving player would",
     [](CommandLine& c, std::string_view, std::string&) { return c.shop = true; }},
    {"--no-units", "", "autoplay: place no unit (the turret fights alone)",
     [](CommandLine& c, std::string_view, std::string&) { return c.noUnits = true; }},
    {"--dev", "", "a developer's start: the cheat panel on F1 and the free camera",
     [](CommandLine& c, std::string_view, std::string&) { return c.developer = true; }},
    {"--record", "FILE", "record a video (.mp4) at 60 frames a second of game time, in the window or with --headless --autoplay (needs ffmpeg)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       if (v.empty()) error = "--record needs a file name";
       c.recordFile = v;
       return !v.empty();
     }},
    {"--report", "FILE", "autoplay: write the results as JSON to FILE",
     [](CommandLine& c, std::string_view v, std::string& error) {
       if (v.empty()) error = "--report needs a file name";
       c.reportFile = v;
       return !v.empty();
     }},
};

const Option* findOption(std::string_view name) {
  for (const Option& o : kOptions) {
    if (o.name == name) return &o;
  }
  return nullptr;
}

}  // namespace

bool CommandLine::parse(const std::vector<std::string>& args, std::string* error) {
  std::string message;
  auto fail = [&](std::string m) {
    if (error) *error = std::move(m);
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (arg.rfind("--", 0) == 0) {
      if (size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    }
    const Option* option = findOption(name);
    if (!option) {
      if (arg.rfind("-", 0) == 0) return fail("unknown option '" + std::string(name) + "'");
      return fail("unexpected argument '" + std::string(arg) + "'");
    }
    std::string_view value;
    if (option->valueName.empty()) {
      if (inlineValue) return fail(std::string(name) + " takes no value");
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && std::string_view(args[i + 1]).rfind("--", 0) != 0) {
      value = args[++i];
    } else {
      return fail(std::string(name) + " needs a value (" + std::string(option->valueName) + ")");
    }
    if (!option->apply(*this, value, message)) return fail(message);
  }
  return true;
}

bool CommandLine::parse(int argc, char** argv, std::string* error) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse(args, error);
}

std::string CommandLine::usage() {
  std::string text = "Usage: lanehold [options]\n\nOptions:\n";
  // Help texts start in one column, two spaces after the longest option.
  size_t column = 0;
  for (const Option& o : kOptions) column = std::max(column, 2 + o.name.size() + 1 + o.valueName.size() + 2);
  for (const Option& o : kOptions) {
    std::string left = "  ";
    left.append(o.name);
    if (!o.valueName.empty()) left.append(" ").append(o.valueName);
    left.resize(std::max(left.size() + 2, column), ' ');
    text.append(left).append(o.help).append("\n");
  }
  return text;
}

}  // namespace lh
