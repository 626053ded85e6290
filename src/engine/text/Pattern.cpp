/*
 * Wraps a compiled PCRE2 expression that works on single UTF-16 units. The constructor compiles it
 * and makes the match data that both searches reuse, so even these const methods write to shared
 * state.
 */
#include "engine/text/Pattern.h"

// Has to stand before the include, as it binds the plain PCRE2 names to the 16-bit library.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"

namespace Vessa {
namespace {

PCRE2_SPTR UnitsOf(std::u16string_view text) {
    // An empty view may hold a null pointer.
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? u"" : text.data());
}

}  // namespace

struct Pattern::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;

    // Either pointer may still be null, as when the constructor throws for a malformed expression.
    // PCRE2 ignores null here.
    ~Compiled() {
        pcre2_match_data_free(match);
        pcre2_code_free(code);
    }
};

Pattern::Pattern(std::string_view expression) : compiled_(std::make_unique<Compiled>()) {
    const std::u16string units = ToUtf16(expression);
    int error = 0;
    PCRE2_SIZE offset = 0;
    compiled_->code = pcre2_compile(UnitsOf(units), units.size(), PCRE2_ALT_BSUX | PCRE2_UCP | PCRE2_NEVER_UTF, &error,
                                    &offset, nullptr);
    if (!compiled_->code) throw Error(Format("The pattern \"{0}\" is malformed at {1}", expression, offset));
    compiled_->match = pcre2_match_data_create_from_pattern(compiled_->code, nullptr);
}

Pattern::~Pattern() = default;

bool Pattern::IsFoundIn(std::u16string_view text) const {
    return pcre2_match(compiled_->code, UnitsOf(text), text.size(), 0, 0, compiled_->match, nullptr) >= 0;
}

std::u16string Pattern::RemoveFrom(std::u16string_view text) const {
    // Removal never lengthens the text. The extra unit is for the terminating zero that PCRE2
    // writes but leaves out of `length`.
    std::u16string rest(text.size() + 1, 0);
    PCRE2_SIZE length = rest.size();
    const int matches =
        pcre2_substitute(compiled_->code, UnitsOf(text), text.size(), 0, PCRE2_SUBSTITUTE_GLOBAL, compiled_->match,
                         nullptr, UnitsOf({}), 0, reinterpret_cast<PCRE2_UCHAR*>(rest.data()), &length);
    return matches < 0 ? std::u16string(text) : rest.substr(0, length);
}

}  // namespace Vessa
