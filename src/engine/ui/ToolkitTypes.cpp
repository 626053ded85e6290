/*
 * Registers the UI toolkit's classes and enum names with the reflection system, and adds the
 * assets that its graphics use. RegisterToolkitTypes is the only way in; it runs four local
 * functions in turn, for canvases, graphics, layout and controls. Each passes its classes to
 * Register as one list and pairs each enumerator with a string. A new type or enum belongs in the
 * function of its group.
 */
#include "engine/ui/ToolkitTypes.h"

#include "engine/object/BuiltinAssets.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/BuiltinSprites.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"

namespace Vessa {
namespace {

void RegisterCanvases() {
    // RectTransform and UiComponent stand ahead of Canvas, which requires the first and derives
    // from the second. RectMask and StencilMask have no include of their own name above; they
    // arrive through the other headers.
    Register<RectTransform, UiComponent, Canvas, CanvasGroup, CanvasScaler, RectMask, StencilMask>();
    // Nothing ties these pairs to the enum at compile time. An enumerator added to AnchorPreset
    // but not here still compiles and simply gets no name, and a renamed one keeps its old string
    // until that is edited too.
    RegisterEnum<AnchorPreset>({{"Custom", AnchorPreset::Custom},
                                {"TopLeft", AnchorPreset::TopLeft},
                                {"Top", AnchorPreset::Top},
                                {"TopRight", AnchorPreset::TopRight},
                                {"Left", AnchorPreset::Left},
                                {"Center", AnchorPreset::Center},
                                {"Right", AnchorPreset::Right},
                                {"BottomLeft", AnchorPreset::BottomLeft},
                                {"Bottom", AnchorPreset::Bottom},
                                {"BottomRight", AnchorPreset::BottomRight},
                                {"Stretch", AnchorPreset::Stretch},
                                {"StretchTop", AnchorPreset::StretchTop},
                                {"StretchMiddle", AnchorPreset::StretchMiddle},
                                {"StretchBottom", AnchorPreset::StretchBottom},
                                {"StretchLeft", AnchorPreset::StretchLeft},
                                {"StretchCenter", AnchorPreset::StretchCenter},
                                {"StretchRight", AnchorPreset::StretchRight}});
    // Canvas exposes this enum as its renderMode property, marked Stored and Script, so these
    // strings should be changed with care. The name alone does not settle how a canvas is drawn:
    // ScreenSpaceCamera without a camera is handled as an overlay.
    RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                              {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                              {"WorldSpace", RenderMode::WorldSpace}});
    RegisterEnum<ScaleMode>(
        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                   {"Expand", ScreenMatchMode::Expand},
                                   {"Shrink", ScreenMatchMode::Shrink}});
}

// Unlike its three neighbours, this function also adds assets, so running it has effects beyond
// the type tables.
void RegisterGraphics() {
    Register<Graphic, MeshEffect, Image, RawImage, Text>();
    RegisterEnum<ImageType>(
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>(
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial", FillMethod::Radial}});
    // Passes a function, not a finished material: the shader lookup and the allocation happen when
    // that function is called.
    BuiltinAssets::Add("UiMaterial", [] { return New<Material>(Shader::Find("UI/Default")); });
    AddBuiltinSprites();
}

void RegisterLayout() {
    // Register takes its types as template arguments, so a misspelt or undeclared class fails at
    // compile time, but one left out of the list goes unnoticed.
    Register<LayoutRebuilder, LayoutComponent, LayoutElement, ContentSizeFitter, Padding, LayoutGroup,
             LinearLayoutGroup, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup>();
    RegisterEnum<FitMode>({{"Unconstrained", FitMode::Unconstrained},
                           {"MinSize", FitMode::MinSize},
                           {"PreferredSize", FitMode::PreferredSize}});
    RegisterEnum<GridConstraint>({{"Flexible", GridConstraint::Flexible},
                                  {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                  {"FixedRowCount", GridConstraint::FixedRowCount}});
}

void RegisterControls() {
    // Helper types such as PointerEvent, StateColors and StateSprites are registered in the same
    // call as the controls.
    Register<EventSystem, PointerEvent, StateColors, StateSprites, Selectable, Button, Slider, Toggle, ToggleGroup,
             Dropdown, InputField, ScrollView>();
    RegisterEnum<PointerButton>(
        {{"Left", PointerButton::Left}, {"Right", PointerButton::Right}, {"Middle", PointerButton::Middle}});
    RegisterEnum<Transition>(
        {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}, {"SpriteSwap", Transition::SpriteSwap}});
    // Each direction is named from its start to its end, so swapping two strings would reverse a
    // slider without any compile error.
    RegisterEnum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                   {"RightToLeft", SliderDirection::RightToLeft},
                                   {"BottomToTop", SliderDirection::BottomToTop},
                                   {"TopToBottom", SliderDirection::TopToBottom}});
    RegisterEnum<InputContent>({{"Standard", InputContent::Standard},
                                {"Integer", InputContent::Integer},
                                {"Decimal", InputContent::Decimal},
                                {"Password", InputContent::Password}});
    RegisterEnum<ScrollMovement>({{"Unrestricted", ScrollMovement::Unrestricted},
                                  {"Elastic", ScrollMovement::Elastic},
                                  {"Clamped", ScrollMovement::Clamped}});
}

}  // namespace

// The four helpers are local to this source file, so a caller cannot register one group without
// the others.
void RegisterToolkitTypes() {
    RegisterCanvases();
    RegisterGraphics();
    RegisterLayout();
    RegisterControls();
}

}  // namespace Vessa
