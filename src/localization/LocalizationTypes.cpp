/*
 * Describes the emoji cell and the localization manager to the reflection system, and registers
 * them together with the language enum. `RegisterLocalizationTypes` is the entry point, and the
 * two `Describe` functions supply the members. The quoted names are what scripts see, odd
 * spellings included, so they must stay as they are even if a C++ member is renamed.
 */
#include "localization/LocalizationTypes.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/text/Font.h"
#include "engine/ui/graphics/Image.h"
#include "localization/LocalizationManager.h"
#include "streaming/StreamingTypes.h"

void EmojiInfo::Describe(Type<EmojiInfo>& type) {
    type.Constructor<>().Field("x", &EmojiInfo::x).Field("y", &EmojiInfo::y).Field("size", &EmojiInfo::size);
}

namespace Common::Language {

void LocalizationManager::Describe(Type<LocalizationManager>& type) {
    using Self = LocalizationManager;
    // One function serves both overloads: to a script a language is a number like any other.
    const auto setLanguage = [](Self& self, int language) {
        // The number -1 is picked out first, because the integer overload turns everything but 1
        // and 3 into English and would never reach `None`. So -1 selects `None`, while 2 and 99
        // both select English.
        return language == static_cast<int>(LanguageType::None) ? self.SetLanguage(LanguageType::None)
                                                                : self.SetLanguage(language);
    };
    // Writing the `CurrentLauguage` property runs a whole language switch, which stores the choice
    // and may start a load. "GetString" leads to `GetStringForScripts`, which tells the two forms
    // apart by their values. The lambdas that ignore their `Self&` let static functions be called
    // like methods of the instance.
    DescribeSingleton(type)
        .Field("OnLocalize", &OnLocalize)
        .Field("kUILayerName", &Self::kUILayerName)
        .Field("currentFont", &Self::currentFont)
        .Field("MEmojiIndexDict", &Self::MEmojiIndexDict, Script | ReadOnly)
        .Property("CurrentLauguage", &Self::CurrentLauguage, Overload<LanguageType>(&Self::SetLanguage))
        .Method("Initialize", &Self::Initialize)
        .Method("LoadLangugae", &Self::LoadLangugae)
        .Method("SetLanguage", setLanguage)
        .Method("GetCurrentLauguage", &Self::GetCurrentLauguage)
        .Method("GetPhoneSystemLanguage", [](Self&) { return GetPhoneSystemLanguage(); })
        .Method("GetString", &Self::GetStringForScripts)
        .Method("AddString", [](Self&, int, std::string_view) -> bool { throw Error("AddString is not implemented"); })
        .Method("GetConfigLanuageName", [](Self&, LanguageType language) { return GetConfigLanuageName(language); })
        .Method("GetXmlPath", [](Self&, LanguageType language) { return GetXmlPath(language); })
        .Method("GetXmlUrl", [](Self&, LanguageType language) { return GetXmlUrl(language); })
        .Method("GetLocalizationImagePath", &Self::GetLocalizationImagePath)
        .Method("GetImageByPath", &Self::GetImageByPath)
        .Method("HasCacheSprite", &Self::HasCacheSprite)
        .Method("SetCurrentLanguageFont", &Self::SetCurrentLanguageFont)
        .Method("LoadEmojiText", &Self::LoadEmojiText)
        .Method("LoadEmojiEditorText", &Self::LoadEmojiEditorText)
        .Method("LoadALLLanguageXml", [](Self&) {});
}

}  // namespace Common::Language

void RegisterLocalizationTypes() {
    // The streaming types are registered from here, so a caller need not do it beforehand. A new
    // `LanguageType` needs a row in the list below, and one in the manager's `kLanguages`, without
    // which it is treated like `None`.
    RegisterStreamingTypes();
    Register<EmojiInfo, Common::Language::LocalizationManager, Common::Language::SerializeScriptTableObject>();
    RegisterEnum<LanguageType>({{"None", LanguageType::None},
                                {"Chinese", LanguageType::Chinese},
                                {"English", LanguageType::English},
                                {"Japanese", LanguageType::Japanese}});
}
