#pragma once

#include <unordered_map>

#include "engine/Vocabulary.h"

/// 1 to 5 stand for members of the team.
enum class Author { None };
enum class UIType { UIBaseView, UIAccessoryView, UIBaseContainer, UIBaseComponent, UIWrapComponent };
enum class UILayerType { SceneLayer, BackgroudLayer, NormalLayer, InfoLayer, TipLayer, TopLayer };

struct ReferenceCollectorData {
    std::string key;
    /// A template that is written by hand leaves it 0, and the key's hash is used.
    int keyHash = 0;
    /// A scene object, a component or an asset.
    Ref<Object> gameObject;
    bool isVariant = false;

    static void Describe(Type<ReferenceCollectorData>& type);
};

/// Orders entries by their keys, byte by byte, which is the order in which a collector keeps them.
struct ReferenceCollectorDataComparer {
    /// Below 0 when `x` comes first, 0 for equal keys.
    static int Compare(const ReferenceCollectorData& x, const ReferenceCollectorData& y);
    bool operator()(const ReferenceCollectorData& x, const ReferenceCollectorData& y) const {
        return Compare(x, y) < 0;
    }

    static void Describe(Type<ReferenceCollectorDataComparer>& type);
};

/// A screen's named references, and what the scripts need to know to open it. Each look-up gives nothing when there is
/// no such entry.
class ReferenceCollector : public Component {
public:
    Ref<Object> GetObject(std::string_view key) const { return GetByKeyHash(StringToHash(key)); }
    template <class T>
    Ref<T> Get(std::string_view key) const {
        return Cast<T>(GetObject(key));
    }
    /// From 0.
    Ref<Object> GetByIndex(int index) const;
    /// Of two entries with one hash, the later.
    Ref<Object> GetByKeyHash(int keyHash) const;
    static int StringToHash(std::string_view key);

    /// The object's name unless the template gives another.
    const std::string& ClientKey() const { return clientKey.empty() ? Name() : clientKey; }

    /// Makes the look-ups follow `data`.
    void OnAfterDeserialize();

    /// In key order once the template has loaded; entries with equal keys keep their order.
    std::vector<ReferenceCollectorData> data;
    std::string LuaFileName;
    Author author = Author::None;
    UIType type = UIType::UIBaseView;
    UILayerType LayerType = UILayerType::NormalLayer;
    bool IsHaveModel = false;
    bool IsHaveCtrl = false;

    static void Describe(Type<ReferenceCollector>& described);

private:
    void OnLoaded() override;

    std::unordered_map<int, Ref<Object>> dict;
    std::string clientKey;
};
