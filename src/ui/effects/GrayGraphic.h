#pragma once

#include <map>

#include "engine/Vocabulary.h"
#include "engine/ui/canvas/UiComponent.h"

class GrayGroup;

/// Gives its object's graphic the material for its own gray state. A label keeps its outline.
class GrayGraphic : public UiComponent {
public:
    virtual void SetGray(bool gray) { SetGrayAndSaturation(gray, GrayLevel); }
    virtual void SetGrayAndSaturation(bool gray, float saturation);

    const Ref<GrayGroup>& Group() const { return mGrayGroup; }
    /// It takes the group's state at once.
    void SetGroup(const Ref<GrayGroup>& group);

    bool IsGray = false;
    /// The saturation that is left while it is gray.
    float GrayLevel = 0;

    static void Describe(Type<GrayGraphic>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ResetMaterial() const;

    Ref<GrayGroup> mGrayGroup;
};

/// Sets the gray state of many graphics at once.
class GrayGroup : public UiComponent {
public:
    void RegisterGraphic(const Ref<GrayGraphic>& graphic);
    void UnRegisterGraphic(const Ref<GrayGraphic>& graphic);
    void SetGray(bool gray) { SetGrayAndSaturation(gray, GrayLevel); }
    void SetGrayAndSaturation(bool gray, float saturation);

    bool IsGray = false;
    float GrayLevel = 0;

    static void Describe(Type<GrayGroup>& type);

private:
    /// By instance id.
    std::map<int, Ref<GrayGraphic>> graphics;
};
