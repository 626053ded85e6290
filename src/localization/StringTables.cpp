/*
 * Keeps one language's texts by id and looks them up, filled either from XML or from two parallel
 * lists that are stored with an asset. Both tables answer an unknown id with the same placeholder.
 * The XML table is refilled by parsing, while the asset table builds its hash map on the first add
 * or lookup.
 */
#include "localization/StringTables.h"

#include "engine/reflect/Type.h"
#include "localization/DictionaryFile.h"

namespace Common::Language {
namespace {

std::string MissingText(int key) {
    return Format("key<{0}> not find", key);
}

}  // namespace

namespace LanguageData {

bool SerializeXml::AddString(int key, std::string value) {
    dics[key] = std::move(value);
    return true;
}

std::string SerializeXml::GetString(int key) {
    if (const auto found = dics.find(key); found != dics.end()) return found->second;
    Log::Error(MissingText(key));
    return MissingText(key);
}

bool SerializeXml::TakesArguments(int key) const {
    const auto found = dics.find(key);
    // Searches for "{0" without the closing brace, so "{0:N2}" counts as well as "{0}".
    return found != dics.end() && found->second.find("{0") != std::string::npos;
}

bool SerializeXml::ParseDictionary(std::string_view text) {
    const std::string mistake = ParseQuietly(text);
    if (!mistake.empty()) Log::Error(mistake);
    return mistake.empty();
}

std::string SerializeXml::ParseQuietly(std::string_view text) {
    dics.clear();
    const auto add = [this](int id, const XmlElement& entry) {
        AddString(id, DictionaryFile::Unescape(entry.Attribute("Text")));
    };
    try {
        DictionaryFile::Read(text, add, {"Language"});
        return {};
    } catch (const Error& error) {
        // Entries are added while the reader runs, so a mistake at the third one leaves two in the
        // table.
        return error.what();
    }
}

}  // namespace LanguageData

bool SerializeScriptTableObject::AddString(int id, std::string text) {
    // Must come before the write: a later first run would put the stored text over the added one.
    LazyInit();
    dic[id] = std::move(text);
    return true;
}

std::string SerializeScriptTableObject::GetString(int id) {
    LazyInit();
    const auto found = dic.find(id);
    return found == dic.end() ? MissingText(id) : found->second;
}

void SerializeScriptTableObject::LazyInit() {
    if (std::exchange(isInit, true)) return;
    if (key.size() != value.size()) Log::Error("SerializeScriptTableObject init error : key.Count!=value.Count");
    // With three keys and two values, the third key stays unknown. A repeated key takes its last
    // value.
    for (std::size_t i = 0; i < std::min(key.size(), value.size()); ++i) dic[key[i]] = value[i];
}

void SerializeScriptTableObject::Describe(Type<SerializeScriptTableObject>& type) {
    type.Field("value", &SerializeScriptTableObject::value, Stored)
        .Field("key", &SerializeScriptTableObject::key, Stored);
}

}  // namespace Common::Language
