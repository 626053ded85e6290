#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Image.h"

/// Shows the sprite whose path is a base name with the current language's ending.
class LocalizationImage : public Image {
public:
    const std::string& ImagePath() const { return _imagePath; }
    void SetImagePath(const std::string& path);
    void OnLocalize();

    /// Whether it follows the language. It is read when the image is enabled and when it is disabled.
    bool IsOpenLocalize = true;

    static void Describe(Type<LocalizationImage>& type);

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string _imagePath;
    Subscription localize_;
};
