/*
 * Turns property names into small numbers and stores shader values and keywords under them. A
 * look-up searches a set's own entries first and then its defaults, and both the entry list and
 * the keyword list hold an id at most once.
 */
#include "engine/render/ShaderValues.h"

#include <algorithm>
#include <deque>

#include "engine/base/Immortal.h"
#include "engine/base/StringMap.h"

namespace Vessa {
namespace {

struct PropertyNames {
    // Number 0 is taken by the empty name, so a default PropertyId has a valid name.
    StringMap<int> numbers = {{"", 0}};
    // A deque, because Name hands out references that must survive later additions at the end.
    std::deque<std::string> names = {""};
};

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    auto& [numbers, names] = Immortal<PropertyNames>();
    auto found = numbers.find(name);
    if (found == numbers.end()) {
        // The number is the name's index in the deque, so it must be read before the name is
        // appended: the first new name gets 1.
        found = numbers.emplace(name, static_cast<int>(names.size())).first;
        names.emplace_back(name);
    }
    number_ = found->second;
}

const std::string& PropertyId::Name() const {
    const auto& names = Immortal<PropertyNames>().names;
    return names[number_ >= 0 && number_ < std::ssize(names) ? number_ : 0];
}

ShaderValues& ShaderValues::operator=(const ShaderValues& other) {
    if (this != &other) entries_ = other.entries_;  // Not the defaults: those stay the owner's.
    return *this;
}

Color ShaderValues::GetColor(PropertyId id) const {
    const Vector4 numbers = GetVector(id);
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

Vector4 ShaderValues::GetVector(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->numbers : Vector4();
}

Ref<Texture> ShaderValues::GetTexture(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->texture : nullptr;
}

const ShaderValues::Entry* ShaderValues::Find(PropertyId id) const {
    // The result points into the vector, so it is not to be kept across a Set that may add an
    // entry.
    for (const Entry& entry : entries_) {
        if (entry.id == id) return &entry;
    }
    return defaults_ ? defaults_->Find(id) : nullptr;
}

void ShaderValues::Set(Entry entry) {
    // Replaces the whole entry, kind included, so setting a texture discards numbers held under
    // the same id.
    const auto found = std::ranges::find(entries_, entry.id, &Entry::id);
    (found == entries_.end() ? entries_.emplace_back() : *found) = std::move(entry);
}

void KeywordSet::Set(PropertyId keyword, bool enabled) {
    // Erasing first keeps a keyword from being listed twice when it is enabled again.
    std::erase(keywords_, keyword);
    if (enabled) keywords_.push_back(keyword);
}

bool KeywordSet::Has(PropertyId keyword) const {
    return std::ranges::find(keywords_, keyword) != keywords_.end();
}

}  // namespace Vessa
