/*
 * Turns the program's arguments into CommandLine fields and writes the help text, both from the
 * one table kOptions. The argc/argv form of parse copies the arguments and hands them to the
 * vector form, which builds getopt_long's tables from kOptions, maps each code that comes back to
 * its row and lets that row's apply check the value and set the field. The first mistake ends the
 * parse with a one-line message, and fields set before it stay set. usage walks the same rows to
 * lay out the help. getopt keeps its position and results in process-wide variables, so two parses
 * must not run at the same time.
 */
#include "app/support/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <getopt.h>
#include <limits>
#include <string_view>

namespace lh {
namespace {

// A whole decimal number in [min, max], or nullopt ("12x", "", " 3" and overflow fail).
template <class Int>
std::optional<Int> parseNumber(std::string_view text, Int min, Int max) {
  // from_chars takes no leading space or plus sign, and no minus for an unsigned type, so "-1"
  // fails for --seed instead of wrapping round to a huge number.
  Int value{};
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  // The test on `at` catches trailing text: for "12x" the value is 12 but `at` stops at the x,
  // short of `end`. Overflow shows in `ec`, and the range is compared last.
  if (text.empty() || ec != std::errc() || at != end || value < min || value > max) return std::nullopt;
  return value;
}

// One command-line option. apply is a plain function pointer, so a row's lambda can capture
// nothing and reaches the options through `line` alone; that also lets the table be constexpr.
// `value` points into memory that parse frees on return, so a field must copy it, as the
// std::string fields do.
struct Option {
  std::string_view name;       // with its dashes: "--data-dir"; a string literal (getopt reads it as C text)
  // Also decides whether getopt_long demands a value, and is quoted in the message when that value
  // is missing.
  std::string_view valueName;  // "DIR"; empty for a switch, which takes no value
  std::string_view help;
  // Sets the option's field from `value` ("" for a switch); false with `error` when the
  // value is unusable.
  bool (*apply)(CommandLine& line, std::string_view value, std::string& error);
  // Doubles as the code getopt_long returns for the row, so no two rows may share a letter, and
  // '?' and ':' are taken by getopt's own error returns.
  char shortName = 0;  // the one-letter spelling ('h' for -h); 0 = none
};

// The row order is the order of the help text. Codes are worked out from the row's position, so
// rows can be moved or inserted freely. A switch's apply returns the value of its assignment,
// which is true and so reports success as well.
constexpr Option kOptions[] = {
    {"--help", "", "print this help and exit",
     [](CommandLine& c, std::string_view, std::string&) { return c.help = true; }, 'h'},
    {"--version", "", "print the version and exit",
     [](CommandLine& c, std::string_view, std::string&) { return c.version = true; }, 'V'},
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
       // The file name is also the request: main takes a picture only when this field is not
       // empty.
       c.screenshot = v;
       return true;
     }},
    {"--shot", "NAME", "the screen --screenshot draws: main, battle, clash, field, crowd, settings, win, wheel, reward, lose, loading, shop, shop-booster, shop-coin, info, daily, online or rate",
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
       // Without an x, as in "576", both halves become nullopt. "1280x720" gives 1280 and 720,
       // while "1x2x3" fails because the second half, "2x3", is not a whole number.
       const size_t x = v.find('x');
       auto w = x == std::string_view::npos ? std::nullopt : parseNumber<int>(v.substr(0, x), 64, 8192);
       auto h = x == std::string_view::npos ? std::nullopt : parseNumber<int>(v.substr(x + 1), 64, 8192);
       if (!w || !h) {
         error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192 each), not '" + std::string(v) + "'";
         return false;
       }
       // Both halves are known to be good here, so a refused size never leaves one of the two
       // fields changed.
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
       // The minimum of 0 keeps -1, the field's mark for no limit, out of reach of the command
       // line. As in the other numeric rows, the field is written only when the number passes.
       auto n = parseNumber<int64_t>(v, 0, std::numeric_limits<int64_t>::max());
       if (!n) error = "--frames needs a whole number of frames (0 or more), not '" + std::string(v) + "'";
       if (n) c.frames = *n;
       return n.has_value();
     }},
    {"--seed", "N", "seed the random numbers with N (0 to 18446744073709551615)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       // The field is an optional, so a seed of 0 asked for by the player stays distinct from no
       // seed given.
       auto n = parseNumber<uint64_t>(v, 0, std::numeric_limits<uint64_t>::max());
       if (!n) error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + std::string(v) + "'";
       if (n) c.seed = *n;
       return n.has_value();
     }},
    {"--icon", "FILE", "draw the desktop icon into the PNG FILE and exit",
     [](CommandLine& c, std::string_view v, std::string&) {
       c.iconFile = v;
       return true;
     }},
    {"--icon-size", "N", "the icon's size in pixels for --icon (16 to 1024; default 256)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       auto n = parseNumber<int>(v, 16, 1024);
       if (!n) error = "--icon-size needs a whole number of pixels from 16 to 1024, not '" + std::string(v) + "'";
       if (n) c.iconSize = *n;
       return n.has_value();
     }},
    {"--bench-render", "", "time the drawing of the fullest battle off screen, print the figures and exit",
     [](CommandLine& c, std::string_view, std::string&) { return c.benchRender = true; }},
    {"--play-save", "", "autoplay: play on the player's own save and update it, from its progress",
     [](CommandLine& c, std::string_view, std::string&) { return c.playSave = true; }},
    {"--autoplay", "", "let the bot play battles with no window (with --headless)",
     [](CommandLine& c, std::string_view, std::string&) { return c.autoplay = true; }},
    {"--progress", "P", "autoplay: start at progress P (levels won over all maps, 0 or more)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       // Negative numbers are refused because -1 in the field means that no progress was given.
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
       // Gathered in a local list first, so a bad name leaves the squad as it was.
       std::vector<std::string> kinds;
       size_t start = 0;
       while (true) {
         const size_t comma = v.find(',', start);
         // For "P_Swat,P_Tank" the first comma is at 6, giving "P_Swat"; the next search starts at
         // 7, finds no comma and takes the rest, "P_Tank".
         const std::string_view name = v.substr(start, comma == std::string_view::npos ? v.npos : comma - start);
         // Catches an empty value, a doubled comma and a trailing one: after "P_Swat," the search
         // starts at the end of the text and the name is empty. Whether a kind exists is not
         // checked here.
         if (name.empty()) {
           error = "--squad needs kind names separated by commas (as P_Swat,P_Tank), not '" + std::string(v) + "'";
           return false;
         }
         kinds.emplace_back(name);
         if (comma == std::string_view::npos) break;
         start = comma + 1;
       }
       // Replaces the whole list, so a second --squad overrides the first and does not add to it.
       c.squad = std::move(kinds);
       return true;
     }},
    {"--unit-level", "L", "autoplay: give the squad's kinds level L (1 to 100; each kind stops at its maximum)",
     [](CommandLine& c, std::string_view v, std::string& error) {
       // Starts at 1 because 0 in the field means that no level was asked for.
       auto n = parseNumber<int>(v, 1, 100);
       if (!n) error = "--unit-level needs a whole number from 1 to 100, not '" + std::string(v) + "'";
       if (n) c.unitLevel = *n;
       return n.has_value();
     }},
    {"--replay", "FILE", "play the recorded battle FILE again: in a window, or with --headless (and --report R) check it ends as recorded",
     [](CommandLine& c, std::string_view v, std::string& error) {
       // An empty name has to be an error: main reads an empty replayFile as no replay and would
       // go on to another kind of run.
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

// The long options as getopt_long reads them. An option with a one-letter spelling returns
// that letter, the others kFirstLongOnly + their row, so either leads back to the row.
constexpr int kFirstLongOnly = 256;
constexpr size_t kOptionCount = std::size(kOptions);

// With rows counted from 0, --help gives 'h' (104) and --data-dir, in row 2, gives 258. Starting
// at 256 keeps the row codes clear of every letter and of getopt's '?' and ':'.
int optionCode(size_t row) { return kOptions[row].shortName ? kOptions[row].shortName : kFirstLongOnly + int(row); }

// Serves both the codes getopt_long returns and the optopt it leaves after an error. The latter is
// 0 for a long name it does not know, which gives nullptr here.
const Option* optionOfCode(int code) {
  for (size_t row = 0; row < kOptionCount; ++row)
    if (code != 0 && optionCode(row) == code) return &kOptions[row];
  return nullptr;
}

// The words of `text` laid into lines of at most `width` characters (a longer word stands alone).
std::vector<std::string> wrap(std::string_view text, size_t width) {
  // Starts with one empty line, so lines.back() is valid throughout and an empty text still yields
  // one line.
  std::vector<std::string> lines(1);
  size_t at = 0;
  while (at < text.size()) {
    const size_t space = text.find(' ', at);
    const std::string_view word = text.substr(at, space == std::string_view::npos ? text.npos : space - at);
    at = space == std::string_view::npos ? text.size() : space + 1;
    // Leading or doubled spaces give empty words, which are dropped.
    if (word.empty()) continue;
    // The 1 is the joining space. At width 10, "the lane" has 8 characters, and adding "holds"
    // would make 8 + 1 + 5 = 14, so "holds" opens a new line. An empty line takes its word
    // whatever the length.
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > width) lines.emplace_back();
    if (!lines.back().empty()) lines.back().push_back(' ');
    lines.back().append(word);
  }
  return lines;
}

}  // namespace

bool CommandLine::parse(const std::vector<std::string>& args, std::string* error) {
  // Returns false so that each mistake below is a single return statement; a caller that wants no
  // message may pass a null `error`.
  auto fail = [&](std::string m) {
    if (error) *error = std::move(m);
    return false;
  };
  // getopt_long reads a C argument vector and may reorder it; it gets copies.
  std::vector<std::string> words;
  words.reserve(args.size() + 1);
  words.emplace_back("lanehold");
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers are taken only once `words` is complete, since growing the vector could move the
  // strings. It must stay unchanged until the loop ends, because optarg points into it too.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  std::vector<option> longOptions;
  std::string shortOptions = ":";  // a missing value is told apart from an unknown option
  for (size_t row = 0; row < kOptionCount; ++row) {
    const Option& o = kOptions[row];
    // Skips the two dashes, which getopt_long does not expect in a name.
    longOptions.push_back({o.name.data() + 2, o.valueName.empty() ? no_argument : required_argument, nullptr,
                           optionCode(row)});
    if (o.shortName) shortOptions.append(1, o.shortName).append(o.valueName.empty() ? "" : ":");
  }
  // The all-zero entry marks the end of the table for getopt_long, which is given no count.
  longOptions.push_back({nullptr, 0, nullptr, 0});

  const int argc = int(words.size());
  optind = 0;  // glibc starts afresh, so the parser can be used more than once
  opterr = 0;  // the messages below name the option; getopt's own would go to stderr
  std::string message;
  while (true) {
    // For "--size=1280x720" this returns 256 + 6 = 262 and leaves "1280x720" in optarg. An exact
    // name wins over a longer one it begins, so "--icon" is not ambiguous with "--icon-size".
    const int code = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    if (code == -1) break;
    // For a long option without a separate value, the word just read is the one before optind. The
    // view is used only to word the error messages.
    const std::string_view arg = argv[size_t(std::min(optind, argc)) - 1];
    if (code == '?' || code == ':') {
      const Option* known = optionOfCode(optopt);
      const bool longForm = arg.rfind("--", 0) == 0;
      if (code == ':') {
        // Uses the table's name for a long option, so the abbreviation "--see" with nothing after
        // it reports "--seed needs a value (N)".
        return fail((known ? std::string(longForm ? known->name : std::string_view(arg)) : std::string(arg)) +
                    " needs a value (" + std::string(known ? known->valueName : "") + ")");
      }
      // Must come before the optopt test below: "--help=1" leaves 'h' in optopt and would
      // otherwise be reported as an unknown '-h'.
      if (known && longForm) return fail(std::string(known->name) + " takes no value");
      if (optopt != 0) return fail("unknown option '-" + std::string(1, char(optopt)) + "'");
      const std::string_view name = arg.substr(0, arg.find('='));
      // getopt_long returns the same '?' for an unknown name and an ambiguous one, so the names
      // that begin with the typed text are counted: "--sh" fits --shot and --shop and is
      // ambiguous, "--foo" fits none.
      size_t matches = 0;
      for (const Option& o : kOptions) matches += o.name.substr(0, name.size()) == name;
      if (matches > 1) return fail("option '" + std::string(name) + "' is ambiguous");
      return fail("unknown option '" + std::string(name) + "'");
    }
    const Option* option = optionOfCode(code);
    if (!option) return fail("unknown option '" + std::string(arg) + "'");
    // optarg is null for a switch, and a string_view must not be built from a null pointer.
    if (!option->apply(*this, optarg ? std::string_view(optarg) : std::string_view(), message)) return fail(message);
  }
  // getopt_long normally moves words that are not options to the end, so options after a stray
  // word have already been applied when it is refused here. Words after "--" end up here as well.
  if (optind < argc) return fail("unexpected argument '" + std::string(argv[size_t(optind)]) + "'");
  return true;
}

bool CommandLine::parse(int argc, char** argv, std::string* error) {
  std::vector<std::string> args;
  // Starts at 1 to leave out the program name; the other overload puts its own in front.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse(args, error);
}

std::string CommandLine::usage() {
  auto paragraph = [](std::string_view words) {
    std::string lines;
    for (const std::string& line : wrap(words, kHelpWidth)) lines.append(line).append("\n");
    return lines;
  };
  std::string text = "Usage: lanehold [OPTION]...\n";
  text += paragraph(
      "Hold the lane: place units on the battlefield, stop the waves, guard the turret. With no "
      "option the game opens its window; where there is no display the bot plays the current "
      "level headless instead.");
  text += "\nOptions:\n";
  // "  -h, --help" and "      --data-dir=DIR": the long names line up whether or not an option
  // has a short one, and every help text starts two spaces after the longest.
  auto left = [](const Option& o) {
    // The six spaces match the width of "  -h, ".
    std::string l = o.shortName ? std::string("  -") + o.shortName + ", " : std::string(6, ' ');
    l.append(o.name);
    if (!o.valueName.empty()) l.append("=").append(o.valueName);
    return l;
  };
  // The column has to be known before any row is written, hence two passes. The longest left part,
  // "--screenshot=FILE" with its indent, is 23 characters, so the help starts at column 25 and
  // wraps at 79 - 25 = 54.
  size_t column = 0;
  for (const Option& o : kOptions) column = std::max(column, left(o).size() + 2);
  for (const Option& o : kOptions) {
    std::string l = left(o);
    const std::vector<std::string> lines = wrap(o.help, kHelpWidth - column);
    for (size_t i = 0; i < lines.size(); ++i) {
      // Only the first line carries the option's name; for the others the emptied string is filled
      // with spaces up to the column.
      if (i > 0) l.clear();
      l.resize(i == 0 ? std::max(l.size() + 2, column) : column, ' ');
      text.append(l).append(lines[i]).append("\n");
    }
  }
  text += "\n";
  text += paragraph(
      "The save is kept in $XDG_DATA_HOME/lanehold (else ~/.local/share/lanehold), the log in "
      "$XDG_STATE_HOME/lanehold (else ~/.local/state/lanehold); --data-dir DIR keeps both in DIR.");
  text += "\n";
  text += paragraph(
      "Exit status: 0 when all went well, 1 for a wrong command line or a data folder that cannot "
      "be written (or a replay recorded by another version or on other content), 2 for missing or "
      "broken content, 3 for a replay that did not end as recorded.");
  return text;
}

}  // namespace lh
