/*
 * Registers the layout groups, their padding and the fitters in one list, where a listed base
 * class stands ahead of those derived from it.
 */
#include "ui/layout/UiLayoutTypes.h"

#include "engine/reflect/Type.h"
#include "ui/layout/Fitters.h"
#include "ui/layout/LayoutHelpers.h"
#include "ui/layout/QLayoutGroups.h"

void RegisterUiLayoutTypes() {
    Register<UI::GroupPadding, UI::ABSLayoutGroup, UI::QABSHorOrVerLayoutGroup, UI::QHorLayoutGroup,
             UI::QVerLayoutGroup, RewardGridLayoutGroup, UIWrapGroupSetting, ArmorComponent, ArmorLayoutComponent,
             CanvasAdapter, AspectImage, BagImageFitter>();
}
