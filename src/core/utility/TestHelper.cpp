/*
 * Registers three functions by name: one runs its callback and ignores the message, the other two
 * do nothing.
 */
#include "core/utility/TestHelper.h"

#include "engine/reflect/Type.h"

void TestHelper::Describe(Type<TestHelper>& type) {
    type.Function("CalculateFuncExpend", [](const Action& callback, std::string_view /*msg*/) { callback(); })
        .Defaults("")
        .Function("StartRecordAsync", [](std::string_view /*msg*/) {})
        .Function("StopRecordAsync", [](std::string_view /*msg*/) {});
}
