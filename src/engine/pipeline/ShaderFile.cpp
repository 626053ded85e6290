/*
 * Turns a shader's text into a `ShaderFile`, one line at a time. `Parse` numbers the lines and
 * feeds them to a `Parser`, whose `ReadLine` picks the reader: for the head before the first
 * [pass], for a pass's settings, or for the GLSL of an open section. Settings go through tables
 * that pair a name with a setter for one field of `DrawState`, while GLSL gathers in three
 * buffers. `EndPass` joins these with the prelude and the head's declarations, so it has to run
 * once for each pass: when the next one begins, and from `Finish` for the last.
 */
#include "engine/pipeline/ShaderFile.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"
#include "engine/render/Shader.h"

namespace Vessa {
namespace {

using Words = std::vector<std::string>;
using Name = std::pair<std::string_view, int>;
using SetState = void (*)(DrawState&, int);

// clang-format off
constexpr Name kBlendFactors[] = {
    {"Zero", 0}, {"One", 1}, {"DstColor", 2}, {"SrcColor", 3}, {"OneMinusDstColor", 4}, {"SrcAlpha", 5},
    {"OneMinusSrcColor", 6}, {"DstAlpha", 7}, {"OneMinusDstAlpha", 8}, {"SrcAlphaSaturate", 9},
    {"OneMinusSrcAlpha", 10}};
// `Set` casts these numbers to the field's own type, so they have to match the enumerators. A
// property that drives a state reaches the same setter, and so uses the same numbers.
constexpr Name kComparisons[] = {
    {"Disabled", 0}, {"Never", 1}, {"Less", 2}, {"Equal", 3}, {"LessEqual", 4}, {"Greater", 5}, {"NotEqual", 6},
    {"GreaterEqual", 7}, {"Always", 8}};
constexpr Name kStencilOps[] = {
    {"Keep", 0}, {"Zero", 1}, {"Replace", 2}, {"IncrementSaturate", 3}, {"DecrementSaturate", 4}, {"Invert", 5},
    {"IncrementWrap", 6}, {"DecrementWrap", 7}};
constexpr Name kCullModes[] = {{"Off", 0}, {"Front", 1}, {"Back", 2}};
constexpr Name kSwitches[] = {{"Off", 0}, {"On", 1}};
constexpr Name kQueues[] = {
    {"Background", RenderQueue::kBackground}, {"Geometry", RenderQueue::kGeometry},
    {"AlphaTest", RenderQueue::kAlphaTest}, {"Transparent", RenderQueue::kTransparent},
    {"Overlay", RenderQueue::kOverlay}};
// clang-format on

constexpr std::pair<std::string_view, Vector4> kTextureDefaults[] = {
    {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"clear", {0, 0, 0, 0}}};

/// Sets `state.a` or `state.a.b`, for the members given.
template <auto... kPath>
void Set(DrawState& state, int value) {
    // The fold applies the member pointers from left to right: for `&DrawState::depth,
    // &DepthState::compare` it is `(state.*depth).*compare`. Each path becomes a plain function,
    // which fits `SetState` and a constexpr table.
    auto& field = (state.*....*kPath);
    field = static_cast<std::remove_reference_t<decltype(field)>>(value);
}

struct StateField {
    std::string_view key;
    SetState set;
    // When left empty, `ReadValue` takes only integers for the setting.
    std::span<const Name> names = {};
};

// In the order of the values on a `blend` line, since `ReadBlend` picks the setter by position.
constexpr SetState kBlendFields[] = {
    Set<&DrawState::blend, &BlendState::source>, Set<&DrawState::blend, &BlendState::destination>,
    Set<&DrawState::blend, &BlendState::sourceAlpha>, Set<&DrawState::blend, &BlendState::destinationAlpha>};
constexpr StateField kPassFields[] = {
    {"ztest", Set<&DrawState::depth, &DepthState::compare>, kComparisons},
    {"zwrite", Set<&DrawState::depth, &DepthState::write>, kSwitches},
    {"cull", Set<&DrawState::cull>, kCullModes},
    {"colormask", Set<&DrawState::colorMask>},
};
constexpr StateField kStencilFields[] = {
    {"ref", Set<&DrawState::stencil, &StencilState::reference>},
    {"comp", Set<&DrawState::stencil, &StencilState::compare>, kComparisons},
    {"pass", Set<&DrawState::stencil, &StencilState::pass>, kStencilOps},
    {"fail", Set<&DrawState::stencil, &StencilState::fail>, kStencilOps},
    {"zfail", Set<&DrawState::stencil, &StencilState::depthFail>, kStencilOps},
    {"readmask", Set<&DrawState::stencil, &StencilState::readMask>},
    {"writemask", Set<&DrawState::stencil, &StencilState::writeMask>},
};

/// The runs of characters that `belongs` accepts.
Words RunsOf(std::string_view text, bool (*belongs)(unsigned char)) {
    Words words;
    for (auto at = text.begin(); (at = std::find_if(at, text.end(), belongs)) != text.end();) {
        const auto end = std::find_if_not(at, text.end(), belongs);
        // `exchange` hands over the run's start and moves `at` to its end, where the next search
        // begins.
        words.emplace_back(std::exchange(at, end), end);
    }
    return words;
}

// Splits at spaces and control characters. The bytes of UTF-8 letters stay in their word, as
// `unsigned char` keeps them above the space.
Words WordsOf(std::string_view line) {
    return RunsOf(line, [](unsigned char c) { return c > ' '; });
}

std::string_view WithoutComment(std::string_view line) {
    return Trim(line.substr(0, line.find("//")));
}

/// `words` are a setting's line, which `Parser::ReadLine` sees is never empty: its name, then its values.
void ExpectCount(const Words& words, std::size_t values) {
    if (words.size() != values + 1) throw Error(Format("\"{0}\" takes {1} value(s)", words[0], values));
}

// Names are tried first, and with their case, then any integer: "cull Back" and "cull 2" both give
// 2, while "cull back" raises an error.
int ReadValue(std::string_view word, std::span<const Name> names = {}) {
    const auto found = std::ranges::find(names, word, &Name::first);
    if (found != names.end()) return found->second;
    if (const auto number = ParseInt(word)) return *number;
    throw Error(Format("unknown value \"{0}\"", word));
}

const StateField& FindField(std::span<const StateField> fields, std::string_view key) {
    const auto found = std::ranges::find(fields, key, &StateField::key);
    if (found == fields.end()) throw Error(Format("unknown setting \"{0}\"", key));
    return *found;
}

/// "RGB" as the number of its mask; any other word as it is.
std::string AsColorMask(const std::string& word) {
    // A channel's place in this string is its bit: A is 1, B 2, G 4 and R 8, so "RGB" gives 8 | 4
    // | 2 = 14. A number, or a property in brackets, holds other characters and passes through.
    constexpr std::string_view kChannelsByBit = "ABGR";
    if (word.find_first_not_of(kChannelsByBit) != std::string::npos) return word;
    int mask = 0;
    for (const char channel : word) mask |= 1 << kChannelsByBit.find(channel);
    return std::to_string(mask);
}

// `EndPass` fetches the prelude here too, so no pass can be finished without it.
std::string_view IncludedFile(std::string_view name) {
    const auto files = EmbeddedShaders();
    const auto found = std::ranges::find(files, name, &EmbeddedFile::name);
    if (found == files.end()) throw Error(Format("there is no built-in file \"{0}\"", name));
    return found->content;
}

// Collects the names that `#if`, `#ifdef`, `#ifndef` and `#elif` test. Their order of first
// appearance settles which bit each has in `ShaderPass::Variant`. From "#if defined(_FOG) && LEVEL
// > 1" it takes _FOG and LEVEL.
std::vector<PropertyId> FindKeywords(const std::string& glsl) {
    std::vector<PropertyId> keywords;
    for (const std::string& line : SplitLines(glsl)) {
        const std::string_view code = WithoutComment(line);
        if (!code.starts_with("#if") && !code.starts_with("#elif")) continue;
        // "#" belongs to no run, so the first name is the directive itself, which `subspan(1)`
        // drops.
        const Words names = RunsOf(code, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        for (const std::string& name : std::span(names).subspan(1)) {
            const bool isKeyword = name != "defined" && name != "VERTEX" && name != "FRAGMENT" && !ParseInt(name);
            if (isKeyword && std::ranges::count(keywords, PropertyId(name)) == 0) keywords.emplace_back(name);
        }
    }
    // The enabled keywords travel as the bits of a 32-bit number, so a 33rd would have none.
    if (keywords.size() > ShaderPass::kMaxKeywords) throw Error("the pass has too many keywords");
    return keywords;
}

class Parser {
public:
    void ReadLine(std::string_view line, int number) {
        const std::string_view code = WithoutComment(line);
        // Looked for first, since a header is what ends a GLSL section. A line of GLSL must
        // therefore not begin with "[" and end with "]" itself.
        if (code.starts_with('[') && code.ends_with(']')) {
            BeginSection(WordsOf(code.substr(1, code.size() - 2)), number);
        } else if (glsl_) {
            // The line goes in whole, and blank ones too, so that the compiler's count of lines
            // stays in step with the file.
            ReadGlsl(line, number);
        } else if (!code.empty()) {
            const Words words = WordsOf(code);
            // Trimming keeps the other control characters, and the readers of a setting start at its name.
            if (words.empty()) throw Error("the line holds nothing but control characters");
            file_.passes.empty() ? ReadHeadLine(words) : ReadPassLine(words);
        }
    }

    ShaderFile Finish() {
        if (file_.passes.empty()) throw Error("there is no [pass]");
        EndPass();
        // The sort is stable, so passes of equal `lod` keep the order of the file.
        std::ranges::stable_sort(file_.passes, std::greater(), &ShaderPass::lod);
        return std::move(file_);
    }

private:
    void BeginSection(const Words& words, int number) {
        const std::string section = words.empty() ? "" : words[0];
        if (section == "pass") {
            // `EndPass` writes the gathered code to `passes.back()`, so it has to run before the
            // new pass is added.
            if (!file_.passes.empty()) EndPass();
            file_.passes.emplace_back().tag = words.size() > 1 ? words[1] : "SRPDefaultUnlit";
            // Settings are read until the first code section opens. From there to the next [pass],
            // every line but a header is GLSL.
            glsl_ = nullptr;
            return;
        }
        glsl_ = section == "shared"     ? &shared_
                : section == "vertex"   ? &vertex_
                : section == "fragment" ? &fragment_
                                        : nullptr;
        if (!glsl_) throw Error(Format("unknown section [{0}]", section));
        if (file_.passes.empty()) throw Error(Format("[{0}] is outside a pass", section));
        MarkNextLine(number);
    }

    /// So that the compiler's messages name the lines of the file.
    void MarkNextLine(int number) { *glsl_ += Format("#line {0}\n", number + 1); }

    void ReadGlsl(std::string_view line, int number) {
        if (!Trim(line).starts_with("#include")) {
            glsl_->append(line).push_back('\n');
            return;
        }
        const Words pieces = Split(line, '"');
        if (pieces.size() != 3) throw Error("#include takes a name in quotes");
        // The content goes in as it stands: an `#include` inside a built-in file is not followed.
        glsl_->append(IncludedFile(pieces[1])).push_back('\n');
        MarkNextLine(number);
    }

    void EndPass() {
        // [shared] alone is enough, as its code goes into both stages and can tell them apart by
        // VERTEX and FRAGMENT.
        if (shared_.empty() && (vertex_.empty() || fragment_.empty())) throw Error("a pass needs code for both stages");
        ShaderPass& pass = file_.passes.back();
        const std::string common = std::string(IncludedFile("Prelude.glsl")) + declarations_ + shared_;
        pass.vertexSource = "#define VERTEX\n" + common + vertex_;
        pass.fragmentSource = "#define FRAGMENT\n" + common + fragment_;
        // An `#if` in the prelude makes no keyword, but one in an included file does, since that
        // text is in the buffers by now.
        pass.keywords = FindKeywords(shared_ + vertex_ + fragment_);
        // `declarations_` stays, because the properties of the head belong to every pass.
        shared_ = vertex_ = fragment_ = {};
    }

    void ReadHeadLine(const Words& words) {
        const std::string& key = words[0];
        if (key == "shader") {
            file_.name = Join(std::span(words).subspan(1), " ");
        } else if (key == "queue") {
            ExpectCount(words, 1);
            file_.queue = ReadValue(words[1], kQueues);
        } else if (key == "texture") {
            ReadTexture(words);
        } else if (key == "float") {
            ReadNumbers(words, ShaderValues::Kind::Float, 1);
        } else if (key == "color" || key == "vector") {
            ReadNumbers(words, key == "color" ? ShaderValues::Kind::Color : ShaderValues::Kind::Vector, 4);
        } else {
            throw Error(Format("unknown setting \"{0}\"", key));
        }
    }

    void ReadNumbers(const Words& words, ShaderValues::Kind kind, std::size_t count) {
        // The property's name counts as a value: "color _Tint 1 0.5 0 1" has five, and its numbers
        // start at `words[2]`. For a float the other three numbers stay 0.
        ExpectCount(words, count + 1);
        float numbers[4] = {};
        for (std::size_t i = 0; i < count; ++i) {
            const auto number = ParseFloat(words[i + 2]);
            if (!number) throw Error(Format("\"{0}\" is no number", words[i + 2]));
            numbers[i] = *number;
        }
        file_.defaults.Set({words[1], kind, {numbers[0], numbers[1], numbers[2], numbers[3]}});
        declarations_ += Format("uniform {0} {1};\n", count == 1 ? "float" : "vec4", words[1]);
    }

    void ReadTexture(const Words& words) {
        ExpectCount(words, 2);
        const auto* found =
            std::ranges::find(kTextureDefaults, words[2], [](const auto& entry) { return entry.first; });
        if (found == std::end(kTextureDefaults)) throw Error(Format("unknown texture \"{0}\"", words[2]));
        file_.defaults.Set({words[1], ShaderValues::Kind::Texture, found->second});
        file_.defaults.SetVector(words[1] + "_ST", {1, 1, 0, 0});
        // `_TexelSize` gets no default here; `ShaderVariant` ties it to its texture by the ending
        // of its name.
        declarations_ += Format("uniform sampler2D {0};\nuniform vec4 {0}_ST, {0}_TexelSize;\n", words[1]);
    }

    void ReadPassLine(const Words& words) {
        const std::string& key = words[0];
        if (key == "blend") return ReadBlend(words);
        if (key == "stencil") return ReadStencil(words);
        if (key == "lod") {
            ExpectCount(words, 1);
            file_.passes.back().lod = ReadValue(words[1]);
            return;
        }
        const StateField& field = FindField(kPassFields, key);
        ExpectCount(words, 1);
        ReadState(field, key == "colormask" ? AsColorMask(words[1]) : words[1]);
    }

    void ReadBlend(const Words& words) {
        // Two values set the colour's factors and leave the alpha's as they were; four set both.
        // Three are taken for an incomplete four and raise an error.
        const bool statesAlpha = words.size() > 3;
        ExpectCount(words, statesAlpha ? 4 : 2);
        file_.passes.back().statesAlphaBlend = statesAlpha;
        for (std::size_t i = 1; i < words.size(); ++i) ReadState({"", kBlendFields[i - 1], kBlendFactors}, words[i]);
    }

    void ReadStencil(const Words& words) {
        // The name and whole pairs make an odd count: "stencil ref 1 comp Equal" is 5 words.
        if (words.size() % 2 == 0) throw Error("\"stencil\" takes pairs of a setting and its value");
        CompareFunction& compare = file_.passes.back().state.stencil.compare;
        // A `stencil` line turns the test on by itself. This comes before the pairs are read, so
        // that a `comp` among them has the last word.
        if (compare == CompareFunction::Disabled) compare = CompareFunction::Always;
        for (std::size_t i = 1; i < words.size(); i += 2) ReadState(FindField(kStencilFields, words[i]), words[i + 1]);
    }

    void ReadState(const StateField& field, std::string_view word) {
        ShaderPass& pass = file_.passes.back();
        if (word.starts_with('[') && word.ends_with(']')) {
            // "cull [_Cull]" keeps the setter together with `_Cull`, and leaves `pass.state`
            // untouched.
            pass.drivenStates.push_back({field.set, word.substr(1, word.size() - 2)});
        } else {
            field.set(pass.state, ReadValue(word, field.names));
        }
    }

    // A file without a `queue` line gets this one, not the 0 of `ShaderFile`.
    ShaderFile file_{.queue = RenderQueue::kGeometry};
    std::string declarations_;
    std::string shared_;
    std::string vertex_;
    std::string fragment_;
    /// The one of those three that is being read.
    std::string* glsl_ = nullptr;
};

}  // namespace

ShaderFile ShaderFile::Parse(std::string_view text) {
    Parser parser;
    int number = 0;
    try {
        // `number` still names the last line when `Finish` fails. A pass without its code is thus
        // reported at the next [pass], or at the end of the text.
        for (const std::string& line : SplitLines(WithoutByteOrderMark(text))) parser.ReadLine(line, ++number);
        return parser.Finish();
    } catch (const Error& error) {
        throw Error(Format("line {0} of the shader: {1}", number, error.what()));
    }
}

}  // namespace Vessa
