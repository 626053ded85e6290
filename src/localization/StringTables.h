#pragma once

#include <unordered_map>

#include "engine/Vocabulary.h"

namespace Common::Language {
namespace LanguageData {

/// One language's texts by id.
class ISerialize {
public:
    virtual ~ISerialize() = default;

    /// Replaces an earlier text of that id.
    virtual bool AddString(int key, std::string value) = 0;
    /// "key<id> not find" for an unknown id.
    virtual std::string GetString(int key) = 0;
    virtual bool ParseDictionary(std::string_view text) = 0;
};

/// A table that is read from XML. An unknown id is logged.
class SerializeXml final : public ISerialize {
public:
    bool AddString(int key, std::string value) override;
    std::string GetString(int key) override;
    /// Replaces the texts. A mistake is logged and answers false; the texts before it stay.
    bool ParseDictionary(std::string_view text) override;
    /// As `ParseDictionary`, but gives the mistake, or nothing, in place of logging it.
    std::string ParseQuietly(std::string_view text);
    /// The table has that text, with a place to fill.
    bool TakesArguments(int key) const;
    bool IsEmpty() const { return dics.empty(); }

private:
    std::unordered_map<int, std::string> dics;
};

}  // namespace LanguageData

/// A table that is stored as an asset, in two parallel lists.
class SerializeScriptTableObject final : public Object, public LanguageData::ISerialize {
public:
    bool AddString(int id, std::string text) override;
    std::string GetString(int id) override;
    bool ParseDictionary(std::string_view) override { return true; }

    static void Describe(Type<SerializeScriptTableObject>& type);

    std::vector<std::string> value;
    std::vector<int> key;

private:
    void LazyInit();

    std::unordered_map<int, std::string> dic;
    bool isInit = false;
};

}  // namespace Common::Language
