#pragma once

#include "engine/Vocabulary.h"

/// A component that hears of the scripts' activities, from its call of `FollowActivities` until it is destroyed.
class ActivityFollower : public Component {
public:
    virtual void StartActivity(int id) = 0;
    virtual void EndActivity(int id) = 0;

    static void Describe(Type<ActivityFollower>& type);

protected:
    void FollowActivities();

private:
    Subscription started_;
    Subscription ended_;
};

/// Asks the scripts; raises an `Error` when they do not define "IsActivityRunning".
bool IsActivityRunning(int id);
