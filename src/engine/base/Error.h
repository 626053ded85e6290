#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/base/StackTrace.h"

namespace Vessa {

/// What the engine and the module raise. It remembers where it was made.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);

    virtual std::string Stack() const;

private:
    StackTrace stack_;
};

/// The stack of an `Error`; empty for other exceptions.
std::string StackOf(const std::exception& error);

[[noreturn]] void ThrowOutOfRange(std::int64_t index, std::size_t size);

/// `items[index]`, raising an `Error` for an index outside the list.
template <class Items>
decltype(auto) At(Items&& items, std::int64_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(items)) ThrowOutOfRange(index, std::size(items));
    return items[static_cast<std::size_t>(index)];
}

/// Integer division and remainder that raise an `Error` for a divisor of zero.
std::int64_t Divide(std::int64_t dividend, std::int64_t divisor);
std::int64_t Remainder(std::int64_t dividend, std::int64_t divisor);

}  // namespace Vessa
