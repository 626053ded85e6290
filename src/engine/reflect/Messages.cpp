#include "engine/reflect/Messages.h"

namespace Vessa {

bool CallByName(Shared& receiver, std::string_view method, std::span<const Value> arguments, Access access) {
    const Member* member = receiver.GetType().FindMember(method);
    if (!member || !member->IsMethod() || !member->Allows(access)) return false;
    std::span<const Value> taken = arguments;
    while (!taken.empty() && !member->Accepts(taken)) taken = taken.first(taken.size() - 1);
    try {
        member->Invoke(receiver, member->Accepts(taken) ? taken : arguments);
    } catch (const ConversionError& error) {
        throw ConversionError(member->FullName() + ": " + error.what());
    }
    return true;
}

}  // namespace Vessa
