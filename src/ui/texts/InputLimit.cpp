/*
 * Checks each typed character against a limit of places and looks at the finished text once more
 * when editing ends. Both steps use the same list of patterns: the first leaves matches out of the
 * count, the second has the scripts show a tip if one is found. The finished text itself is not
 * changed.
 */
#include "ui/texts/InputLimit.h"

#include <algorithm>

#include "core/lua/LumoManager.h"
#include "engine/base/Text.h"
#include "engine/reflect/Type.h"
#include "engine/text/Pattern.h"

namespace {

constexpr char16_t kLastNarrowUnit = 255;

}  // namespace

void InputLimit::OnCreate() {
    if (!inputField) inputField = GetComponent<InputField>();
    const auto validate = [this](const std::string& text, int /*position*/, char32_t typed) {
        // Counts the text as if the character were already in it; a zero character rejects the
        // input. With a limit of 12, six wide characters fit and a seventh, which makes 14, is
        // refused.
        return CountPlaces(text + ToUtf8(std::u32string(1, typed))) > MaxLimit ? U'\0' : typed;
    };
    inputField->onValidateInput = {this, validate};
    inputField->onEndEdit.Add({this, [this](const std::string& text) { OnEndEdit(text); }});
}

std::ptrdiff_t InputLimit::CountPlaces(std::string_view text) const {
    std::u16string units = ToUtf16(text);
    for (const std::string& expression : patten) units = Pattern(expression).RemoveFrom(units);
    // Units above 255 are counted a second time: "ab中" has three units and takes four places.
    return std::ssize(units) + std::ranges::count_if(units, [](char16_t unit) { return unit > kLastNarrowUnit; });
}

void InputLimit::OnEndEdit(std::string_view text) const {
    const std::u16string units = ToUtf16(text);
    if (std::ranges::any_of(patten,
                            [&](const std::string& expression) { return Pattern(expression).IsFoundIn(units); })) {
        LumoManager::Instance().SafeDoString("UIManager:GetInstance():ShowSystemTip(560033);");
    }
}

void InputLimit::Describe(Type<InputLimit>& type) {
    type.Field("inputField", &InputLimit::inputField, Stored)
        .Field("MaxLimit", &InputLimit::MaxLimit, Stored)
        .Field("patten", &InputLimit::patten, Stored);
}
