/*
 * Connects the render features that scenes bring along with the active renderer. A DrawObjectInit
 * adds its asset's features when it is created and takes them out when it is destroyed, both
 * through SetDrawObjectAsset. That call also rebuilds two maps, from a feature's id to its
 * instance id and from there to the feature, which the enable calls go through.
 */
#include "world/pipeline/RendererManager.h"

#include <algorithm>

#include "engine/frame/FrameLoop.h"
#include "engine/pipeline/ForwardRenderer.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/reflect/Type.h"
#include "engine/render/Shader.h"
#include "world/pipeline/DrawObjectFeature.h"
#include "world/pipeline/KdxManager.h"

namespace {

using GrabSettings = GrabTransparentFeature::GrabTransparentSettings;

void SetUpGrab(const ForwardRenderer& renderer, const GrabSettings& settings) {
    for (const Ref<RenderFeature>& feature : renderer.features) {
        if (const auto grab = Cast<GrabTransparentFeature>(feature)) grab->settings = settings;
    }
}

}  // namespace

void RendererManagerAsset::Describe(Type<RendererManagerAsset>& type) {
    type.Field("RendererFeature", &RendererManagerAsset::RendererFeature, Stored)
        .Field("grabSettings", &RendererManagerAsset::grabSettings, Stored);
}

void RendererManager::SetDrawObjectAsset(const RendererManagerAsset& asset, bool isAddOrRemove) {
    // Both directions refill the maps, so after a removal they still name the features just taken
    // out.
    featureDic.clear();
    featureInstanceDic.clear();
    ForwardRenderer& renderer = RenderPipeline::ActiveRenderer();
    renderer.Invalidate();
    // An asset without grab settings leaves the renderer's as they are. Removing one that has them
    // restores the defaults, not the values from before.
    if (const auto& grab = asset.grabSettings) SetUpGrab(renderer, isAddOrRemove ? *grab : GrabSettings());
    for (const Ref<DrawObjectFeature>& feature : asset.RendererFeature) {
        if (!featureInstanceDic.emplace(feature->settings.ID, feature->InstanceId()).second) {
            throw Error(Format("Two render features have the id \"{0}\"", feature->settings.ID));
        }
        featureDic[feature->InstanceId()] = feature;
        auto& features = renderer.features;
        if (isAddOrRemove) {
            features.emplace_back(feature);
        } else if (const auto found = std::find(features.begin(), features.end(), feature); found != features.end()) {
            // Takes out the first match only; a feature that is no longer listed is passed over.
            features.erase(found);
        }
    }
}

int RendererManager::GetInstanceID(const std::string& ID) const {
    const auto found = featureInstanceDic.find(ID);
    return found == featureInstanceDic.end() ? 0 : found->second;
}

void RendererManager::SetEnable(int InstanceID, bool isEnable) {
    const auto found = featureDic.find(InstanceID);
    // Only the flag changes, and the feature keeps its place in the renderer's list. An unknown id
    // does nothing.
    if (found != featureDic.end()) found->second->isActive = isEnable;
}

void RendererManager::AddPass(RenderPass pass) {
    RenderPipeline::ActiveRenderer().Enqueue(std::move(pass));
}

void RendererManager::Update() {
    shaderLod = Shader::GlobalMaximumLod();
}

void DrawObjectInit::OnCreate() {
    Owner().KeepAcrossLoads();
    KdxManager::GetInstance().rendererManager.SetDrawObjectAsset(*drawObjectAsset, true);
}

void DrawObjectInit::OnDestroy() {
    // GetInstance creates a manager when there is none, so it must not be reached during shutdown.
    if (!drawObjectAsset || FrameLoop::IsShuttingDown()) return;
    KdxManager::GetInstance().rendererManager.SetDrawObjectAsset(*drawObjectAsset, false);
}

void DrawObjectInit::Describe(Type<DrawObjectInit>& type) {
    type.Field("drawObjectAsset", &DrawObjectInit::drawObjectAsset, Stored);
}
