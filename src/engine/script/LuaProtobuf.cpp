#include <map>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <lauxlib.h>
#include <utf8cpp/utf8.h>

#include "engine/script/Interpreter.h"
#include "engine/script/LuaCodecs.h"

namespace Vessa {
namespace {

namespace pb = google::protobuf;
using Field = pb::FieldDescriptor;

/// What every protocol-buffers parser accepts.
constexpr int kMaxNesting = 100;
constexpr int kSlotsPerLevel = 8;

/// The message types that one interpreter has loaded.
class Schema : public Shared, private pb::DescriptorPool::ErrorCollector {
public:
    void Load(const std::string& descriptorSet) {
        pb::FileDescriptorSet set;
        if (!set.ParseFromString(descriptorSet) || set.file().empty())
            throw Error("the bytes are not a descriptor set");
        Files pending;
        for (const pb::FileDescriptorProto& file : set.file()) pending[file.name()] = &file;
        while (!pending.empty()) Import(std::string(pending.begin()->first), pending, 0);
    }

    std::unique_ptr<pb::Message> NewMessage(std::string_view typeName) {
        if (typeName.starts_with('.')) typeName.remove_prefix(1);
        const pb::Descriptor* type = pool_.FindMessageTypeByName(std::string(typeName));
        if (!type) throw Error(Format("no message type {0} has been loaded", typeName));
        return std::unique_ptr<pb::Message>(factory_.GetPrototype(type)->New());
    }

private:
    using Files = std::map<std::string, const pb::FileDescriptorProto*>;

    /// Builds a file after those that it imports. The standard imports need not be in the set.
    void Import(const std::string& name, Files& pending, int depth) {
        if (depth > kMaxNesting) throw Error("the descriptor set's imports are nested too deeply");
        pb::FileDescriptorProto standard;
        const pb::FileDescriptorProto* file = &standard;
        if (const auto listed = pending.extract(name)) {
            file = listed.mapped();
        } else if (const auto* known = pb::DescriptorPool::generated_pool()->FindFileByName(name);
                   known && !pool_.FindFileByName(name)) {
            known->CopyTo(&standard);
        } else {
            return;
        }
        for (const std::string& dependency : file->dependency()) Import(dependency, pending, depth + 1);
        if (!pool_.BuildFileCollectingErrors(*file, this)) throw Error(std::exchange(firstError_, {}));
    }

    void AddError(const std::string& file, const std::string& element, const pb::Message*, ErrorLocation,
                  const std::string& text) override {
        if (firstError_.empty()) firstError_ = Format("{0}: {1}: {2}", file, element, text);
    }

    pb::DescriptorPool pool_;
    pb::DynamicMessageFactory factory_;
    std::string firstError_;
};

/// Fills a message from the table on top of the stack.
class Encoder {
public:
    explicit Encoder(lua_State* L) : L(L) {}

    void Fill(pb::Message& message, int depth = 0) {
        limit_.Visit(depth);
        luaL_checkstack(L, kSlotsPerLevel, nullptr);
        const pb::Descriptor& type = *message.GetDescriptor();
        for (int index = 0; index < type.field_count(); ++index, lua_pop(L, 1)) {
            const Field* field = type.field(index);
            if (lua_getfield(L, -1, field->name().c_str()) == LUA_TNIL) continue;
            const pb::OneofDescriptor* oneof = field->containing_oneof();
            if (oneof && message.GetReflection()->HasOneof(message, oneof)) {
                throw Error(Format("{0}: more than one of its fields is given", oneof->full_name()));
            }
            if (field->is_map()) {
                AddEntries(message, field, depth + 1);
            } else if (field->is_repeated()) {
                AddItems(message, field, depth);
            } else {
                Store(message, field, depth);
            }
        }
    }

private:
    void ExpectTable(const Field* field) {
        if (!lua_istable(L, -1))
            throw Error(Format("{0}: expected a table, got a {1}", field->full_name(), luaL_typename(L, -1)));
    }

    void AddItems(pb::Message& message, const Field* field, int depth) {
        ExpectTable(field);
        for (lua_Integer key = 1, length = luaL_len(L, -1); key <= length; ++key, lua_pop(L, 1)) {
            if (lua_geti(L, -1, key) == LUA_TNIL) throw Error(Format("{0}: the list has a hole", field->full_name()));
            Store(message, field, depth);
        }
    }

    void AddEntries(pb::Message& message, const Field* field, int depth) {
        ExpectTable(field);
        for (lua_pushnil(L); lua_next(L, -2) != 0;) {
            pb::Message& entry = *message.GetReflection()->AddMessage(&message, field);
            Store(entry, field->message_type()->map_value(), depth);
            lua_pop(L, 1);
            Store(entry, field->message_type()->map_key(), depth);
        }
    }

    /// Sets the value on top of the stack as the field's, or as its next item.
    void Store(pb::Message& message, const Field* field, int depth) {
        if (field->cpp_type() == Field::CPPTYPE_MESSAGE) {
            ExpectTable(field);
            const pb::Reflection& access = *message.GetReflection();
            return Fill(
                field->is_repeated() ? *access.AddMessage(&message, field) : *access.MutableMessage(&message, field),
                depth + 1);
        }
        limit_.Visit(depth, lua_type(L, -1) == LUA_TSTRING ? lua_rawlen(L, -1) : 0);
        try {
            StoreScalar(message, field, Read(L, -1));
        } catch (const ConversionError& error) {
            throw Error(Format("{0}: {1}", field->full_name(), error.what()));
        }
    }

    static void StoreScalar(pb::Message& message, const Field* field, const Value& value) {
        using R = pb::Reflection;
        const auto put = [&](auto set, auto add, auto scalar) {
            (message.GetReflection()->*(field->is_repeated() ? add : set))(&message, field, std::move(scalar));
        };
        switch (field->cpp_type()) {
            case Field::CPPTYPE_INT32: return put(&R::SetInt32, &R::AddInt32, FromValue<std::int32_t>(value));
            case Field::CPPTYPE_INT64: return put(&R::SetInt64, &R::AddInt64, FromValue<std::int64_t>(value));
            case Field::CPPTYPE_UINT32: return put(&R::SetUInt32, &R::AddUInt32, FromValue<std::uint32_t>(value));
            case Field::CPPTYPE_UINT64: return put(&R::SetUInt64, &R::AddUInt64, FromValue<std::uint64_t>(value));
            case Field::CPPTYPE_FLOAT: return put(&R::SetFloat, &R::AddFloat, FromValue<float>(value));
            case Field::CPPTYPE_DOUBLE: return put(&R::SetDouble, &R::AddDouble, value.AsNumber());
            case Field::CPPTYPE_BOOL: return put(&R::SetBool, &R::AddBool, value.AsBool());
            case Field::CPPTYPE_ENUM: return put(&R::SetEnumValue, &R::AddEnumValue, EnumNumber(field, value));
            case Field::CPPTYPE_STRING: return put(&R::SetString, &R::AddString, Text(field, value));
            case Field::CPPTYPE_MESSAGE: return;
        }
    }

    static int EnumNumber(const Field* field, const Value& value) {
        const pb::EnumDescriptor& type = *field->enum_type();
        const bool isName = value.GetKind() == Value::Kind::Text;
        const auto* known =
            isName ? type.FindValueByName(value.AsText()) : type.FindValueByNumber(FromValue<int>(value));
        if (known) return known->number();
        const bool takesAnyNumber = field->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO3;
        if (isName || !takesAnyNumber) throw ConversionError(Format("{0} is no value of {1}", value, type.full_name()));
        return FromValue<int>(value);
    }

    static std::string Text(const Field* field, const Value& value) {
        const std::string& text = value.AsText();
        if (field->type() == Field::TYPE_STRING && !utf8::is_valid(text.begin(), text.end())) value.Reject("UTF-8");
        return text;
    }

    lua_State* L;
    WalkLimit limit_{kMaxNesting};
};

void PushMessage(lua_State* L, const pb::Message& message);

/// Pushes the field's value, or its item at `index`.
void PushValue(lua_State* L, const pb::Message& message, const Field* field, int index = 0) {
    using R = pb::Reflection;
    const R& access = *message.GetReflection();
    const auto get = [&](auto single, auto item) -> Value {
        return ToValue(field->is_repeated() ? (access.*item)(message, field, index) : (access.*single)(message, field));
    };
    switch (field->cpp_type()) {
        case Field::CPPTYPE_INT32: return Push(L, get(&R::GetInt32, &R::GetRepeatedInt32));
        case Field::CPPTYPE_INT64: return Push(L, get(&R::GetInt64, &R::GetRepeatedInt64));
        case Field::CPPTYPE_UINT32: return Push(L, get(&R::GetUInt32, &R::GetRepeatedUInt32));
        case Field::CPPTYPE_UINT64: return Push(L, get(&R::GetUInt64, &R::GetRepeatedUInt64));
        case Field::CPPTYPE_FLOAT: return Push(L, get(&R::GetFloat, &R::GetRepeatedFloat));
        case Field::CPPTYPE_DOUBLE: return Push(L, get(&R::GetDouble, &R::GetRepeatedDouble));
        case Field::CPPTYPE_BOOL: return Push(L, get(&R::GetBool, &R::GetRepeatedBool));
        case Field::CPPTYPE_ENUM: return Push(L, get(&R::GetEnumValue, &R::GetRepeatedEnumValue));
        case Field::CPPTYPE_STRING: return Push(L, get(&R::GetString, &R::GetRepeatedString));
        case Field::CPPTYPE_MESSAGE:
            return PushMessage(L, field->is_repeated() ? access.GetRepeatedMessage(message, field, index)
                                                       : access.GetMessage(message, field));
    }
}

void PushRepeated(lua_State* L, const pb::Message& message, const Field* field) {
    const pb::Reflection& access = *message.GetReflection();
    const int count = access.FieldSize(message, field);
    lua_createtable(L, field->is_map() ? 0 : count, field->is_map() ? count : 0);
    for (int index = 0; index < count; ++index) {
        if (field->is_map()) {
            const pb::Message& entry = access.GetRepeatedMessage(message, field, index);
            PushValue(L, entry, field->message_type()->map_key());
            PushValue(L, entry, field->message_type()->map_value());
        } else {
            lua_pushinteger(L, index + 1);
            PushValue(L, message, field, index);
        }
        lua_rawset(L, -3);
    }
}

/// The parser has bounded the nesting.
void PushMessage(lua_State* L, const pb::Message& message) {
    luaL_checkstack(L, kSlotsPerLevel, nullptr);
    const pb::Descriptor& type = *message.GetDescriptor();
    lua_createtable(L, 0, type.field_count());
    for (int index = 0; index < type.field_count(); ++index) {
        const Field* field = type.field(index);
        const pb::OneofDescriptor* oneof = field->real_containing_oneof();
        const bool isAbsent = field->has_presence() && !message.GetReflection()->HasField(message, field);
        if (isAbsent && (oneof || !field->has_default_value())) continue;
        field->is_repeated() ? PushRepeated(L, message, field) : PushValue(L, message, field);
        lua_setfield(L, -2, field->name().c_str());
        if (!oneof) continue;
        lua_pushstring(L, field->name().c_str());
        lua_setfield(L, -2, oneof->name().c_str());
    }
}

void CheckComplete(const pb::Message& message) {
    if (message.IsInitialized()) return;
    throw Error(Format("{0} lacks required fields: {1}", message.GetTypeName(), message.InitializationErrorString()));
}

/// Maps are written in the order of their keys, so that equal messages are equal bytes.
std::string Serialize(const pb::Message& message) {
    std::string bytes;
    {
        pb::io::StringOutputStream sink(&bytes);
        pb::io::CodedOutputStream stream(&sink);
        stream.SetSerializationDeterministic(true);
        message.SerializePartialToCodedStream(&stream);
    }
    return bytes;
}

/// Runs the body of one of the module's functions, whose upvalue is the schema.
template <class Body>
int WithSchema(lua_State* L, const Body& body) {
    return FromLua(L, nullptr, [&] {
        const pb::LogSilencer quiet;  // The script hears of a failure; the library would also print it.
        const Ref<Schema> schema = Convert<Schema>::From(Read(L, lua_upvalueindex(1)));
        body(*schema);
        return 1;
    });
}

int Load(lua_State* L) {
    luaL_checktype(L, 1, LUA_TSTRING);
    return WithSchema(L, [&](Schema& schema) {
        schema.Load(Read(L, 1).AsText());
        lua_pushboolean(L, true);
    });
}

int Encode(lua_State* L) {
    const char* typeName = luaL_checkstring(L, 1);
    luaL_checktype(L, 2, LUA_TTABLE);
    lua_settop(L, 2);
    return WithSchema(L, [&](Schema& schema) {
        const auto message = schema.NewMessage(typeName);
        Encoder(L).Fill(*message);
        CheckComplete(*message);
        Push(L, Serialize(*message));
    });
}

int Decode(lua_State* L) {
    const char* typeName = luaL_checkstring(L, 1);
    UnwrapBytes(L, 2);
    luaL_checktype(L, 2, LUA_TSTRING);
    return WithSchema(L, [&](Schema& schema) {
        const auto message = schema.NewMessage(typeName);
        if (!message->ParsePartialFromString(Read(L, 2).AsText()))
            throw Error(Format("the bytes are not a {0}", typeName));
        CheckComplete(*message);
        PushMessage(L, *message);
    });
}

}  // namespace

int OpenProtobufModule(lua_State* L) {
    const luaL_Reg functions[] = {{"load", Load}, {"encode", Encode}, {"decode", Decode}, {nullptr, nullptr}};
    luaL_newlibtable(L, functions);
    Push(L, New<Schema>());
    luaL_setfuncs(L, functions, 1);
    return 1;
}

}  // namespace Vessa
