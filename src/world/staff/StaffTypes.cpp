/*
 * Makes the staff types known to reflection: first the enums of `ModeAnimatorController` with the
 * names of their values, then its data and the class itself, and last the remaining staff classes
 * and the constant holders.
 */
#include "world/staff/StaffTypes.h"

#include "engine/reflect/Type.h"
#include "world/staff/ExpressionsManager.h"
#include "world/staff/ModeAnimatorController.h"
#include "world/staff/StaffAnimators.h"
#include "world/staff/XiaoWeiAnimation.h"

void RegisterStaffTypes() {
    using Mode = ModeAnimatorController;
    RegisterEnum<Mode::ActionLoopType>({{"Circle", Mode::ActionLoopType::Circle}});
    RegisterEnum<Mode::ActionType>({{"Delay", Mode::ActionType::Delay}, {"Animate", Mode::ActionType::Animate}});
    Register<Mode::ActionData, Mode::ControllerData, Mode>();
    Register<NpcStaffIdConst, CustomInteractionType, StaffAnimator, ServiceStaffAnimator, ActivityStaffAnimator,
             XiaoWeiAnimation, ExpressionsManager>();
}
