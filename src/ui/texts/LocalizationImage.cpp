/*
 * Asks the manager for the sprite of the current language when the image is enabled, when its path
 * changes and when the language does. The image hands itself over with the request.
 */
#include "ui/texts/LocalizationImage.h"

#include "engine/reflect/Type.h"
#include "localization/LocalizationManager.h"

using Common::Language::LocalizationManager;

void LocalizationImage::SetImagePath(const std::string& path) {
    // The same path again requests nothing. A new one is loaded whatever `IsOpenLocalize` says.
    if (Change(_imagePath, path)) OnLocalize();
}

void LocalizationImage::OnLocalize() {
    if (_imagePath.empty()) return Log::Warning("LocalizationImage is no Path   ");
    LocalizationManager& manager = LocalizationManager::Instance();
    manager.GetImageByPath(manager.GetLocalizationImagePath(_imagePath), this);
}

void LocalizationImage::OnEnable() {
    Image::OnEnable();
    if (!IsOpenLocalize) return;
    // Needed on each enabling, because a disabled image has no subscription and misses changes of
    // language.
    OnLocalize();
    localize_ = LocalizationManager::OnLocalize.Subscribe({this, [this] { OnLocalize(); }});
}

void LocalizationImage::OnDisable() {
    Image::OnDisable();
    if (IsOpenLocalize) localize_.Cancel();
}

void LocalizationImage::Describe(Type<LocalizationImage>& type) {
    type.Field("_imagePath", &LocalizationImage::_imagePath, Stored)
        .Field("IsOpenLocalize", &LocalizationImage::IsOpenLocalize, Stored);
}
