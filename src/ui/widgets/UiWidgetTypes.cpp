/*
 * Registers the widget components, the reference collector's helper types and its three enums with
 * the reflection system.
 */
#include "ui/widgets/UiWidgetTypes.h"

#include "engine/reflect/Type.h"
#include "ui/widgets/CircleImage.h"
#include "ui/widgets/FrameSprite.h"
#include "ui/widgets/ReferenceCollector.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIClickEffect.h"

// Classes go in first, then the enums that ReferenceCollector uses for its fields.
void RegisterUiWidgetTypes() {
    Register<ReferenceCollectorData, ReferenceCollectorDataComparer, ReferenceCollector, CircleImage, FrameSprite,
             UIClickEffect, RedDotMarker, UIBaseAnimation, UICameraBehaviour, UI::AnimatorSupport>();
    // None is the only value with a name, so other numbers have no text.
    RegisterEnum<Author>({{"None", Author::None}});
    RegisterEnum<UIType>({{"UIBaseView", UIType::UIBaseView},
                          {"UIAccessoryView", UIType::UIAccessoryView},
                          {"UIBaseContainer", UIType::UIBaseContainer},
                          {"UIBaseComponent", UIType::UIBaseComponent},
                          {"UIWrapComponent", UIType::UIWrapComponent}});
    // The texts match the enumerators letter for letter, "BackgroudLayer" included. Correcting one
    // side alone would make the two differ.
    RegisterEnum<UILayerType>({{"SceneLayer", UILayerType::SceneLayer},
                               {"BackgroudLayer", UILayerType::BackgroudLayer},
                               {"NormalLayer", UILayerType::NormalLayer},
                               {"InfoLayer", UILayerType::InfoLayer},
                               {"TipLayer", UILayerType::TipLayer},
                               {"TopLayer", UILayerType::TopLayer}});
}
