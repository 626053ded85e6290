/*
 * Captures the stack as an Error is made, turns it into text only on request, and raises the
 * errors for bad indices and zero divisors.
 */
#include "engine/base/Error.h"

#include "engine/base/Format.h"

namespace Vessa {

Error::Error(const std::string& message) : runtime_error(message), stack_(StackTrace::Capture(1)) {}

std::string Error::Stack() const {
    return stack_.ToString();
}

std::string StackOf(const std::exception& error) {
    const auto* own = dynamic_cast<const Error*>(&error);
    return own ? own->Stack() : std::string();
}

void ThrowOutOfRange(std::int64_t index, std::size_t size) {
    throw Error(Format("index {0} is out of range (size {1})", index, size));
}

std::int64_t Divide(std::int64_t dividend, std::int64_t divisor) {
    if (divisor == 0) throw Error("division by zero");
    return divisor == -1 ? -dividend : dividend / divisor;  // The lowest integer divided by -1 traps.
}

std::int64_t Remainder(std::int64_t dividend, std::int64_t divisor) {
    // For -7 and 2, Divide gives -3 and the result is -1: the sign follows the dividend.
    return dividend - Divide(dividend, divisor) * divisor;
}

}  // namespace Vessa
