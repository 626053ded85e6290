/*
 * Registers the utility classes in one call; a new class has to join this list.
 */
#include "core/utility/UtilityTypes.h"

#include "core/utility/CoroutineRunner.h"
#include "core/utility/GameUtility.h"
#include "core/utility/StringUtil.h"
#include "core/utility/TestHelper.h"
#include "engine/reflect/Type.h"

void RegisterUtilityTypes() {
    Register<CoroutineRunner, GameUtility, StringUtil, TestHelper>();
}
