/*
 * Looks up a template's objects by key, by key hash or by position. The list `data` is the source,
 * and `dict` is an index from hash to object that is built from it. Loading sorts the list first
 * and then builds the index. Look-ups by position read the list directly, while those by key go
 * through the hash.
 */
#include "ui/widgets/ReferenceCollector.h"

#include <algorithm>

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

void ReferenceCollectorData::Describe(Type<ReferenceCollectorData>& type) {
    using Self = ReferenceCollectorData;
    type.Field("key", &Self::key, Stored | Script)
        .Field("gameObject", &Self::gameObject, Stored | Script)
        .Field("keyHash", &Self::keyHash, Stored | Script)
        .Field("isVariant", &Self::isVariant, Stored | Script);
}

// Cuts the result of the string comparison, of which only the sign is certain, down to -1, 0 or 1.
int ReferenceCollectorDataComparer::Compare(const ReferenceCollectorData& x, const ReferenceCollectorData& y) {
    const int order = x.key.compare(y.key);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void ReferenceCollectorDataComparer::Describe(Type<ReferenceCollectorDataComparer>& type) {
    type.Function("Compare", &Compare);
}

Ref<Object> ReferenceCollector::GetByIndex(int index) const {
    return index >= 0 && index < std::ssize(data) ? data[index].gameObject : nullptr;
}

// An entry whose object is empty gives the same answer as a missing one.
Ref<Object> ReferenceCollector::GetByKeyHash(int keyHash) const {
    const auto found = dict.find(keyHash);
    return found == dict.end() ? nullptr : found->second;
}

int ReferenceCollector::StringToHash(std::string_view key) {
    return NameHash(key);
}

// Templates are written by hand, in any order; an index counts in key order.
void ReferenceCollector::OnLoaded() {
    // The sort is stable and comes before the index is built, so of two entries with the same key
    // and hash, the one written later also wins the look-up.
    std::ranges::stable_sort(data, ReferenceCollectorDataComparer());
    OnAfterDeserialize();
}

// Starts from an empty index, so entries that have left `data` are forgotten. Code that changes
// `data` has to call this before look-ups by key notice. It does not sort.
void ReferenceCollector::OnAfterDeserialize() {
    dict.clear();
    for (const ReferenceCollectorData& entry : data) {
        // A stored hash goes before the computed one, so GetObject finds such an entry only if the
        // stored value equals StringToHash of the key asked for.
        dict[entry.keyHash != 0 ? entry.keyHash : StringToHash(entry.key)] = entry.gameObject;
    }
}

void ReferenceCollector::Describe(Type<ReferenceCollector>& described) {
    using Self = ReferenceCollector;
    // The raw `clientKey` is registered next to the property that falls back to the object's name.
    described.Field("data", &Self::data, Stored | Script)
        .Field("LuaFileName", &Self::LuaFileName, Stored | Script)
        .Field("author", &Self::author, Stored | Script)
        .Field("type", &Self::type, Stored | Script)
        .Field("LayerType", &Self::LayerType, Stored | Script)
        .Field("IsHaveModel", &Self::IsHaveModel, Stored | Script)
        .Field("IsHaveCtrl", &Self::IsHaveCtrl, Stored | Script)
        .Field("clientKey", &Self::clientKey, Stored)
        .Property("ClientKey", &Self::ClientKey)
        .Method("GetObject", &Self::GetObject)
        .Method("GetByIndex", &Self::GetByIndex)
        .Method("GetByKeyHash", &Self::GetByKeyHash)
        .Function("StringToHash", &StringToHash)
        .Method("OnBeforeSerialize", [](Self&) {})
        .Method("OnAfterDeserialize", &Self::OnAfterDeserialize);
}
