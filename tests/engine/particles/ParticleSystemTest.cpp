/*
 * Builds particle systems from JSON settings, advances them by frames or by Simulate, and checks
 * their counts, positions, texture frames and pixels. Make wraps the given settings in an object
 * with one component, so each test states only what it depends on. Expected counts follow from
 * rate, bursts and lifetime.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "support/Pixels.h"

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    static Ref<ParticleSystem> Make(const std::string& settings) {
        return Spawn(R"({"components": [{"type": "Vessa.ParticleSystem", )" + settings + "}]}")
            ->GetComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, RateBurstsAndLifetimeSetTheCountAndOneRoundEnds) {
    const auto system = Make(R"("main": {"duration": 1, "loop": false, "startLifetime": [2, 2]},
                                "emission": {"rate": 10.5, "bursts": [[0, 5], [0.6, 20]]})");
    RunSeconds(0.5f);
    // After 0.5 s the rate gives 5.25, so 5, and the first burst 5 more.
    EXPECT_EQ(system->ParticleCount(), 10);
    system->Pause();
    // Paused time must not count; otherwise the single round would be over before Play.
    RunSeconds(3);
    system->Play();
    RunSeconds(1);
    // At 1.5 s the round of 1 s has ended: 10 from the rate, 5 and 20 from the bursts, all younger
    // than 2 s.
    EXPECT_EQ(system->ParticleCount(), 35);
    RunSeconds(2);
    EXPECT_FALSE(system->IsPlaying());

    system->main.loop = true;
    system->emission.rate = 0;
    system->Simulate(1.9f);
    // Starting afresh, bursts at 0, 0.6, 1 and 1.6 s give 5 + 20 + 5 + 20, and the oldest is 1.9 s
    // old.
    EXPECT_EQ(system->ParticleCount(), 50);
}

TEST_F(ParticleSystemTest, OnlyParticlesInLocalSpaceFollowTheirObject) {
    for (const auto& [space, x] : {std::pair{"Local", 7.0f}, {"World", 0.0f}}) {
        const auto system =
            Make(Format(R"("main": {{"simulationSpace": "{0}", "startSpeed": [2, 2], "gravity": [0, -4, 0]}},
            "shape": {{"radius": 0, "angle": 0}}, "emission": {{"rate": 0}})",
                        space));
        system->Emit(1);
        system->GetTransform().SetPosition({7, 0, 0});
        // The last argument is false so that the simulation goes on from the emitted particle;
        // with a rate of 0 nothing would replace it.
        system->Simulate(1, true, false);
        // In one second speed 2 covers 2 along z, and gravity of -4 gives -4 / 2 = -2 along y.
        EXPECT_THAT(system->GetComponent<Renderer>()->GetBounds().center, IsAt(x, -2, 2));
    }
}

TEST_F(ParticleSystemTest, WildSettingsStayWithinTheLimits) {
    const auto system = Make(R"("main": {"maxParticles": 50, "duration": 0, "startColors": []},
        "emission": {"rate": 1e30, "bursts": [[0, 2000000000], [0, -5]]}, "textureSheet": {"enabled": true, "tilesX": 0})");
    for (const float seconds : {1e30f, INFINITY, NAN, -1.0f, 1.0f}) system->Simulate(seconds, true, false);
    EXPECT_EQ(system->ParticleCount(), 50);
    // Zero tiles across count as one, so the frame is the whole texture.
    EXPECT_EQ(system->textureSheet.FrameAt(0.5f), (Rect{0, 0, 1, 1}));
}

TEST_F(ParticleSystemTest, AnAgeOfSimulationEndsInTheSteadyState) {
    const auto system = Make(R"("main": {"loop": true, "startLifetime": [2, 2]}, "emission": {"rate": 10})");
    // Time this long cannot be stepped through, so the work must be bounded. A rate of 10 and a
    // lifetime of 2 settle at 20 particles.
    system->Simulate(3e38f);
    EXPECT_NEAR(system->ParticleCount(), 20, 2);
}

TEST_F(ParticleSystemTest, ASheetsFramesCountFromTheTopLeft) {
    TextureSheet sheet{.enabled = true, .tilesX = 4, .tilesY = 2};
    // Of 8 frames, 0.3 picks number 2 (2.4 cut down): third column, top row. As y runs upwards,
    // the top row starts at 0.5.
    EXPECT_EQ(sheet.FrameAt(0.3f), (Rect{0.5f, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(sheet.FrameAt(0.6f), (Rect{0, 0, 0.25f, 0.5f}));
    sheet.frameOverTime.curve = AnimationCurve::Constant(0, 1, 0.4f);
    sheet.cycleCount = 2;
    sheet.animation = TextureSheet::Animation::SingleRow;
    sheet.rowIndex = 1;
    // 0.4 over two cycles is 0.8 of a row, and 0.8 * 4 = 3.2 picks column 3. Row 1 is the lower
    // one, at y = 0.
    EXPECT_EQ(sheet.FrameAt(0), (Rect{0.75f, 0, 0.25f, 0.5f}));
}

TEST_F(ParticleSystemTest, ParticlesFaceTheCameraAndObeyAClipRectangleAndAStencilMask) {
    Screen::SetDisplaySize(64, 64);
    AddFlatCamera();
    const auto system = Make(R"("main": {"startSpeed": [0, 0], "startSize": [2, 2], "startColors": ["#00ff00"]},
                                "shape": {"radius": 0}, "emission": {"rate": 0, "bursts": [[0, 1]]})");
    // A particle fixed to its object would now be seen edge-on and vanish.
    system->GetTransform().SetEulerAngles({0, 90, 0});
    Picture picture = Shoot();
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.5f), IsColor(Color::green, 6));
    EXPECT_THAT(PixelAt(picture, 0.05f, 0.05f), IsColor(Color::black));

    const auto renderer = system->GetComponent<ParticleSystemRenderer>();
    // The rectangle holds the lower corner, then the upper one. It keeps x from 0 to 1, the right
    // half of the view.
    renderer->OwnMaterial()->SetVector("_ClipRect", {0, -1, 1, 1});
    renderer->OwnMaterial()->EnableKeyword("VESSA_UI_CLIP_RECT");
    picture = Shoot();
    EXPECT_EQ(PixelAt(picture, 0.45f, 0.5f).g, 0);
    EXPECT_GT(PixelAt(picture, 0.55f, 0.5f).g, 200);

    renderer->OwnMaterial()->SetInt("_Stencil", 3);
    renderer->maskInteraction = MaskInteraction::VisibleInsideMask;
    // No mask is drawn in this scene, so every pixel counts as outside one.
    EXPECT_EQ(PixelAt(Shoot(), 0.55f, 0.5f).g, 0);
    renderer->maskInteraction = MaskInteraction::VisibleOutsideMask;
    EXPECT_GT(PixelAt(Shoot(), 0.55f, 0.5f).g, 200);
}

}  // namespace
