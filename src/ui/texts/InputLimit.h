#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/controls/InputField.h"

/// Limits what is typed into a field to a number of places: a wide character takes two, an emoji none. When the
/// finished text holds an emoji, the scripts show a tip.
class InputLimit : public Component {
public:
    /// The object's own unless another is set.
    Ref<InputField> inputField;
    int MaxLimit = 12;
    /// Regular expressions that find emoji.
    std::vector<std::string> patten = {R"(\p{Cs})", R"(\p{Co})", R"(\p{Cn})", R"([\u2702-\u27B0])"};

    static void Describe(Type<InputLimit>& type);

private:
    void OnCreate() override;

    std::ptrdiff_t CountPlaces(std::string_view text) const;
    void OnEndEdit(std::string_view text) const;
};
