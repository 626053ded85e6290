/*
 * Wraps plain values in pooled holders and unwraps them again. A value passes through a typed cell
 * from its own pool, and `Hold` puts that cell into a holder from a shared queue. Dropping the
 * handle sends both back separately, so a holder can carry a different type next time.
 */
#include "core/pools/ValueObject.h"

#include <chrono>

#include "engine/Vocabulary.h"
#include "engine/frame/Clock.h"

namespace CustomDataStruct {
namespace {

IdleQueue<ValueObject>& Holders() {
    return Immortal<IdleQueue<ValueObject>>();
}

template <class... Types>
ValueObject::Handle HoldOneOf(const std::any& value) {
    // The fold tries the types in turn and stops at the first match. The cast to the exact type
    // selects the template `Get`; passing the `std::any` itself would come back here without end.
    // With no match the handle stays null.
    ValueObject::Handle holder;
    ((value.type() == typeid(Types) && (holder = ValueObject::Get(std::any_cast<Types>(value)))) || ...);
    return holder;
}

/// Null for a value of no plain type.
ValueObject::Handle HoldPlain(const std::any& value) {
    return HoldOneOf<bool, char16_t, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                     std::uint32_t, std::int64_t, std::uint64_t, float, double, long double, std::chrono::nanoseconds,
                     DateTime>(value);
}

}  // namespace

void ValueObject::Releaser::operator()(ValueObject* holder) const {
    // The cell goes first, while this thread still owns the holder: after `Put` another thread may
    // take it. `release()` leaves the holder empty, so the cell has one owner.
    holder->mTypeObj.release()->Release();
    Holders().Put(std::unique_ptr<ValueObject>(holder));
}

ValueObject::Handle ValueObject::Hold(std::unique_ptr<TypeObjBase> cell) {
    std::unique_ptr<ValueObject> holder = Holders().Take();
    if (!holder) holder = std::make_unique<ValueObject>();
    holder->mTypeObj = std::move(cell);
    // Ownership moves from a plain `unique_ptr`, which would delete the holder, to a handle that
    // returns it to the queue.
    return Handle(holder.release());
}

ValueObject::Handle ValueObject::Get(const std::any& value) {
    Handle holder = HoldPlain(value);
    if (!holder) throw Error(Format("Unknow type <{0}>", Demangle(value.type().name())));
    return holder;
}

ValueObject::Object ValueObject::TryGet(std::any value) {
    if (Handle holder = HoldPlain(value)) return holder;
    return value;
}

std::any ValueObject::ToObject(Object object) {
    const Handle* holder = std::get_if<Handle>(&object);
    // The value is copied out before `object` is destroyed, which is what gives the holder back.
    return holder ? (*holder)->ToObject() : std::get<std::any>(std::move(object));
}

std::size_t ValueObject::IdleCount() {
    return Holders().Size();
}

void ValueObject::Cleanup() {
    Holders().Clear();
}

void ValueObject::ThrowWrongType(const char* text, const std::type_info& wanted, const std::type_info& found) {
    throw Error(Format(text, Demangle(wanted.name()), Demangle(found.name())));
}

}  // namespace CustomDataStruct
