#pragma once

#include "engine/Vocabulary.h"

struct NpcStaffIdConst {
    static constexpr int XiaoWei = 1;
    static constexpr int XiaoYi = 2;
    static constexpr int XiaoWei_KeJi = 3;

    static void Describe(Type<NpcStaffIdConst>& type);
};

/// A staff member whose animation the scripts choose. It announces itself to them when it starts.
class StaffAnimator : public Component {
public:
    int StaffId = NpcStaffIdConst::XiaoWei;

    static void Describe(Type<StaffAnimator>& type);

protected:
    StaffAnimator() = default;

private:
    void OnStart() override;
};

class ServiceStaffAnimator : public StaffAnimator {
public:
    void SetIdleAnim();
    void SetTalkAnim();

    static void Describe(Type<ServiceStaffAnimator>& type);
};

class ActivityStaffAnimator : public StaffAnimator {
public:
    void SetIdleAnim();

    static void Describe(Type<ActivityStaffAnimator>& type);
};
