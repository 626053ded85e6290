/*
 * Draws emoji in a label by way of placeholder glyphs. When the mesh is built, the codes are cut
 * out of the text, the rest is laid out with one placeholder for each, and the quads of those
 * placeholders get the atlas cells of their emoji. The canvas must pass on the second texture
 * coordinates, which the label requests when it is enabled or its canvas changes. A second
 * component listens to the label's event to choose an alignment.
 */
#include "ui/texts/EmojiText.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/ui/canvas/Canvas.h"
#include "localization/LocalizationManager.h"

namespace {

constexpr std::string_view kPlaceholder = "口";

/// A text taken apart at its emoji codes.
struct CodedText {
    // Views into the text that was searched, which must outlive them.
    std::vector<std::string_view> codes;
    std::string shown;
    /// `shown` with another character for each code, which tells a code from a "口" that was written out.
    std::string marked;
};

CodedText FindCodes(std::string_view text) {
    CodedText coded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Finds the first character after the digits. It is `npos` if there is no bracket here or
        // the digits run to the end of the text.
        const std::size_t end = text[i] == '[' ? text.find_first_not_of("0123456789", i + 1) : text.npos;
        // At least one digit is needed, so "[]" stays ordinary text. In "a[12]b" the bracket is at
        // 1 and `end` is 4: the code is "[12]", `shown` becomes "a口b" and `marked` "a回b".
        if (end != text.npos && end > i + 1 && text[end] == ']') {
            coded.codes.push_back(text.substr(i, end + 1 - i));
            coded.shown += kPlaceholder;
            coded.marked += "回";
            i = end;
        } else {
            coded.shown += text[i];
            coded.marked += text[i];
        }
    }
    return coded;
}

/// The number of each code's quad. Tags and blanks have none.
std::vector<std::size_t> QuadsOfCodes(const CodedText& text, bool richText) {
    const auto read = richText ? ReadRichText : ReadPlainText;
    // Both versions go through the same reader, so their characters line up and differ just where
    // a code stood.
    const std::vector<StyledCharacter> shown = read(text.shown, {}), marked = read(text.marked, {});
    std::vector<std::size_t> quads;
    std::size_t quad = 0;
    for (std::size_t i = 0; i < std::min(shown.size(), marked.size()); ++i) {
        const char32_t code = shown[i].code;
        if (code != marked[i].code) quads.push_back(quad);
        // For "a [1]" the letter takes quad 0, the space takes none, and the code gets quad 1.
        if (code != ' ' && code != '\n' && code != '\r') ++quad;
    }
    return quads;
}

void ShowCell(std::span<UiVertex> quad, const EmojiInfo& cell, int fontSize) {
    // Half a font pixel in atlas units, cut off each side so that sampling at the edge does not
    // reach into the neighbouring cell. A cell of 0.125 at font size 25 gives 0.0025, which leaves
    // a width of 0.12.
    const float inset = cell.size / static_cast<float>(std::max(fontSize, 1)) / 2;
    const UiQuad corners =
        MakeQuad({}, {cell.x + inset, cell.y + inset, cell.size - 2 * inset, cell.size - 2 * inset}, {});
    for (std::size_t i = 0; i < corners.size(); ++i) quad[i].uv1 = corners[i].uv0;
}

}  // namespace

void EmojiText::SetText(std::string text) {
    // Going from empty to empty neither redraws nor raises the event.
    if (text.empty() && text_.empty()) return;
    LocalizationText::SetText(std::move(text));
    if (generateImmediately) onTextChanged.Raise();
}

void EmojiText::OnPopulateMesh(UiMesh& mesh) {
    // A copy, because the codes found below are views into it.
    const std::string text = GetText();
    const CodedText coded = FindCodes(text);
    // The preferred size is measured from this string, so the layout has to be redone when it
    // changes.
    if (Change(emojiTextColor, coded.shown)) SetLayoutDirty();
    AddGlyphs(emojiTextColor, mesh);
    if (coded.codes.empty()) return;

    const auto& index = Common::Language::LocalizationManager::Instance().MEmojiIndexDict;
    const std::vector<std::size_t> quads = QuadsOfCodes(coded, IsRichText());
    // Truncated lines have no quads.
    for (std::size_t i = 0; i < quads.size() && quads[i] < mesh.vertices.size() / 4; ++i) {
        // The n-th quad belongs to the n-th code. A code that the index does not know leaves its
        // quad as the glyph made it.
        const auto cell = index.find(At(coded.codes, i));
        if (cell != index.end()) ShowCell(std::span(mesh.vertices).subspan(4 * quads[i], 4), cell->second, FontSize());
    }
}

void EmojiText::OnEnable() {
    LocalizationText::OnEnable();
    OpenChannel();
}

void EmojiText::OnCanvasChanged() {
    LocalizationText::OnCanvasChanged();
    OpenChannel();
}

// The channel is a setting of the canvas, not of the label, so each new canvas has to be asked
// again.
void EmojiText::OpenChannel() const {
    if (const Ref<Canvas> canvas = GetCanvas()) canvas->AddShaderChannels(Canvas::kTexCoord1);
}

void EmojiText::Describe(Type<EmojiText>& type) {
    type.Field("onTextChanged", &EmojiText::onTextChanged, Stored | Script)
        .Field("generateImmediately", &EmojiText::generateImmediately, Stored | Script);
}

void EmoTextSetAlignment::OnCreate() {
    mText = GetComponent<Text>();
    if (const Ref<EmojiText> emoji = Cast<EmojiText>(mText)) {
        emoji->onTextChanged.Add({this, [this] { OnTextChanged(); }});
        // Without this, setting the text would not raise the event subscribed to above. A plain
        // text has no such event and is aligned once, at the start.
        emoji->generateImmediately = true;
    }
}

void EmoTextSetAlignment::OnTextChanged() {
    TextGenerator& generator = mText->Generator();
    // Lays the text out at once instead of waiting for the next mesh, since the event comes right
    // after the text is set.
    generator.Populate(mText->GetText(), mText->GenerationSettings());
    mText->SetAlignment(generator.Lines().size() < 2 ? Alignment::MiddleCenter : Alignment::MiddleLeft);
}
