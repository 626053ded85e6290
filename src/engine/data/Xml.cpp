/*
 * Parses XML with pugixml and copies the elements into plain structs that own their strings, so
 * nothing refers to the library's document once parsing ends. Lookups then scan the copied
 * attributes in document order.
 */
#include "engine/data/Xml.h"

#include <pugixml.hpp>

#include "engine/base/Error.h"
#include "engine/base/Format.h"

namespace Vessa {
namespace {

XmlElement Copy(const pugi::xml_node& node, int depth) {
    // The root counts as depth 1, so 200 levels pass and the next one throws.
    if (depth > XmlElement::kMaxDepth) throw Error("The XML is nested too deeply");
    XmlElement element{node.name()};
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        element.attributes.emplace_back(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node& child : node.children()) {
        // Text, comments and other nodes that are not elements are passed over here.
        if (child.type() == pugi::node_element) element.children.push_back(Copy(child, depth + 1));
    }
    return element;
}

}  // namespace

XmlElement XmlElement::Parse(std::string_view text) {
    pugi::xml_document document;
    const auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw Error(Format("Malformed XML at byte {0}: {1}", result.offset, result.description()));
    return Copy(document.document_element(), 1);
}

const std::string* XmlElement::FindAttribute(std::string_view attribute) const {
    for (const auto& [key, value] : attributes) {
        // If a name occurs twice, the first one wins. The pointer is valid only while `attributes`
        // stays unchanged.
        if (key == attribute) return &value;
    }
    return nullptr;
}

const std::string& XmlElement::Attribute(std::string_view attribute) const {
    const std::string* value = FindAttribute(attribute);
    if (!value) throw Error(Format("The element {0} lacks the attribute {1}", name, attribute));
    return *value;
}

}  // namespace Vessa
