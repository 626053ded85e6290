#pragma once

#include "engine/Vocabulary.h"

/// One line of an object's listing.
class LuaValueInfo : public Shared {
public:
    std::string name;
    std::string valueType;
    std::string valueStr;
    /// The value is an object or a struct, which can be listed in turn.
    bool isValue = false;

    static void Describe(Type<LuaValueInfo>& type);
};

/// Shows any object to a script's inspector.
class LuaDebugTool {
public:
    /// A list's items as "[0]", "[1]" and so on, a map's values by their keys, or else the properties and then the
    /// fields that scripts can read.
    static std::vector<Ref<LuaValueInfo>> getUserDataInfo(const Value& obj);

    static void Describe(Type<LuaDebugTool>& type);
};
