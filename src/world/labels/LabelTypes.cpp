/*
 * Registers the speech bubble with its NPC part, the name tag and the billboards in one call.
 */
#include "world/labels/LabelTypes.h"

#include "engine/reflect/Type.h"
#include "world/labels/Billboards.h"
#include "world/labels/BubbleCtrl.h"
#include "world/labels/GenerateBubbleText.h"
#include "world/labels/NameFollowObj.h"

void RegisterLabelTypes() {
    Register<GenerateBubbleText, BubbleCtrl, NameFollowObj, BubbleFollow, LookAtCamera, LookAtCameraManager>();
}
