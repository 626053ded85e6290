/*
 * Turns an id and its arguments into the label's text and redraws it when the language changes.
 * Setting an id, enabling the label and the manager's event all lead to the virtual `OnLocalize`,
 * which refreshes the string and then the font. Arguments come in by `BeginCall`, `PushArgs` and
 * `EndCall`, in that order, or by `SetLocationText` in one step. The derived label keeps the
 * refresh but picks its own font and size.
 */
#include "ui/texts/LocalizationText.h"

#include "engine/base/Text.h"
#include "engine/reflect/Type.h"
#include "localization/LocalizationManager.h"

using Common::Language::LocalizationManager;

namespace {

constexpr std::size_t kMostArguments = 9;
constexpr std::string_view kNoBreakSpace = "\u00A0";

}  // namespace

void LocalizationText::SetLocationId(int id) {
    if (Change(_locationId, id)) OnLocalize();
}

const std::string& LocalizationText::GetText() {
    // A static text with an id is built anew on each reading, so a text set by hand does not last.
    // Other labels return what was stored.
    if (IsStaticLocalize && _locationId > 0) text_ = GetLocalizationString();
    // Lines do not wrap at a no-break space. The test saves rebuilding a string that has no
    // spaces.
    if (HasPart(text_, " ")) text_ = ReplaceAll(text_, " ", kNoBreakSpace);
    return text_;
}

void LocalizationText::OnLocalize() {
    RefreshString();
    SetFont();
}

void LocalizationText::RefreshString() {
    if (_locationId <= 0) return;
    // Passing the label's own id changes nothing but the arguments, which are cleared.
    if (IsStaticLocalize) BeginCall(_locationId);
    EndCall();
}

void LocalizationText::SetFont() {
    // Without a manager or a current font the label keeps the font it has.
    const Ref<LocalizationManager> manager = LocalizationManager::Existing();
    if (manager && manager->currentFont) SetFont(manager->currentFont);
}

std::string LocalizationText::GetLocalizationString() {
    const Ref<LocalizationManager> manager = LocalizationManager::Existing();
    if (_locationId <= 0 || !manager) return {};
    std::string pattern = manager->GetString(_locationId);
    // The string is not formatted in this case, so a "{0}" in it would show as it stands.
    if (localiztionListArgs.empty()) return pattern;
    try {
        const std::vector<FormatArgument> arguments(localiztionListArgs.begin(), localiztionListArgs.end());
        // Ten or more arguments skip the return and end in the same empty result as a failed
        // format.
        if (arguments.size() <= kMostArguments) return FormatList(pattern, arguments);
    } catch (const Error& error) {
        Log::Error(Format("locationId:{0} GetLocalizationString error:{1} ", _locationId, error.what()));
    }
    // The stored text is emptied too, which matters to a script that calls this method directly.
    text_.clear();
    return {};
}

// Starts from an empty list, so that arguments of the previous call do not shift the new ones.
void LocalizationText::BeginCall(int id) {
    _locationId = id;
    localiztionListArgs.clear();
}

void LocalizationText::EndCall() {
    // Reading the text stores it without a redraw, so an equal text is no proof that the mesh shows it.
    text_ = GetLocalizationString();
    SetAllDirty();
}

void LocalizationText::SetLocationText(int id, std::vector<std::string> args) {
    // As a static text, the label would drop the arguments below at the next change of language
    // and show its bare pattern.
    IsStaticLocalize = false;
    BeginCall(id);
    localiztionListArgs = std::move(args);
    EndCall();
}

void LocalizationText::OnEnable() {
    // Brings the label up to date first, since no change of language reaches it while it is
    // disabled. The call is virtual, so a derived label applies its own fonts here.
    Guarded([this] { OnLocalize(); });
    localize_ = LocalizationManager::OnLocalize.Subscribe({this, [this] { OnLocalize(); }});
    Text::OnEnable();
}

void LocalizationText::OnDisable() {
    Text::OnDisable();
    localize_.Cancel();
}

// The empty list at the end is the default for the arguments of `SetLocationText`.
void LocalizationText::Describe(Type<LocalizationText>& type) {
    using Self = LocalizationText;
    type.Field("_locationId", &Self::_locationId, Stored)
        .Field("IsStaticLocalize", &Self::IsStaticLocalize, Stored | Script)
        .Property("LocationId", &Self::LocationId, &Self::SetLocationId)
        .Method("OnLocalize", &Self::OnLocalize)
        .Method("SetFont", Overload<>(&Self::SetFont))
        .Method("GetLocalizationString", &Self::GetLocalizationString)
        .Method("BeginCall", &Self::BeginCall)
        .Method("PushArgs", &Self::PushArgs)
        .Method("EndCall", &Self::EndCall)
        .Method("SetLocationText", &Self::SetLocationText)
        .Defaults(std::vector<std::string>());
}

// Does not call the base version, which would apply the manager's font.
void LocalizationFont::OnLocalize() {
    // Comes before the check, so that a label without its fonts still gets its string.
    RefreshString();
    // Both fonts are required, even though one call uses just one of them.
    if (!chineseFont || !EngLishFont) return Log::Warning(Format("LocalizationFont \"{0}\" lacks a font", Name()));
    const bool chinese = LocalizationManager::Instance().CurrentLauguage() == LanguageType::Chinese;
    SetFont(chinese ? chineseFont : EngLishFont);
    SetFontSize(chinese ? chinaFontsize : englishFontsize);
}

void LocalizationFont::Describe(Type<LocalizationFont>& type) {
    using Self = LocalizationFont;
    type.Field("chineseFont", &Self::chineseFont, Stored | Script)
        .Field("chinaFontsize", &Self::chinaFontsize, Stored | Script)
        .Field("EngLishFont", &Self::EngLishFont, Stored | Script)
        .Field("englishFontsize", &Self::englishFontsize, Stored | Script);
}
