/*
 * Builds shaders from text, draws with them and checks either the pixels or the wording of the
 * errors. Pass writes one pass in the engine's shader format, and Show parses the text and puts
 * the result on a quad that by default fills the 32 by 32 view. The last tests send encoded
 * pictures, shaders and materials through AssetImporters and look at the objects that come out.
 */
#include "engine/assets/AssetImporters.h"
#include "engine/pipeline/ShaderFile.h"
#include "engine/render/Sprite.h"
#include "support/Pixels.h"

namespace {

/// A pass that paints `color`, a GLSL expression.
std::string Pass(const std::string& state, const std::string& color) {
    return "[pass]\n" + state + "\n[vertex]\nvoid main() { gl_Position = ToClip(aPosition); }\n" +
           "[fragment]\nvoid main() {\n" + color + "\n}\n";
}

class Shaders : public EngineTest {
protected:
    Shaders() {
        Screen::SetDisplaySize(32, 32);
        AddFlatCamera();
    }

    static Ref<Renderer> Show(const std::string& shader, Vector2 size = {2, 2}) {
        const auto quad = AddQuad(Color::white, {}, size);
        quad->SetSharedMaterial(New<Material>(Shader::Parse(shader, "Test")));
        return quad;
    }
    static Color32 Middle() { return PixelAt(Shoot(), 0.5f, 0.5f); }
};

TEST_F(Shaders, EveryBuiltInOneCompilesWithAllItsKeywordsAndWithNone) {
    for (const EmbeddedFile& file : EmbeddedShaders()) {
        if (!file.name.ends_with(".shader")) continue;
        for (const ShaderPass& pass : Shader::Find(file.name.substr(0, file.name.rfind('.')))->Passes()) {
            // The mask 0 switches no keyword on, and ~0u sets every bit, so both extremes of each
            // pass get compiled.
            EXPECT_TRUE(pass.Variant(0, file.name) && pass.Variant(~0u, file.name));
        }
    }
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(Shaders, KeywordsGlobalsAndTheLevelOfDetailPickWhatIsDrawn) {
    const auto quad = Show(Pass("lod 100", "outColor = vec4(0, 0, 1, 1);") +
                           Pass("lod 300",
                                "#if defined(GREEN) // not BLUE\noutColor = vec4(0, 1, 0, 1);\n"
                                "#else\noutColor = vec4(_Red, 0, 0, 1);\n#endif") +
                           "[shared]\nuniform float _Red;");
    Lua("Vessa.Shader.SetGlobalFloat('_Red', 1)");
    EXPECT_THAT(Middle(), IsColor(Color::red));
    Shader::EnableKeyword("GREEN");
    EXPECT_THAT(Middle(), IsColor(Color::green));
    // A maximum of 299 shuts out the pass of level 300 and leaves the one of level 100. At 0
    // neither fits, yet the lowest is still drawn rather than nothing.
    for (const int lod : {299, 0}) {
        Shader::SetGlobalMaximumLod(lod);
        EXPECT_THAT(Middle(), IsColor(Color::blue));
    }
}

TEST_F(Shaders, APropertyBlockDrivesTheStencilTest) {
    // This quad writes no colour but leaves 3 in the stencil over the middle of the view. The
    // second one comes later by its queue and, with its default of 0, passes only outside that
    // area; the block's 3 reverses this. Its white shows as red because the colour mask lets just
    // red and alpha through.
    Show(Pass("stencil ref 3 pass Replace\ncolormask 0\nzwrite Off", "outColor = vec4(1);"), {1, 1});
    const auto masked = Show("queue 2001\nfloat _Stencil 0\n" +
                             Pass("stencil ref [_Stencil] comp Equal\ncolormask RA", "outColor = vec4(1);"));
    Picture picture = Shoot();
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.5f), IsColor(Color::black));
    EXPECT_THAT(PixelAt(picture, 0.1f, 0.1f), IsColor(Color::red));

    const auto block = New<MaterialPropertyBlock>();
    block->SetInt("_Stencil", 3);
    masked->SetPropertyBlock(block);
    picture = Shoot();
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.5f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(picture, 0.1f, 0.1f), IsColor(Color::black));
}

TEST_F(Shaders, AMistakeNamesItsLine) {
    for (const std::string line :
         {"color _A 1 1", "texture _A pink", "queue Soon", "[vertex]", "[]", "float", "\x01"}) {
        EXPECT_THAT(ErrorOf([&] { Shader::Parse("// A comment\n" + line); }), HasSubstr("line 2")) << line;
    }
    for (const std::string line : {"blend One", "stencil ref", "cull Up", "shine On", "\x01\x1b"}) {
        EXPECT_THAT(ErrorOf([&] { Shader::Parse(Pass(line, "")); }), HasSubstr("line 2")) << line;
    }

    Show(Pass("", "outColor = missing;"));
    EXPECT_THAT(Middle(), IsColor({1, 0, 1}));
    // A second picture with the same broken shader must not log the error again.
    Shoot();
    EXPECT_THAT(log.errors, ElementsAre(AllOf(HasSubstr("\"Test\""), HasSubstr(":7("))));
}

TEST_F(Shaders, PicturesShadersAndMaterialsLoadAsAssets) {
    const auto yellow = New<Texture2D>(1, 1);
    yellow->SetPixel(0, 0, Color::yellow);
    const AssetObjects picture = AssetImporters::Import({"a.png", yellow->EncodeToPNG()});
    EXPECT_EQ(Cast<Sprite>(picture.at(1))->GetTexture(), picture.at(0));
    const AssetObjects shader = AssetImporters::Import(
        {"Water.shader", ToBytes("shader Effects/Water\ntexture _MainTex black\ncolor _Color 1 1 1 1\n" +
                                 Pass("", "outColor = texture(_MainTex, vec2(0)) * _Color;"))});
    EXPECT_EQ(Shader::Find("Effects/Water"), shader.at(0));

    const AssetObjects material = AssetImporters::Import(
        {"a.mat", ToBytes(R"({"shader": "@s", "textures": {"_MainTex": "@t"}, "colors": {"_Color": "#00ffff"}})")},
        [&](std::string_view path, const TypeInfo&) { return path == "s" ? shader.at(0) : picture.at(0); });
    // Yellow (1, 1, 0) times cyan (0, 1, 1) leaves green.
    AddQuad(Color::white)->SetSharedMaterial(Cast<Material>(Clone(*material.at(0))));
    EXPECT_THAT(Middle(), IsColor(Color::green));
    // Without its texture the property falls back to the black that the shader declares for it.
    DestroyImmediate(picture.at(0));
    EXPECT_THAT(Middle(), IsColor(Color::black));
}

TEST_F(Shaders, BrokenPicturesGiveAnErrorAndNoAsset) {
    const Bytes whole = Texture2D(16, 16).EncodeToPNG();
    Bytes huge = whole;
    huge[17] = 1;  // The width becomes 65,552.
    // The third file lacks its last 30 bytes, which are the 12-byte end chunk of a PNG and some of
    // what precedes it.
    for (const Bytes& file : {Bytes(), ToBytes("not a picture"), Bytes(whole.begin(), whole.end() - 30), huge}) {
        EXPECT_THAT(ErrorOf([&] { AssetImporters::Import({"a.png", file}); }), HasSubstr("picture"));
        EXPECT_FALSE(Texture2D(1, 1).LoadImage(file));
    }
}

}  // namespace
