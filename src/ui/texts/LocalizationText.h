#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Text.h"

/// A label that shows the string of an id in the current language. An id of 0 or below leaves it an ordinary label.
class LocalizationText : public Text {
public:
    int LocationId() const { return _locationId; }
    void SetLocationId(int id);
    /// Every space reads as a no-break space.
    const std::string& GetText() override;

    virtual void OnLocalize();
    using Text::SetFont;
    /// Takes the current language's font, if there is one.
    void SetFont();
    /// Empty when the arguments do not fit the string, or are more than nine.
    std::string GetLocalizationString();

    // An id, its arguments one by one, and then the result is shown.
    void BeginCall(int id);
    void PushArgs(std::string arg) { localiztionListArgs.push_back(std::move(arg)); }
    void EndCall();
    /// The three in one. The label keeps these arguments from then on.
    void SetLocationText(int id, std::vector<std::string> args);

    /// A static text drops its arguments whenever it refreshes.
    bool IsStaticLocalize = true;

    static void Describe(Type<LocalizationText>& type);

protected:
    void RefreshString();
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::string> localiztionListArgs;
    int _locationId = 0;
    Subscription localize_;
};

/// A localized label with one font and size for Chinese and another for every other language.
class LocalizationFont : public LocalizationText {
public:
    void OnLocalize() override;

    Ref<Font> chineseFont;
    int chinaFontsize = 0;
    Ref<Font> EngLishFont;
    int englishFontsize = 0;

    static void Describe(Type<LocalizationFont>& type);
};
