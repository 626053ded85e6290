#pragma once

#include <string>
#include <string_view>

#include "engine/object/Ref.h"

namespace Vessa {

/// An address of the form "scheme://host:port/path?query", taken apart.
class Uri {
public:
    Uri() = default;
    /// Raises an `Error` for a text of another form.
    explicit Uri(std::string_view text);

    /// In lower case.
    const std::string& Scheme() const { return scheme_; }
    /// An IPv6 address comes without its brackets.
    const std::string& Host() const { return host_; }
    /// When none is given: 443 for "https" and "wss", else 80.
    int Port() const { return port_; }
    /// The host and the port as they were written.
    const std::string& Authority() const { return authority_; }
    /// Starts with "/". Bytes that a request line cannot carry are percent-encoded.
    const std::string& PathAndQuery() const { return pathAndQuery_; }
    bool IsSecure() const { return scheme_ == "https" || scheme_ == "wss"; }

    /// Percent-encodes all but letters, digits and "-._~", for a value of a query.
    static std::string Escape(std::string_view text);
    /// Percent-encodes only what a request line cannot carry.
    static std::string EscapePath(std::string_view text);

    /// The text it was made from.
    const std::string& ToString() const { return text_; }

    static void Describe(Type<Uri>& type);

private:
    bool ReadAuthority();

    std::string text_;
    std::string scheme_;
    std::string authority_;
    std::string host_;
    std::string pathAndQuery_;
    int port_ = 0;
};

}  // namespace Vessa
