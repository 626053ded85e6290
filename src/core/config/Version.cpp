/*
 * Converts versions between text and three integers and publishes them to scripts. `TryParse` does
 * the checking and `Parse` turns its empty result into an `Error`, so both accept exactly the same
 * texts.
 */
#include "core/config/Version.h"

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

namespace Tessel {

std::optional<Version> Version::TryParse(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '.');
    if (parts.size() != 3) return std::nullopt;
    const std::optional<int> major = ParseInt(parts[0]), minor = ParseInt(parts[1]), build = ParseInt(parts[2]);
    if (!major || !minor || !build) return std::nullopt;
    return Version(*major, *minor, *build);
}

Version Version::Parse(std::string_view text) {
    const std::optional<Version> version = TryParse(text);
    if (!version) throw Error("Arg_VersionString");
    return *version;
}

std::string Version::ToString() const {
    // A default version prints as an empty text, while `Version(0, 0, 0)` prints "0.0.0". The two
    // still compare as equal, because comparison looks at the numbers alone.
    return hasText_ ? Format("{0}.{1}.{2}", Major(), Minor(), Build()) : "";
}

void Version::Describe(Type<Version>& type) {
    type.Constructor<>()
        .Constructor<int, int, int>()
        .Function("Parse", &Parse)
        .Function("TryParse",
                  [](std::string_view text, Version& version) {
                      const std::optional<Version> parsed = TryParse(text);
                      // On failure the caller's version is reset to the default, not left at its
                      // old value.
                      version = parsed.value_or(Version());
                      return parsed.has_value();
                  })
        .Property("Major", &Version::Major)
        .Property("Minor", &Version::Minor)
        .Property("Build", &Version::Build)
        .Property("VersionString", &Version::ToString)
        .Method("ToString", &Version::ToString)
        .Method("Equals", [](const Version& self, const Value& other) { return ToValue(self) == other; })
        .Method("CompareTo", [](const Version& self, const std::optional<Version>& other) {
            // Any version, even 0.0.0, ranks above a missing one.
            return other ? self.CompareTo(*other) : 1;
        });
}

}  // namespace Tessel
