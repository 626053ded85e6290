// A string table, as the launch downloads it from the content server's Localization folder, and its texts as the
// labels use them: plain, or with their places filled.

#include <vector>

#include "FuzzTarget.h"
#include "localization/DictionaryFile.h"
#include "localization/StringTables.h"

using Common::Language::LanguageData::SerializeXml;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    return Fuzz::Guarded([&] {
        SerializeXml table;
        if (!table.ParseDictionary(text)) return;
        std::vector<int> ids;
        DictionaryFile::Read(text, [&](int id, const XmlElement&) { ids.push_back(id); });
        const FormatArgument arguments[] = {42, "text", 2.5, true};
        for (const int id : ids) {
            const std::string found = table.GetString(id);
            if (table.TakesArguments(id)) Fuzz::Guarded([&] { FormatList(found, arguments); });
        }
    });
}
