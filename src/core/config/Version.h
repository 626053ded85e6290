#pragma once

#include <compare>

#include "engine/Vocabulary.h"

namespace Tessel {

/// "major.minor.build". Of two versions the first part that differs decides.
class Version {
public:
    /// 0.0.0, with an empty text.
    Version() = default;
    Version(int major, int minor, int build) : parts_{major, minor, build}, hasText_(true) {}

    /// Takes exactly three integers, with or without blanks around them.
    static std::optional<Version> TryParse(std::string_view text);
    /// Raises an `Error` for any other text.
    static Version Parse(std::string_view text);

    int Major() const { return parts_[0]; }
    int Minor() const { return parts_[1]; }
    int Build() const { return parts_[2]; }
    std::string ToString() const;

    /// -1, 0 or 1.
    int CompareTo(const Version& other) const { return (*this > other) - (*this < other); }
    std::strong_ordering operator<=>(const Version& other) const { return parts_ <=> other.parts_; }
    bool operator==(const Version& other) const { return parts_ == other.parts_; }

    static void Describe(Type<Version>& type);

private:
    std::array<int, 3> parts_ = {};
    bool hasText_ = false;
};

}  // namespace Tessel
