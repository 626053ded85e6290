/*
 * Holds three separate exhibit components that share no state with each other. A cell puts either
 * the collectible's picture or the empty frame on its quad, depending on the sale state. The model
 * component hands textures and materials to scripts and keeps none of them. The revolving exhibit
 * moves a little in each frame, under one switch for all of them.
 */
#include "world/showroom/Exhibits.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "world/materials/ShaderManager.h"
#include "world/showroom/ShowPostion.h"
#include "world/showroom/ShowroomPictures.h"

void TreasureCell::SetInfo(const Ref<TreasureData>& data) {
    if (!data || (treasureData && treasureData->id == data->id)) return;
    treasureData = data;
    const int state = data->operationType;
    // States 0, 1 and 8 show the picture. Sold out (2), gift (9) and unknown values get the empty
    // frame.
    if (state == SaleState::kNone || state == SaleState::kForSale || state == SaleState::kOnDisplay) {
        picture_.ShowPicture(Owner(), data->showImage, data->id, MediaSlot::Fit::ScaleToPicture, data->fileType);
    } else {
        SetDefaultTexture();
    }
}

void TreasureCell::SetDefaultTexture() {
    // Cancelled first, so that a picture still on its way does not replace the frame.
    picture_.Cancel();
    ShowroomPictures::PutFitted(ShowroomPictures::kOwnEmptyFrame, Owner());
}

void TreasureCell::Describe(Type<TreasureCell>& type) {
    type.Field("treasureData", &TreasureCell::treasureData)
        .Field("index", &TreasureCell::index, Stored | Script)
        .Method("SetInfo", &TreasureCell::SetInfo)
        .Method("SetDefaultTexture", &TreasureCell::SetDefaultTexture);
}

Ref<RenderTexture> ModelShowComponent::InitRenderTexture(int width, int height) const {
    constexpr int kDepthBits = 16;
    try {
        // The caller holds the texture, as no reference to it is kept here.
        Ref<RenderTexture> texture = RenderTexture::GetTemporary(width, height, kDepthBits);
        texture->SetName(std::string(RENDER_TEXTURE_NAME));
        return texture;
    } catch (const Error& error) {
        Log::Error(error.what());
        // Logged and passed on, so that the caller gets the error instead of an empty handle.
        throw;
    }
}

Ref<Material> ModelShowComponent::CreateMaterial(const Ref<Shader>& shader) const {
    return New<Material>(shader);
}

Ref<Material> ModelShowComponent::CreateMaterial(const std::string& shaderName) const {
    return CreateMaterial(ShaderManager::Find(shaderName));
}

void ModelShowComponent::Describe(Type<ModelShowComponent>& type) {
    using Self = ModelShowComponent;
    // Both `CreateMaterial` methods go by one name, so `Overload` has to say which of them is
    // meant.
    DescribeSingleton(type)
        .Field("NEAR_CLIP_PLANE", &NEAR_CLIP_PLANE)
        .Field("ROTATE_SPEED", &ROTATE_SPEED)
        .Field("RENDER_TEXTURE_NAME", &RENDER_TEXTURE_NAME)
        .Field("CAMERA_DEFAULT_ROTATION", &CAMERA_DEFAULT_ROTATION)
        .Field("ModelCamera", &Self::ModelCamera, Stored | Script)
        .Field("ModelRoot", &Self::ModelRoot, Stored | Script)
        .Field("RotateModelRoot", &Self::RotateModelRoot, Stored | Script)
        .Field("LightModelRoot", &Self::LightModelRoot, Stored | Script)
        .Method("InitRenderTexture", &Self::InitRenderTexture)
        .Method("CreateMaterial", Overload<const Ref<Shader>&>(&Self::CreateMaterial))
        .Method("CreateMaterial", Overload<const std::string&>(&Self::CreateMaterial));
}

void RevolveShow::OnFrame() {
    // Scaling by the frame time keeps the speed the same at any frame rate: a frame of 0.02
    // seconds turns the object by 0.2 degrees, and a full turn takes 36 seconds. `revolveObject`
    // must be set while the switch is on.
    if (isRevolve) revolveObject->Rotate(Vector3::up, revolveSpeeed * Time::Delta());
}

void RevolveShow::Describe(Type<RevolveShow>& type) {
    type.Field("revolveObject", &RevolveShow::revolveObject, Stored);
}
