/*
 * Puts a callback type around a script function or a described method. `Bind` searches the owner's
 * methods for an overload that fits the type and wraps it in a `BoundMethod`; the constructor
 * takes any other callable. `Call` then checks the arguments against the type before it passes
 * them on, and `BoundMethod` relies on that.
 */
#include "core/dynamic/TypedCallback.h"

#include <algorithm>

#include "engine/reflect/TypeInfo.h"

namespace {

/// One overload of a described method, on its object.
class BoundMethod final : public Callable {
public:
    // The overload is held by reference, so the method's description must outlive this object.
    BoundMethod(const Operation& overload, Value object) : overload_(overload), object_(std::move(object)) {}

    /// Its `TypedCallback` has checked the number of arguments.
    Value Call(std::span<const Value> arguments) override {
        Results results;
        // A nil object marks a class-level function, which runs on an empty target.
        overload_.thunk(overload_, object_.IsNil() ? Target() : Target::Of(object_), arguments.data(), results);
        return results.value;
    }

    // Overloads compare by address, so two overloads of one name are different methods.
    bool IsSameAs(const BoundMethod& other) const { return &overload_ == &other.overload_ && object_ == other.object_; }

private:
    const Operation& overload_;
    Value object_;
};

// The first overload that fits wins. Lists of different length never compare equal, so the number
// of parameters needs no test of its own.
const Operation* FindOverload(const Member* method, const RuntimeType::Arguments& parameters) {
    if (!method) return nullptr;
    const auto found = std::ranges::find_if(method->overloads, [&](const Operation& overload) {
        return std::ranges::equal(parameters, overload.parameters, &RuntimeType::Matches);
    });
    return found == method->overloads.end() ? nullptr : &*found;
}

}  // namespace

TypedCallback::TypedCallback(const RuntimeType& type, Ref<Callable> function) : RuntimeTyped(&type) {
    if (!type.IsCallback()) throw Error(Format("{0} is not a callback type", type));
    const Ref<TypedCallback> typed = Cast<TypedCallback>(function);
    if (typed && typed->GetRuntimeType() != &type) throw ConversionError(Format("expected {0}, got {1}", type, *typed));
    // A callback that already has this type is unwrapped, so wrappers do not pile up, arguments
    // are checked once, and `IsSameAs` compares the functions themselves.
    function_ = typed ? typed->function_ : std::move(function);
}

Ref<TypedCallback> TypedCallback::Bind(const RuntimeType& type, const Value& owner, std::string_view methodName) {
    const Ref<TypeInfo> named = owner.Find<TypeInfo>();
    const TypeInfo* ownerType = named ? named.Get() : owner.GetType();
    if (!ownerType) owner.Reject("a class or an object");

    const RuntimeType::Arguments& parameters = type.GetArguments();
    // A class has no object to call on, so its instance methods are skipped. For an object they
    // come first, and class-level ones are the fallback.
    if (const Operation* method = FindOverload(named ? nullptr : ownerType->FindMember(methodName), parameters)) {
        return New<TypedCallback>(type, New<BoundMethod>(*method, owner));
    }
    if (const Operation* function = FindOverload(ownerType->FindStaticMember(methodName), parameters)) {
        return New<TypedCallback>(type, New<BoundMethod>(*function, Value()));
    }
    throw Error(Format("{0} has no {1}method {2} that serves as {3}", *ownerType, named ? "class-level " : "",
                       methodName, type));
}

// All arguments are checked before the function runs, so one bad argument means that it is not
// called at all. The checks also apply when the function is gone. Its result is dropped, and the
// caller gets nil.
Value TypedCallback::Call(std::span<const Value> arguments) {
    const RuntimeType::Arguments& parameters = GetRuntimeType()->GetArguments();
    if (arguments.size() != parameters.size()) {
        throw Error(Format("{0} takes {1} arguments, not {2}", *this, parameters.size(), arguments.size()));
    }
    std::vector<Value> checked;
    checked.reserve(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) checked.push_back(parameters[i]->Checked(arguments[i]));
    // The temporary handle keeps the function alive until the call returns, even if this callback
    // is destroyed during it.
    if (IsLive()) Ref(function_)->Call(checked);
    return {};
}

// Binding one method twice makes two `BoundMethod` objects, so these are compared by what they
// hold and other functions by identity.
bool TypedCallback::IsSameAs(const TypedCallback& other) const {
    if (GetRuntimeType() != other.GetRuntimeType()) return false;
    const Ref<BoundMethod> mine = Cast<BoundMethod>(function_);
    const Ref<BoundMethod> theirs = Cast<BoundMethod>(other.function_);
    return mine && theirs ? mine->IsSameAs(*theirs) : function_ == other.function_;
}
