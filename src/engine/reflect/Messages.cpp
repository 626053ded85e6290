/*
 * Calls a method known only by its name, dropping trailing arguments that it does not take and
 * limiting how deep such calls nest.
 */
#include "engine/reflect/Messages.h"

#include "engine/base/ScopeExit.h"

namespace Vessa {

bool CallByName(Shared& receiver, std::string_view method, std::span<const Value> arguments, Access access) {
    const Member* member = receiver.GetType().FindMember(method);
    if (!member || !member->IsMethod() || !member->Allows(access)) return false;

    constexpr int kMaxNesting = 64;  // A stored listener may call what raises its own event.
    static int nesting = 0;
    // Comes before the count goes up, so the throw below is counted back too. The 64th nested call
    // runs and the 65th throws.
    const ScopeExit leave([] { --nesting; });
    if (++nesting > kMaxNesting) throw Error(member->FullName() + ": messages are nested too deeply");

    std::span<const Value> taken = arguments;
    while (!taken.empty() && !member->Accepts(taken)) taken = taken.first(taken.size() - 1);
    try {
        // If not even an empty list suits, the full list goes in, so the error speaks of what was
        // given.
        member->Invoke(receiver, member->Accepts(taken) ? taken : arguments);
    } catch (const ConversionError& error) {
        throw ConversionError(member->FullName() + ": " + error.what());
    }
    return true;
}

}  // namespace Vessa
