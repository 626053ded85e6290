#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Vessa {

/// A regular expression over UTF-16 units, with Unicode categories ("\p{Cs}") and "\uXXXX" escapes. A search that
/// would take too long finds nothing.
class Pattern {
public:
    /// Raises an `Error` for a malformed expression.
    explicit Pattern(std::string_view expression);
    ~Pattern();

    bool IsFoundIn(std::u16string_view text) const;
    /// `text` without any of the matches.
    std::u16string RemoveFrom(std::u16string_view text) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> compiled_;
};

}  // namespace Vessa
