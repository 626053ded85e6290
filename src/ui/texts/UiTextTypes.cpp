/*
 * Makes the UI text types known to the engine's type system in one call; a new text type needs a
 * place here.
 */
#include "ui/texts/UiTextTypes.h"

#include "engine/reflect/Type.h"
#include "ui/texts/EmojiText.h"
#include "ui/texts/InputLimit.h"
#include "ui/texts/LocalizationImage.h"
#include "ui/texts/LocalizationText.h"
#include "ui/texts/TextMeasures.h"
#include "ui/texts/TextUnderLine.h"

void RegisterUiTextTypes() {
    Register<LocalizationText, LocalizationFont, LocalizationImage, EmojiText, EmoTextSetAlignment, TextUnderLine,
             TextExtend, TextLayoutElement, InputLimit>();
}
