/*
 * Describes the navigation components to the reflection system, by the names under which their
 * members are found, and registers both types.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/PathAgent.h"
#include "engine/navigation/PathFinder.h"
#include "engine/reflect/Type.h"

namespace Vessa {

void PathFinder::Describe(Type<PathFinder>& type) {
    // `active` is given a getter and no setter.
    type.Property("active", &PathFinder::Active).Method("FindPath", &PathFinder::FindPath);
}

void PathAgent::Describe(Type<PathAgent>& type) {
    // The first three fields name their flags; the others take the defaults of `Field`.
    type.Field("maxSpeed", &PathAgent::maxSpeed, Stored | Script)
        .Field("repathInterval", &PathAgent::repathInterval, Stored | Script)
        .Field("canMove", &PathAgent::canMove, Stored | Script)
        .Field("isStopped", &PathAgent::isStopped)
        .Field("onSearchPath", &PathAgent::onSearchPath)
        .Field("onPathComplete", &PathAgent::onPathComplete)
        .Field("onArrived", &PathAgent::onArrived)
        .Property("destination", &PathAgent::Destination, &PathAgent::SetDestination);
}

void RegisterNavigationTypes() {
    Register<PathFinder, PathAgent>();
}

}  // namespace Vessa
