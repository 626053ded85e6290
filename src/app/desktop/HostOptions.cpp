/*
 * Turns the command line into a `HostOptions` by way of one table, `kOptions`, whose rows pair an
 * option's name with the function that stores its operand. `Parse` finds the row and calls that
 * function, which returns false for an operand that does not serve, or throws an `Error` of its
 * own where it can say more. `Refusal` words the plain false. `Check` looks at the file system
 * once the whole line has been read, and `Usage` prints the same table.
 */
#include "app/desktop/HostOptions.h"

#include <algorithm>
#include <filesystem>

#include "app/desktop/ShippedPackage.h"
#include "bridge/host/VessaToNative.h"
#include "bridge/notch/NotchHelper.h"
#include "engine/Vocabulary.h"
#include "engine/base/Text.h"
#include "engine/platform/Files.h"

namespace {

constexpr int kLargestSide = 8192;
constexpr double kLongestStep = 60;
// `TakeSetting` refuses a key that is not listed here, and the help text prints the list.
constexpr std::string_view kSettings[] = {"objectStorage", "reportErrorUrl", "analyticsHost", "analyticsTestHost",
                                          "voiceRelay"};

struct Option {
    std::string_view name;
    /// Empty for a switch.
    std::string_view operand;
    std::string_view help;
    /// False when the operand does not serve.
    bool (*take)(HostOptions& options, const std::string& operand);
    /// What the line about an operand that does not serve says that the option takes, if more than the operand: {0}
    /// stands for the longest side, {1} for the deepest notch and {2} for the longest step.
    std::string_view takes = {};
};

// The member is a template argument, so that each instance is a plain function that fits
// `Option::take`.
template <std::string HostOptions::*Member>
bool TakeText(HostOptions& options, const std::string& text) {
    // Stored before it is tested; that does no harm, since a false result makes `Parse` throw and
    // the half-filled options are dropped.
    options.*Member = text;
    return !text.empty();
}

template <bool HostOptions::*Switch>
bool TakeSwitch(HostOptions& options, const std::string&) {
    // The assignment yields true, so a switch is never refused.
    return options.*Switch = true;
}

bool TakeSetting(HostOptions& options, const std::string& text) {
    // Only the first equals sign splits, so "voiceRelay=a=b" sets `voiceRelay` to "a=b". An empty
    // value is accepted, and a repeated key keeps its last value.
    const std::size_t equals = text.find('=');
    if (equals == text.npos) return false;
    const std::string key = text.substr(0, equals);
    if (std::ranges::find(kSettings, key) == std::end(kSettings)) throw Error("there is no setting " + key);
    options.settings[key] = text.substr(equals + 1);
    return true;
}

bool TakeSize(HostOptions& options, const std::string& text) {
    const std::vector<std::string> sides = Split(text, 'x');
    // A side that is no number becomes 0, which the test for `shorter` below refuses.
    options.width = ParseInt(sides.front()).value_or(0);
    options.height = ParseInt(sides.back()).value_or(0);
    const auto [shorter, longer] = std::minmax(options.width, options.height);
    // The count of parts matters: for "720" front and back are the same part, and both sides would
    // look valid.
    return sides.size() == 2 && shorter > 0 && longer <= kLargestSide;
}

bool TakeNotch(HostOptions& options, const std::string& text) {
    const std::vector<std::string> sides = Split(text, 'x');
    // The fallback is -1 here, because 0 is a valid width and depth.
    const int width = ParseInt(sides.front()).value_or(-1);
    const int depth = ParseInt(sides.back()).value_or(-1);
    if (sides.size() != 2 || width < 0 || width > kLargestSide || depth < 0 || depth >= NotchPlugin::kPacking)
        return false;
    // Width and depth share one number. As the depth stays below `kPacking`, two different pairs
    // cannot give the same result.
    options.notch = width * NotchPlugin::kPacking + depth;
    return true;
}

bool TakeFrames(HostOptions& options, const std::string& text) {
    options.frames = ParseInt(text);
    // An empty optional compares less than any number, so text that does not parse is refused here
    // too.
    return options.frames > 0;
}

bool TakeStep(HostOptions& options, const std::string& text) {
    options.step = ParseDouble(text);
    // The first test also refuses an empty optional, which would pass the second one.
    return options.step > 0 && options.step <= kLongestStep;
}

bool TakeSeed(HostOptions& options, const std::string& text) {
    options.seed = ParseInt64(text);
    // Zero and negative seeds serve as well, so the only question is whether the text parsed.
    return options.seed.has_value();
}

/// A request that the module never makes would keep the count from starting.
bool TakeCountFrom(HostOptions& options, const std::string& text) {
    // An empty `countFrom` means counting from the start, so an empty operand must not pass for a
    // request.
    if (text.empty()) return false;
    if (std::ranges::find(VessaToNative::Requests(), text) == VessaToNative::Requests().end()) {
        throw Error(
            Format("--count-from takes one of the requests that docs/host-protocol.md lists, and the module "
                   "never makes {0}",
                   text));
    }
    options.countFrom = text;
    return true;
}

constexpr Option kOptions[] = {
    {"--app", "DIR|FILE.apk", "the app's read-only files: a folder, or a zip that is read in place",
     TakeText<&HostOptions::app>},
    {"--data", "DIR", "where the module keeps its files and preferences", TakeText<&HostOptions::data>},
    {"--answers", "FILE", "the messages that answer each request to the host", TakeText<&HostOptions::answers>},
    {"--set", "KEY=VALUE", "a deployment setting; may be repeated", TakeSetting},
    {"--headless", "", "run without a window", TakeSwitch<&HostOptions::headless>},
    {"--size", "WxH", "the screen in pixels (1280x720)", TakeSize, "WxH, with sides of 1 to {0} pixels"},
    {"--notch", "WxDEPTH", "the screen has a notch of that many pixels", TakeNotch,
     "WxDEPTH, a width of 0 to {0} pixels and a depth of 0 to {1}"},
    {"--frames", "N", "quit after this many frames", TakeFrames, "N, a whole number from 1"},
    {"--step", "SECONDS", "fix the time step, and run as fast as loads and transfers allow", TakeStep,
     "SECONDS, more than 0 and at most {2}"},
    {"--seed", "N", "seed the random source", TakeSeed, "N, a whole number"},
    {"--input", "FILE", "replay timed touches", TakeText<&HostOptions::input>},
    {"--count-from", "REQUEST", "count --frames and the times of --input from this request to the host", TakeCountFrom},
    {"--screenshot", "FILE", "write the last frame as a picture", TakeText<&HostOptions::screenshot>},
    {"--help", "", "show this text", TakeSwitch<&HostOptions::help>},
};

std::string NoAppAt(const std::string& app) {
    std::error_code notALink;
    // Reading the link fails for anything but a link, and `notALink` is then set. For a link whose
    // target is gone, the message can so name both ends.
    const std::filesystem::path target = std::filesystem::read_symlink(app, notALink);
    const std::string where = notALink ? app : Format("{0}, a link to {1}", app, target.string());
    return Format("there is no app at {0}; {1}", where, ShippedPackage::kWhatAppTakes);
}

// Runs after the last argument, so the options may come in any order.
void Check(const HostOptions& options) {
    if (options.app.empty() || options.data.empty()) throw Error("--app and --data are required");
    if (!Files::FolderExists(options.app) && !Files::Exists(options.app)) throw Error(NoAppAt(options.app));
    // The pairs refer to the strings in `options` instead of copying them, and must not outlive
    // it.
    const std::pair<std::string_view, const std::string&> files[] = {{"--answers", options.answers},
                                                                     {"--input", options.input}};
    for (const auto& [option, file] : files) {
        // Both files are optional, and empty means not given.
        if (file.empty()) continue;
        if (Files::FolderExists(file)) throw Error(Format("{0} takes a file, and {1} is a folder", option, file));
        const std::error_code unreadable = Files::WhyUnreadable(file);
        // A missing file gets a sentence of its own; other failures carry the system's message.
        if (unreadable == std::errc::no_such_file_or_directory) {
            throw Error(Format("{0} takes a file, and there is no {1}", option, file));
        }
        if (unreadable) throw Error(Format("{0} {1} cannot be read: {2}", option, file, unreadable.message()));
    }
}

/// The line about an operand that does not serve, or about a missing one.
std::string Refusal(const Option& option, std::string_view operand) {
    // `takes` is itself a format pattern. For "--size 0x720" the shorter side is 0, and the line
    // reads "--size takes WxH, with sides of 1 to 8192 pixels, not 0x720".
    const std::string takes = option.takes.empty()
                                  ? std::string(option.operand)
                                  : Format(option.takes, kLargestSide, NotchPlugin::kPacking - 1, kLongestStep);
    return Format("{0} takes {1}", option.name, takes) + (operand.empty() ? "" : Format(", not {0}", operand));
}

}  // namespace

// `arguments` must begin after the program's name, since its first element is already looked up as
// an option.
HostOptions HostOptions::Parse(std::span<const char* const> arguments) {
    HostOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Option* option = std::ranges::find(kOptions, std::string_view(arguments[i]), &Option::name);
        if (option == std::end(kOptions)) {
            throw Error(Format("unknown option {0}; vintora --help lists the options", arguments[i]));
        }
        const bool hasOperand = !option->operand.empty();
        // Steps on to the operand, but only for an option that has one. With "--frames" as the
        // last argument, `i` reaches the size, and the tests of `lacksOperand` below keep
        // `arguments[i]` from being read. An operand is taken as it stands, even if it looks like
        // an option.
        const bool lacksOperand = hasOperand && ++i == arguments.size();
        if (lacksOperand || !option->take(options, hasOperand ? arguments[i] : "")) {
            throw Error(Refusal(*option, lacksOperand ? "" : arguments[i]));
        }
    }
    // A request for help must work without `--app` and `--data`.
    if (!options.help) Check(options);
    return options;
}

std::string HostOptions::Usage() {
    std::string text =
        "usage: vintora --app DIR|FILE.apk --data DIR [option]...\n"
        "Runs the module in the host app's place. Host messages are JSON lines on stdin and stdout; the log goes to "
        "stderr.\n\n";
    for (const Option& option : kOptions) {
        // Name and operand are joined first so that the padding covers both. The longest pair,
        // "--count-from REQUEST", has 20 characters and fits the column of 21.
        text += Format("  {0,-21} {1}\n", Format("{0} {1}", option.name, option.operand), option.help);
    }
    return text + "\nSettings: " + Join(std::vector<std::string>(std::begin(kSettings), std::end(kSettings)), ", ") +
           "\n";
}
