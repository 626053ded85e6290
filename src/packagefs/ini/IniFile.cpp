#include "packagefs/ini/IniFile.h"

#include "engine/platform/Files.h"

IniSection& IniFile::operator[](std::string_view name) {
    auto* pair = sections.Find(name);
    return pair ? pair->second : Add(name);
}

IniSection& IniFile::Set(std::string_view name, IniSection section) {
    IniSection adopted = Adopted(std::move(section));
    return (*this)[name] = std::move(adopted);
}

IniSection& IniFile::Add(std::string_view name, IniSection section) {
    return sections.Add(name, Adopted(std::move(section))).second;
}

IniSection& IniFile::Add(std::string_view name, bool ordered) {
    return Add(name, {}, ordered);
}

IniSection& IniFile::Add(std::string_view name, std::span<const IniSection::Pair> pairs, bool ordered) {
    IniSection& section = Add(name, IniSection(pairs, sections.Comparer()));
    section.SetOrdered(ordered);
    return section;
}

const IniSection* IniFile::TryGetSection(std::string_view name) const {
    const auto* pair = sections.Find(name);
    return pair ? &pair->second : nullptr;
}

std::vector<std::string> IniFile::Keys() const {
    std::vector<std::string> names;
    for (const auto& pair : sections) names.push_back(pair.first);
    return names;
}

void IniFile::Load(ByteSpan text, bool ordered) {
    IniSection* section = nullptr;
    for (const std::string& line : SplitLines(WithoutByteOrderMark(AsText(text)))) {
        const std::string_view content = TrimStart(line);
        if (content.starts_with('[')) {
            const std::size_t close = content.find(']');
            if (close == content.npos) continue;
            section = &Set(Trim(content.substr(1, close - 1)), IniSection(sections.Comparer()));
            section->SetOrdered(ordered);
        } else if (section && !content.starts_with(';')) {
            if (auto pair = LoadValue(line)) section->Set(pair->first, std::move(pair->second));
        }
    }
}

void IniFile::Load(const std::string& path, bool ordered) {
    Load(Files::Read(path), ordered);
}

void IniFile::Save(const std::string& path) const {
    Files::Replace(path, GetContents());
}

std::string IniFile::GetContents() const {
    std::string text;
    for (const auto& [name, section] : sections) {
        if (section.Count() == 0 && !SaveEmptySections) continue;
        text += Format("[{0}]\n", Trim(name));
        for (const auto& [key, value] : section.Pairs()) text += Format("{0}={1}\n", key, value.Value.value_or(""));
        text += '\n';
    }
    return text;
}

std::optional<IniSection::Pair> IniFile::LoadValue(std::string_view line) {
    const std::size_t split = line.find('=');
    if (split == 0 || split == line.npos) return std::nullopt;
    return IniSection::Pair(Trim(line.substr(0, split)), line.substr(split + 1));
}

IniSection IniFile::Adopted(IniSection section) const {
    return section.Comparer() == sections.Comparer() ? std::move(section) : IniSection(section, sections.Comparer());
}
