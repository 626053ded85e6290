/*
 * Checks that a particle system placed under a canvas is drawn as a UI graphic, with the order,
 * masks and materials of the UI. Make builds a canvas and keeps two components of one object:
 * `graphic`, which draws, and `system`, which simulates. The tests then change either of them, run
 * frames or take a picture, and compare pixels, vertices or playback time.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "support/Pixels.h"
#include "ui/UiTypes.h"
#include "ui/particles/UIParticleSystem.h"

namespace {

/// One green particle, 40 across, that stands still.
constexpr const char* kSpark =
    R"({"type": "Vessa.ParticleSystem", "shape": {"radius": 0}, "emission": {"rate": 0, "bursts": [[0, 1]]},
    "main": {"maxParticles": 20000, "startSpeed": [0, 0], "startSize": [40, 40], "startColors": ["#00ff00"]}})";

class UIParticleSystemTest : public EngineTest {
protected:
    UIParticleSystemTest() {
        RegisterUiTypes();
        Screen::SetDisplaySize(64, 64);
        AddFlatCamera();
    }

    /// An effect in a panel of 64 by 20 that has `panelComponents`, with `above` drawn after it.
    void Make(const std::string& panelComponents = "", const std::string& above = "{}") {
        const auto canvas = Spawn(R"({"components": [{"type": "Vessa.Canvas"}], "children": [
            {"components": [{"type": "Vessa.RectTransform", "sizeDelta": [64, 20]})" +
                                  panelComponents + R"(], "children": [
                {"components": [{"type": "ParticleSystemComponent"}], "children": [{"components": [)" +
                                  kSpark + "]}]}]}, " + above + "]}");
        // The JSON names no UIParticleSystem, so one must have been added by the time Spawn
        // returns; otherwise `graphic` is null and the next line fails.
        graphic = canvas->GetComponentInChildren<UIParticleSystem>();
        system = graphic->GetComponent<ParticleSystem>();
    }

    Ref<UIParticleSystem> graphic;
    Ref<ParticleSystem> system;
};

TEST_F(UIParticleSystemTest, ParticlesSortAndMaskLikeOtherGraphics) {
    for (const char* mask : {R"(, {"type": "Vessa.RectMask"})",
                             R"(, {"type": "Vessa.Image", "color": "#000000"}, {"type": "Vessa.StencilMask"})"}) {
        Make(mask, R"({"components": [{"type": "Vessa.RectTransform", "sizeDelta": [4, 4], "anchoredPosition": [6, 0]},
                                      {"type": "Vessa.Image", "color": "#ff0000"}]})");
        // The display's centre is (32, 32), so the particle covers 12 to 52 both ways and the
        // panel 22 to 42 in height. Pixel (32, 44) lies in the particle but outside the panel,
        // hence black; (38, 32) lies in the red square, which spans 36 to 40.
        const Picture picture = Shoot();
        EXPECT_THAT(picture.Pixel(32, 32), IsColor(Color::green, 6)) << mask;
        EXPECT_THAT(picture.Pixel(38, 32), IsColor(Color::red)) << mask;
        EXPECT_GT(picture.Pixel(20, 32).g, 50) << mask;
        EXPECT_THAT(picture.Pixel(32, 44), IsColor(Color::black)) << mask;
        DestroyImmediate(graphic->GetTransform().Root().Owner());
    }
}

TEST_F(UIParticleSystemTest, ItMovesTheSystemOnceAFrameEvenInAPausedGame) {
    Make();
    EXPECT_EQ(system->main.maxParticles, 14000);
    EXPECT_FALSE(graphic->raycastTarget);
    EXPECT_FALSE(system->GetComponent<Renderer>()->IsEnabled());
    // Half a second passes at normal speed and half with the time scale at 0, which makes 1. A
    // system that also advanced by itself would be further on.
    RunFrames(2, 0.25f);
    Time::SetScale(0);
    graphic->fixedTime = false;
    RunFrames(2, 0.25f);
    EXPECT_NEAR(system->PlaybackTime(), 1, 1e-3f);

    const auto alone = Spawn(R"({"components": [{"type": "ParticleSystemComponent"}, )" + std::string(kSpark) + "]}");
    EXPECT_FALSE(alone->GetComponent<UIParticleSystem>());
    EXPECT_FALSE(SceneObject::Create()->AddComponent<UIParticleSystem>()->IsEnabled());
}

TEST_F(UIParticleSystemTest, AQuadTurnsClockwiseAndShowsItsFrame) {
    Make();
    system->main.startRotation = {90, 90};
    system->textureSheet = {
        .enabled = true, .tilesX = 4, .tilesY = 2, .frameOverTime = {.curve = AnimationCurve::Constant(0, 1, 0.6f)}};
    // Of 4 * 2 = 8 frames, 0.6 picks number 4 (4.8 rounded down), the first of the lower row: u
    // from 0 to 0.25, v from 0 to 0.5. A quarter turn clockwise takes the lower left corner from
    // (-20, -20) to (-20, 20).
    RunFrames(1);
    const std::vector<UiVertex>& corners = graphic->BuiltMesh().vertices;
    ASSERT_THAT(corners, SizeIs(4));
    EXPECT_THAT(corners[0].position, IsAt(-20, 20, 0));
    EXPECT_EQ(corners[0].uv0, Vector2::zero);
    EXPECT_EQ(corners[2].uv0, (Vector2{0.25f, 0.5f}));
}

TEST_F(UIParticleSystemTest, AnotherMaterialOrTextureIsTakenUpAndWithoutOneNothingShows) {
    Make();
    const auto material = New<Material>(Shader::Find("Particles"));
    graphic->SetMaterial(material);
    // (14, 14) is about 25 from the centre, beyond a disc of radius 20, so it is fully green only
    // if the quad's corners are filled.
    EXPECT_THAT(Shoot().Pixel(14, 14), IsColor(Color::green)) << "a plain square";
    const auto gray = New<Texture2D>(1, 1);
    gray->SetPixel(0, 0, Color::gray);
    material->SetMainTexture(gray);
    EXPECT_THAT(Shoot().Pixel(14, 14), IsColor({0, 0.5f, 0}));

    // The graphic's own material and the renderer's are both cleared; GetMaterial still returns
    // one, whose shader leaves the picture black.
    graphic->SetMaterial(nullptr);
    system->GetComponent<Renderer>()->SetSharedMaterial(nullptr);
    EXPECT_THAT(Shoot().Pixel(32, 32), IsColor(Color::black));
    EXPECT_EQ(graphic->GetMaterial()->GetShader()->Name(), "UI/Particles/Hidden");
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
