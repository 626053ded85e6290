/*
 * Takes an address apart once, in the constructor, so that the getters just hand out stored parts.
 * The fragment is cut off first, then scheme, authority and path are split from left to right, and
 * ReadAuthority divides the authority into host and port. A text that fails one of these steps
 * raises an Error.
 */
#include "engine/net/Uri.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

constexpr std::string_view kSchemeEnd = "://";
constexpr int kHighestPort = 65535;

bool IsVisible(unsigned char byte) {
    return byte > ' ' && byte < 0x7F;
}

bool IsUnreserved(unsigned char byte) {
    // In some locales isalnum accepts bytes above 0x7F; IsVisible keeps those out.
    return IsVisible(byte) && (std::isalnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~');
}

std::string PercentEncoded(std::string_view text, bool (*keep)(unsigned char)) {
    std::string encoded;
    for (const unsigned char byte : text) {
        encoded += keep(byte) ? std::string(1, static_cast<char>(byte)) : Format("%{0:X2}", static_cast<int>(byte));
    }
    return encoded;
}

}  // namespace

Uri::Uri(std::string_view text) : text_(text) {
    text = Trim(text.substr(0, text.find('#')));
    const std::size_t schemeLength = text.find(kSchemeEnd);
    if (schemeLength == 0 || schemeLength == text.npos) throw Error("The address has no scheme");
    scheme_ = ToLower(text.substr(0, schemeLength));

    text.remove_prefix(schemeLength + kSchemeEnd.size());
    authority_ = text.substr(0, text.find_first_of("/?"));
    pathAndQuery_ = EscapePath(text.substr(authority_.size()));
    if (!pathAndQuery_.starts_with('/')) pathAndQuery_.insert(0, "/");
    if (!ReadAuthority()) throw Error("The address has no valid host and port");
}

std::string Uri::Escape(std::string_view text) {
    return PercentEncoded(text, IsUnreserved);
}

// '%' counts as visible, so escapes already in the text stay: "a b%20" becomes "a%20b%20".
std::string Uri::EscapePath(std::string_view text) {
    return PercentEncoded(text, IsVisible);
}

bool Uri::ReadAuthority() {
    if (!std::ranges::all_of(authority_, IsVisible) || HasPart(authority_, "@")) return false;
    // The colons of a bare "[::1]" do not announce a port.
    const bool hasPort = HasPart(authority_, ":") && !authority_.ends_with(']');
    host_ = hasPort ? authority_.substr(0, authority_.rfind(':')) : authority_;
    // The length of host_ must still count the brackets here, so they come off afterwards:
    // "[::1]:8443" gives "[::1]" and 8443, then "::1". An unreadable number becomes 0, which the
    // last check refuses.
    port_ = hasPort ? ParseInt(authority_.substr(host_.size() + 1)).value_or(0) : IsSecure() ? 443 : 80;
    if (host_.starts_with('[') && host_.ends_with(']')) host_ = host_.substr(1, host_.size() - 2);
    return !host_.empty() && port_ > 0 && port_ <= kHighestPort;
}

void Uri::Describe(Type<Uri>& type) {
    type.Constructor<std::string_view>()
        .Property("scheme", &Uri::Scheme)
        .Property("host", &Uri::Host)
        .Property("port", &Uri::Port)
        .Property("pathAndQuery", &Uri::PathAndQuery);
}

}  // namespace Vessa
