#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/object/Object.h"

namespace Vessa {

/// The assets that are part of the program. A template names one as "@builtin/<name>".
class BuiltinAssets {
public:
    /// `make` runs on first use, and again if what it made was destroyed.
    static void Add(std::string name, std::function<Ref<Object>()> make);

    /// Empty for an unknown name.
    static Ref<Object> Load(std::string_view name);
    template <class T>
    static Ref<T> Load(std::string_view name) {
        return Cast<T>(Load(name));
    }

    static void Describe(Type<BuiltinAssets>& type);
};

}  // namespace Vessa
