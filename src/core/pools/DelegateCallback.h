#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <typeinfo>

namespace CustomDataStruct {

/// An argument on its way to a callback whose type is known only at run time.
struct DelegateArgument {
    const std::type_info* type = nullptr;
    const void* value = nullptr;

    template <class T>
    static DelegateArgument Of(const T& value) {
        return {&typeid(T), &value};
    }
};

/// A `DelegateCallback` of any type. Copies share the function, so copying allocates nothing.
class AnyDelegateCallback {
public:
    /// False, without a call, unless the arguments have exactly the callback's types.
    bool TryCall(std::span<const DelegateArgument> arguments) const { return function_ && (*function_)(arguments); }
    const std::type_info& CallbackType() const { return *type_; }

protected:
    using Erased = std::function<bool(std::span<const DelegateArgument>)>;

    std::shared_ptr<const Erased> function_;
    const std::type_info* type_ = &typeid(void);
};

template <class... Parameters>
class DelegateCallback : public AnyDelegateCallback {
public:
    explicit DelegateCallback(std::function<void(const Parameters&...)> body) {
        type_ = &typeid(DelegateCallback);
        function_ =
            std::make_shared<const Erased>([body = std::move(body)](std::span<const DelegateArgument> arguments) {
                return arguments.size() == sizeof...(Parameters) &&
                       Spread(body, arguments, std::index_sequence_for<Parameters...>());
            });
    }

private:
    template <std::size_t... I>
    static bool Spread(const auto& body, [[maybe_unused]] std::span<const DelegateArgument> arguments,
                       std::index_sequence<I...>) {
        if (!((*arguments[I].type == typeid(Parameters)) && ...)) return false;
        body(*static_cast<const Parameters*>(arguments[I].value)...);
        return true;
    }
};

}  // namespace CustomDataStruct
