#include "ui/widgets/ReferenceCollector.h"

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"

void ReferenceCollectorData::Describe(Type<ReferenceCollectorData>& type) {
    using Self = ReferenceCollectorData;
    type.Field("key", &Self::key, Stored | Script)
        .Field("gameObject", &Self::gameObject, Stored | Script)
        .Field("keyHash", &Self::keyHash, Stored | Script)
        .Field("isVariant", &Self::isVariant, Stored | Script);
}

Ref<Object> ReferenceCollector::GetByIndex(int index) const {
    return index >= 0 && index < std::ssize(data) ? data[index].gameObject : nullptr;
}

Ref<Object> ReferenceCollector::GetByKeyHash(int keyHash) const {
    const auto found = dict.find(keyHash);
    return found == dict.end() ? nullptr : found->second;
}

int ReferenceCollector::StringToHash(std::string_view key) {
    return NameHash(key);
}

void ReferenceCollector::OnAfterDeserialize() {
    dict.clear();
    for (const ReferenceCollectorData& entry : data) {
        dict[entry.keyHash != 0 ? entry.keyHash : StringToHash(entry.key)] = entry.gameObject;
    }
}

void ReferenceCollector::Describe(Type<ReferenceCollector>& described) {
    using Self = ReferenceCollector;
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
