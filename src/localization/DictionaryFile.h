#pragma once

#include <functional>

#include "engine/Vocabulary.h"
#include "engine/data/Xml.h"

/// The XML form of string tables and of the board and music configurations:
/// `<Dictionaries><Dictionary><String ID="1" .../></Dictionary></Dictionaries>`.
namespace DictionaryFile {

/// Calls `visit` for each "String" in document order, except those whose "ID" is no integer. Other elements are
/// skipped. Raises an `Error`, after the visits that came before, for malformed XML, another root, a "String" without
/// "ID", or a "Dictionary" without one of the `required` attributes.
void Read(std::string_view text, const std::function<void(int id, const XmlElement& entry)>& visit,
          std::initializer_list<std::string_view> required = {});

/// Resolves backslash escapes as regular expressions write them. Raises an `Error` for a malformed one.
std::string Unescape(std::string_view text);

}  // namespace DictionaryFile
