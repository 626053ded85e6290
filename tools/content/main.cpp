/*
 * Reads the command line and runs one of three commands. `Run` picks the command by the first word
 * and passes on the rest, which the command checks through `Arguments` before its work starts.
 * Problems travel as exceptions up to `main`, which prints the message and returns a failing exit
 * code. Results go to stdout, progress and warnings to stderr.
 */
#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>

#include "app/AppTypes.h"
#include "content/ContentBuilder.h"
#include "content/PackageListing.h"
#include "content/Serve.h"
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/frame/Clock.h"

namespace {

using namespace Vessa;

// The forms and option names are repeated where each command creates its `Arguments`, so change
// both together.
constexpr const char* kUsage = R"(Makes what the Vintora module reads.

vintora-content build SRC OUT [--app-version 1.0.0] [--res-version 1.0.0] [--code 1]
    Turns SRC/Assets/AssetsPackage and SRC/web into OUT/app, which ships with the app,
    and OUT/server, for any static web server. Raise --res-version for each update.
vintora-content list FILE.sfp
    Lists the files of a package.
vintora-content serve DIR [--port N]
    Serves DIR on loopback, and prints its address first. Also runs a voice relay, whose setting it prints next.
)";

/// What follows a command's name.
class Arguments {
public:
    // Options and operands may come in any order. An option takes the next word as its value, even
    // one that starts with "--", and when repeated the last value wins.
    Arguments(std::span<const std::string> words, std::string_view form,
              std::initializer_list<std::string_view> options) {
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string& word = words[i];
            if (!word.starts_with("--")) {
                operands.push_back(word);
                continue;
            }
            if (std::ranges::find(options, word) == options.end())
                throw Error(Format("unknown option {0}; see --help", word));
            // Steps over the value too, so that the loop does not take it for an operand.
            if (++i == words.size()) throw Error(Format("{0} needs a value; see --help", word));
            values_[word] = words[i];
        }
        // The form includes the command's name, hence the 1: "build SRC OUT" splits into three
        // words and needs two operands. The commands index `operands` without a check of their
        // own, relying on this.
        if (operands.size() + 1 != Split(form, ' ').size() || std::ranges::count(operands, "") > 0) {
            throw Error(Format("expected: {0}; see --help", form));
        }
    }

    std::string Text(const std::string& option, const std::string& fallback) const {
        return values_.contains(option) ? values_.at(option) : fallback;
    }
    // The fallback is turned to text and parsed back, so it must lie within 0 to `max` as well.
    // With a `max` of 65535, 70000 is refused.
    int Number(const std::string& option, int fallback, int max) const {
        const std::optional<int> number = ParseInt(Text(option, ToText(fallback)));
        if (!number || *number < 0 || *number > max)
            throw Error(Format("{0} takes a number from 0 to {1}", option, max));
        return *number;
    }

    std::vector<std::string> operands;

private:
    std::map<std::string, std::string> values_;
};

void Build(std::span<const std::string> words) {
    const Arguments arguments(words, "build SRC OUT", {"--app-version", "--res-version", "--code"});
    Content::BuildOptions options;
    options.appVersion = arguments.Text("--app-version", options.appVersion);
    options.resVersion = arguments.Text("--res-version", options.resVersion);
    options.code = arguments.Number("--code", options.code, INT_MAX);
    // The lambda keeps `lastReport` between calls, starting from now, so lines come at least a
    // second apart and a build shorter than that prints none.
    options.progress = [lastReport = Clock::Seconds()](std::size_t done, std::size_t total) mutable {
        if (Clock::Seconds() < lastReport + 1) return;
        lastReport = Clock::Seconds();
        std::fprintf(stderr, "%zu of %zu bundles\n", done, total);
    };
    // Assets name the module's own classes, and are read as its loader reads them.
    RegisterAppTypes();
    const Content::BuildResult result = Content::Build(arguments.operands[0], arguments.operands[1], options);
    // Only a warning: the build still counts as a success.
    if (!result.hasGameConfig) std::fputs("warning: without Config/gameCfg.txt this content will not launch\n", stderr);
    for (const std::string& warning : result.warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
    std::printf("Built version %s: %zu assets in %s\n", options.resVersion.c_str(), result.assetCount,
                result.packagePath.c_str());
}

void List(std::span<const std::string> words) {
    std::fputs(Content::ListPackage(Arguments(words, "list FILE.sfp", {}).operands[0]).c_str(), stdout);
}

void Serve(std::span<const std::string> words) {
    const Arguments arguments(words, "serve DIR", {"--port"});
    Content::Serve(arguments.operands[0], arguments.Number("--port", 0, UINT16_MAX));
}

void Run(std::span<const std::string> words) {
    static const std::map<std::string, void (*)(std::span<const std::string>)> commands = {
        {"build", &Build}, {"list", &List}, {"serve", &Serve}};
    // Looked for among all the words, so "build --help" prints the usage instead of failing on an
    // unknown option.
    if (std::ranges::count(words, "--help") > 0) {
        std::fputs(kUsage, stdout);
    } else if (!words.empty() && commands.contains(words[0])) {
        commands.at(words[0])(words.subspan(1));
    } else {
        throw Error("expected build, list or serve; see --help");
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // Skips the program's name. The temporary vector lives until `Run` returns, which keeps
        // the spans into it valid.
        Run(std::vector<std::string>(argv + 1, argv + argc));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "vintora-content: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
