#pragma once

#include "engine/render/Renderer.h"
#include "engine/text/TextGenerator.h"

namespace Vessa {

class Mesh;

/// A text in the world, sharp from any distance. It lies in its object's x-y plane and reads from the -z side.
class Text3D : public Renderer {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { Change(text_, std::move(text)); }

    Color GetColor() const { return color_; }
    void SetColor(Color color) { Change(color_, color); }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { SetColor(color_.WithAlpha(alpha)); }
    /// Multiplies the colour.
    Color FaceColor() const { return faceColor_; }
    void SetFaceColor(Color color) { Change(faceColor_, color); }

    /// The default font unless another was set.
    Ref<Font> GetFont() const { return font_ ? font_ : Font::Default(); }
    void SetFont(const Ref<Font>& font) { Change(font_, font); }
    /// In the object's units: about the height of a Chinese character.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { Change(fontSize_, size); }
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { Change(fontStyle_, style); }

    /// The box around the origin in which the text is aligned. Lines wrap at its width, if it has one.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { Change(size_, size); }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { Change(alignment_, alignment); }

    Bounds GetBounds() const override;

    static void Describe(Type<Text3D>& type);

protected:
    void AddDraws(DrawList& draws) override;
    void OnEnable() override;

private:
    template <class T>
    void Change(T& member, T value) {
        if (member == value) return;
        member = std::move(value);
        builtFor_.reset();
        // Now, so that the font's texture does not change while a picture is being made.
        if (IsActiveAndEnabled()) CurrentMesh();
    }
    const Mesh& CurrentMesh() const;

    std::string text_;
    Color color_ = Color::white;
    Color faceColor_ = Color::white;
    Ref<Font> font_;
    float fontSize_ = 0.25f;
    FontStyle fontStyle_ = FontStyle::Normal;
    Vector2 size_;
    Alignment alignment_ = Alignment::MiddleCenter;

    mutable Ref<Mesh> mesh_;
    /// The atlas generation of the mesh.
    mutable std::optional<int> builtFor_;
    ShaderValues values_;
};

}  // namespace Vessa
