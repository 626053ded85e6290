/*
 * Reads and writes fields and calls methods through the thunks held in their operations. A call
 * picks an overload by score, lines the given values up with its parameters and runs its thunk,
 * which converts them and fills the results. Scoring, arranging and blaming walk the parameters in
 * the same order and must agree on which of them use up an argument. A conversion error from a
 * thunk passes through the call, which adds the argument's number if it finds one that does not
 * fit.
 */
#include <algorithm>

#include "engine/base/Text.h"
#include "engine/reflect/Table.h"
#include "engine/reflect/TypeInfo.h"

namespace Vessa {
namespace {

// An out parameter uses up no argument and a rest takes however many are left, so neither pairs
// with exactly one.
bool TakesOneArgument(const Shape& parameter) {
    return parameter.kind != Shape::Kind::Out && parameter.kind != Shape::Kind::Rest;
}

const Value* DefaultOf(const Operation& operation, std::size_t parameter) {
    // Defaults belong to the last parameters. With three parameters and one default, parameter 2
    // is 1 from the end and gets defaults[0], while parameter 1 is 2 from the end and has none.
    const std::size_t fromEnd = operation.parameters.size() - parameter;
    return fromEnd <= operation.defaults.size() ? &operation.defaults[operation.defaults.size() - fromEnd] : nullptr;
}

/// How well the arguments suit an overload, or nothing. Of two that suit as well, the one that is given more wins.
std::optional<int> Score(const Operation& operation, std::span<const Value> arguments) {
    // One step of fit outweighs up to 15 omitted parameters. Two arguments that fit 4 and 3, with
    // a third parameter left out, score 64 + 48 - 1 = 111; an overload of just those two scores
    // 112 and wins.
    constexpr int kFitWeight = 16;
    int score = 0;
    for (std::size_t i = 0; i < operation.parameters.size(); ++i) {
        const Shape& parameter = operation.parameters[i];
        if (parameter.kind == Shape::Kind::Out) continue;
        // What is left goes to the rest unchecked. The point off makes this overload lose to one
        // that fits equally well without a rest.
        if (parameter.kind == Shape::Kind::Rest) return score - 1;
        if (arguments.empty()) {
            if (!parameter.optional && !DefaultOf(operation, i)) return std::nullopt;
            --score;
            continue;
        }
        const int fit = parameter.Fit(arguments.front());
        if (fit == 0) return std::nullopt;
        score += fit * kFitWeight;
        arguments = arguments.subspan(1);
    }
    // Left-over arguments rule the overload out, however well the others fit.
    return arguments.empty() ? std::optional(score) : std::nullopt;
}

const Operation* BestOverload(const std::vector<Operation>& overloads, std::span<const Value> arguments) {
    const Operation* best = nullptr;
    std::optional<int> bestScore;
    for (const Operation& overload : overloads) {
        const std::optional<int> score = Score(overload, arguments);
        // An empty optional compares below every number, negative scores included, so the first
        // overload that suits replaces it and an unsuitable one never wins. On a tie the earlier
        // overload stays.
        if (score > bestScore) std::tie(best, bestScore) = std::pair(&overload, score);
    }
    return best;
}

/// One value for each parameter: the arguments, with out values, defaults and the rest put in their places.
std::vector<Value> Arrange(const Operation& operation, std::span<const Value> arguments) {
    // Slots start as nil. Out parameters and optional ones without an argument or a default are
    // left that way.
    std::vector<Value> arranged(operation.parameters.size());
    const std::size_t given = arguments.size();
    for (std::size_t i = 0; i < arranged.size(); ++i) {
        const Shape& parameter = operation.parameters[i];
        if (parameter.kind == Shape::Kind::Out) continue;
        if (parameter.kind == Shape::Kind::Rest) {
            const auto rest = New<TableCopy>();
            rest->items.assign(arguments.begin(), arguments.end());
            arranged[i] = rest;
            // The rest has taken everything, so the check for too many arguments below must find
            // nothing left.
            arguments = {};
        } else if (!arguments.empty()) {
            arranged[i] = arguments.front();
            arguments = arguments.subspan(1);
        } else if (const Value* fallback = DefaultOf(operation, i)) {
            arranged[i] = *fallback;
        } else if (!parameter.optional) {
            // Arguments fill parameters from the front, so the first missing one comes right after
            // those given: with two given, it is #3.
            throw ConversionError(Format("argument #{0} is missing", given + 1));
        }
    }
    if (!arguments.empty()) throw ConversionError(Format("too many arguments ({0})", given));
    return arranged;
}

/// Raises `error` again with the number of the first argument that does not fit, if one does not.
void BlameArgument(const Operation& operation, std::span<const Value> arguments, const ConversionError& error) {
    std::size_t count = 0;
    for (const Shape& parameter : operation.parameters) {
        if (!TakesOneArgument(parameter) || count == arguments.size()) continue;
        // The count moves on before the message is built, so it already counts from 1 there.
        if (parameter.Fit(arguments[count++]) == 0) {
            throw ConversionError(Format("argument #{0}: {1}", count, error.what()));
        }
    }
}

[[noreturn]] void ThrowNoOverload(std::span<const Value> arguments) {
    std::vector<std::string> kinds;
    for (const Value& argument : arguments) {
        // Nil and a reference to a destroyed object both have no type, so IsNil tells them apart.
        const TypeInfo* type = argument.GetType();
        kinds.emplace_back(type ? type->ShortName() : argument.IsNil() ? "nil" : "a destroyed object");
    }
    throw ConversionError(Format("no overload takes ({0})", Join(kinds, ", ")));
}

}  // namespace

Target Target::Of(const Value& value) {
    Target target;
    target.owner = value.FindObject();
    target.address = value.FindStruct();
    // A struct is addressed directly and keeps its owner beside it. An object's address is stored
    // as a Shared pointer, and SelfOf relies on that when it casts back.
    if (!target.address) target.address = target.owner;
    if (!target.address) value.Reject("an object");
    return target;
}

std::string Member::FullName() const {
    return name.empty() ? declaredBy->Name() : declaredBy->Name() + "." + name;
}

Value Member::Get(Target target) const {
    if (!getter.thunk) throw Error(FullName() + " is not a field");
    Results results;
    getter.thunk(getter, target, nullptr, results);
    return std::move(results.value);
}

void Member::Set(Target target, const Value& value) const {
    if (!IsWritable()) throw Error(FullName() + " cannot be written");
    Results results;
    // The setter's thunk reads its arguments as an array, and this one value serves as an array of
    // one.
    setter.thunk(setter, target, &value, results);
}

void Member::Invoke(Target target, std::span<const Value> arguments, Results& results) const {
    // A lone overload skips the scoring, so a bad argument gets the precise conversion error
    // instead of the general one about overloads.
    const Operation* operation = overloads.size() == 1 ? overloads.data() : BestOverload(overloads, arguments);
    if (!operation) ThrowNoOverload(arguments);
    const std::span<const Shape> parameters = operation->parameters;
    try {
        // When each argument has its own parameter, the caller's values go straight to the thunk,
        // with no copy. Otherwise the thunk needs an arranged list, as it reads one value per
        // parameter.
        if (arguments.size() == parameters.size() && std::ranges::all_of(parameters, TakesOneArgument)) {
            operation->thunk(*operation, target, arguments.data(), results);
        } else {
            operation->thunk(*operation, target, Arrange(*operation, arguments).data(), results);
        }
    } catch (const ConversionError& error) {
        // This returns if each argument fits, for example when one is missing or the method's own
        // body threw. The original error then goes on unchanged.
        BlameArgument(*operation, arguments, error);
        throw;
    }
}

Value Member::Invoke(Target target, std::span<const Value> arguments) const {
    Results results;
    Invoke(target, arguments, results);
    return std::move(results.value);
}

bool Member::Accepts(std::span<const Value> arguments) const {
    // Even a lone overload is scored here, so the answer is known without running the method.
    return BestOverload(overloads, arguments) != nullptr;
}

}  // namespace Vessa
