#pragma once

#include <map>

#include "engine/Vocabulary.h"
#include "engine/assets/AssetImporters.h"
#include "engine/pipeline/RenderPass.h"
#include "world/pipeline/GrabTransparent.h"

class DrawObjectFeature;

/// The render features that a scene brings along.
class RendererManagerAsset : public DataAsset {
public:
    std::vector<Ref<DrawObjectFeature>> RendererFeature;
    /// For the renderer's own grab, in place of the defaults.
    std::optional<GrabTransparentFeature::GrabTransparentSettings> grabSettings;

    static void Describe(Type<RendererManagerAsset>& type);
};

/// Adds an asset's features to the renderer, and takes them out again.
class RendererManager {
public:
    /// The global shader level of detail as of this frame; -1 before the first.
    static inline int shaderLod = -1;

    /// Raises an `Error` at the second feature with the same id; those before it have been dealt with.
    void SetDrawObjectAsset(const RendererManagerAsset& asset, bool isAddOrRemove);

    // These know the features of the last asset.
    /// 0 for an unknown id.
    int GetInstanceID(const std::string& ID) const;
    void SetEnable(const std::string& ID, bool isEnable) { SetEnable(GetInstanceID(ID), isEnable); }
    void SetEnable(int InstanceID, bool isEnable);

    /// Runs once, in the next camera's frame.
    static void AddPass(RenderPass pass);
    void Update();

private:
    std::map<int, Ref<DrawObjectFeature>> featureDic;
    std::map<std::string, int> featureInstanceDic;
};

/// Its asset's features are part of the renderer until it is destroyed, which a scene load does not do.
class DrawObjectInit : public Component {
public:
    Ref<RendererManagerAsset> drawObjectAsset;

    static void Describe(Type<DrawObjectInit>& type);

private:
    void OnCreate() override;
    void OnDestroy() override;
};
