/*
 * Keeps a graphic's material in step with its gray state, either its own or one dictated by a
 * group. A group pushes its state to a graphic on registration and again on each call that sets
 * it. Every such push ends in `ResetMaterial`, which picks a shared material by the kind of
 * graphic.
 */
#include "ui/effects/GrayGraphic.h"

#include "engine/reflect/Type.h"
#include "engine/ui/graphics/Text.h"
#include "ui/effects/EffectMaterials.h"
#include "ui/effects/OutlineEx.h"

void GrayGraphic::SetGrayAndSaturation(bool gray, float saturation) {
    IsGray = gray;
    GrayLevel = saturation;
    ResetMaterial();
}

void GrayGraphic::SetGroup(const Ref<GrayGroup>& group) {
    // Leaving the old group first keeps it from pushing its state here later. With an empty new
    // group, the last state stays.
    if (mGrayGroup && mGrayGroup != group) mGrayGroup->UnRegisterGraphic(this);
    mGrayGroup = group;
    if (group) group->RegisterGraphic(this);
}

void GrayGraphic::ResetMaterial() const {
    const Ref<Graphic> graphic = GetComponent<Graphic>();
    if (!graphic) return;
    // A text takes the outline shader even without an outline, then with a clear colour and width
    // 0.
    if (!Cast<Text>(graphic)) return graphic->SetMaterial(UIGrayUtil::GetMat(IsGray, GrayLevel));
    const Ref<OutlineEx> outline = GetComponent<OutlineEx>();
    graphic->SetMaterial(UIOutLineExUtil::GetMat(IsGray, GrayLevel, outline ? outline->OutlineColor : Color::clear,
                                                 outline ? outline->OutlineWidth : 0));
}

void GrayGraphic::OnEnable() {
    // Registering applies the group's state, including a change made while this was disabled,
    // because `OnDisable` leaves the group's list but keeps `mGrayGroup`.
    if (mGrayGroup) {
        mGrayGroup->RegisterGraphic(this);
    } else {
        ResetMaterial();
    }
}

void GrayGraphic::OnDisable() {
    if (mGrayGroup) mGrayGroup->UnRegisterGraphic(this);
}

void GrayGraphic::OnDestroy() {
    if (const Ref<Graphic> graphic = GetComponent<Graphic>()) graphic->SetMaterial(nullptr);
}

void GrayGraphic::Describe(Type<GrayGraphic>& type) {
    using Self = GrayGraphic;
    type.Field("mGrayGroup", &Self::mGrayGroup, Stored)
        .Field("IsGray", &Self::IsGray, Stored | Script)
        .Field("GrayLevel", &Self::GrayLevel, Stored | Script)
        .Property("grayGroup", &Self::Group, &Self::SetGroup)
        .Method("SetGray", &Self::SetGray)
        .Method("SetGrayAndSaturation", &Self::SetGrayAndSaturation);
}

void GrayGroup::RegisterGraphic(const Ref<GrayGraphic>& graphic) {
    if (!graphic) return;
    // Registering twice replaces the entry.
    graphics[graphic->InstanceId()] = graphic;
    graphic->SetGrayAndSaturation(IsGray, GrayLevel);
}

void GrayGroup::UnRegisterGraphic(const Ref<GrayGraphic>& graphic) {
    if (graphic) graphics.erase(graphic->InstanceId());
}

void GrayGroup::SetGrayAndSaturation(bool gray, float saturation) {
    IsGray = gray;
    GrayLevel = saturation;
    // The loop runs over a copy, since an override of the virtual setter may register or
    // unregister graphics and so change the map.
    for (const auto& [id, graphic] : std::map(graphics)) {
        if (graphic) graphic->SetGrayAndSaturation(gray, saturation);
    }
}

void GrayGroup::Describe(Type<GrayGroup>& type) {
    using Self = GrayGroup;
    type.Field("IsGray", &Self::IsGray, Stored | Script)
        .Field("GrayLevel", &Self::GrayLevel, Stored | Script)
        .Method("RegisterGraphic", &Self::RegisterGraphic)
        .Method("UnRegisterGraphic", &Self::UnRegisterGraphic)
        .Method("SetGray", &Self::SetGray)
        .Method("SetGrayAndSaturation", &Self::SetGrayAndSaturation);
}
