#pragma once

#include "packagefs/ini/IniSection.h"

/// An ini document: `[section]` lines, `key=value` lines and `;` comments. By default names ignore case. There is no
/// quoting or escaping, and a value is the whole rest of its line.
class IniFile {
public:
    static constexpr IniComparer DefaultComparer = kCaseInsensitive;

    explicit IniFile(IniComparer comparer = DefaultComparer) : sections(comparer) {}

    /// Adds the section when it is missing.
    IniSection& operator[](std::string_view name);
    /// Replaces a section of that name. One with another comparer is stored as an unordered copy.
    IniSection& Set(std::string_view name, IniSection section);
    /// These raise an `Error` for a name that is present.
    IniSection& Add(std::string_view name, IniSection section);
    IniSection& Add(std::string_view name, bool ordered = false);
    IniSection& Add(std::string_view name, std::span<const IniSection::Pair> pairs, bool ordered);

    /// Null when there is none.
    const IniSection* TryGetSection(std::string_view name) const;
    bool ContainsSection(std::string_view name) const { return sections.Find(name) != nullptr; }
    bool Remove(std::string_view name) { return sections.Remove(name); }
    void Clear() { sections.Clear(); }
    int Count() const { return sections.Count(); }
    std::vector<std::string> Keys() const;
    auto begin() const { return sections.begin(); }
    auto end() const { return sections.end(); }

    /// Adds to what the document holds; a header that comes again replaces its section. Any text parses.
    void Load(ByteSpan text, bool ordered = false);
    /// Raises an `Error` for a file that cannot be read.
    void Load(const std::string& path, bool ordered = false);
    void Save(const std::string& path) const;
    std::string GetContents() const;

    /// The key and the value of one line; nothing when it has no `=`, or begins with one.
    static std::optional<IniSection::Pair> LoadValue(std::string_view line);

    bool SaveEmptySections = false;

private:
    IniSection Adopted(IniSection section) const;

    IniMap<IniSection> sections;
};
