#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vessa {

/// An XML element with its attributes and child elements. Text and comments are left out.
struct XmlElement {
    static constexpr int kMaxDepth = 200;

    /// The root of a UTF-8 document. Raises an `Error` for malformed text, or nesting beyond `kMaxDepth`.
    static XmlElement Parse(std::string_view text);

    /// Null when it has none of that name.
    const std::string* FindAttribute(std::string_view attribute) const;
    /// Raises an `Error` when it has none of that name.
    const std::string& Attribute(std::string_view attribute) const;

    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
};

}  // namespace Vessa
