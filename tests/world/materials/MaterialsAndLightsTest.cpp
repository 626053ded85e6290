/*
 * Spawns scene objects from JSON, drives them by frames, seconds, Lua calls or messages, and
 * checks what their shaders, materials, lights and pixels have become. The tests with a lamp share
 * one path: SpawnLamp builds it and fills lamp, light and glow, which Tint and IsActive then read,
 * so those two need SpawnLamp first. Times are sampled in the middle of a phase, not at its edge,
 * so a frame more or less does not change the result. Errors the code under test logs are read
 * back from the log that comes with the base fixture.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/controls/Button.h"
#include "streaming/TestAssets.h"
#include "support/MixMeter.h"
#include "support/Pixels.h"
#include "world/WorldTest.h"
#include "world/lights/IntensityTempo.h"
#include "world/lights/Light2D.h"
#include "world/materials/MaterialPropertyBlockUtility.h"
#include "world/materials/ShaderManager.h"
#include "world/pipeline/KdxManager.h"

namespace {

class Decorations : public WorldTest {
protected:
    /// A lamp with `component`, whose children are "Light", a half transparent "Glow", and "Spare", which is inactive.
    void SpawnLamp(const std::string& component) {
        // The text is pasted into the component array as it stands, so it may hold several objects
        // separated by commas. In it "#Light" refers to the child of that name and "#" alone to
        // the lamp itself.
        lamp = Spawn(R"({"components": [)" + component + R"(], "children": [
            {"name": "Light", "components": [{"type": "Vessa.Light", "intensity": 2}]},
            {"name": "Glow", "components": [{"type": "Vessa.MeshRenderer", "sharedMaterial":
                {"shader": "@builtin/Glow", "colors": {"_TintColor": [1, 1, 1, 0.5]}}}]},
            {"name": "Spare", "active": false}]})");
        light = lamp->GetComponentInChildren<Light>();
        // Glow is the one child with a renderer, so the search by type cannot pick another.
        glow = lamp->GetComponentInChildren<Renderer>();
    }
    Color32 Tint() const { return Color32::From(glow->SharedMaterial()->GetColor("_TintColor")); }
    // Reads the child's own flag, so the state of the lamp above it plays no part. The name must
    // be that of an existing child, as the result of Find is dereferenced at once.
    bool IsActive(const char* child) const { return lamp->GetTransform().Find(child)->Owner().IsActiveSelf(); }

    Ref<SceneObject> lamp;
    Ref<Light> light;
    Ref<Renderer> glow;
};

TEST_F(Decorations, AShaderIsFoundByPathThenByNameAndAMissingOneIsLoggedEachTime) {
    EXPECT_EQ(ShaderManager::Find("Lit"), Shader::Find("Lit"));
    // The first call yields null, so the || goes on to the second; that makes two failed lookups
    // and the two log entries counted next.
    EXPECT_FALSE(ShaderManager::Find("Shaders/w.shader") || ShaderManager::Find("Shaders/w.shader"));
    EXPECT_EQ(std::ranges::count(log.errors, "shader is null : Shaders/w.shader"), 2);

    // The asset arrives after two failed lookups of the same path, so a miss must not be
    // remembered. Its first line gives the shader the name by which the script then finds it
    // again.
    ProvideAssets(folder, {{"Shaders/w.shader", "shader Effects/Water\n[pass]\n[shared]\nvoid main() {}"}});
    EXPECT_EQ(Lua("local byPath = V.ShaderManager.Find('Shaders/w.shader')"
                  "return byPath ~= nil and byPath == V.ShaderManager.Find('Effects/Water')"),
              Value(true));
}

TEST_F(Decorations, AShaderThatCannotBeReadIsAnErrorThatNamesItsLineAndTheScriptGoesOn) {
    {
        // The braces end this guard's life right after the assets are provided, before the script
        // looks the shaders up.
        const UncheckedImports unread({".shader"});
        ProvideAssets(folder, {{"Shaders/blank.shader", "\x01\n"}, {"Shaders/words.shader", "foo bar"}});
    }
    // Lua's "or" evaluates its right side when the left is nil, so both broken files are tried in
    // one chunk. Both give nil instead of a Lua error, which lets the script reach its return.
    EXPECT_EQ(Lua("local found = V.ShaderManager.Find('Shaders/blank.shader') or "
                  "V.ShaderManager.Find('Shaders/words.shader') "
                  "return found == nil"),
              Value(true));
    EXPECT_THAT(log.errors, testing::IsSupersetOf(
                                {HasSubstr("blank.shader: line 1 of the shader: the line holds nothing but control"),
                                 HasSubstr("words.shader: line 1 of the shader: unknown setting \"foo\"")}));
}

TEST_F(Decorations, ABlockIsKeptUntilItIsDeleted) {
    using Blocks = MaterialPropertyBlockUtility;
    // Asking for an unknown number makes a block, so the result can be used without a null check.
    // Setting null in the next step must leave that stored block alone, while deleting makes the
    // following GetBlock start from an empty one.
    Blocks::GetBlock(5)->SetInt("_A", 1);
    Blocks::SetBlock(5, nullptr);
    EXPECT_EQ(Blocks::GetBlock(5)->GetInt("_A"), 1);
    Blocks::DeleteBlock(5);
    EXPECT_TRUE(Blocks::GetBlock(5)->IsEmpty());
}

TEST_F(Decorations, TheMaterialManagerSharesItsMaterialsAndEndsTheBlur) {
    // The flag is static and is raised before the spawn, because creating the manager is what
    // lowers it.
    KdxManager::IsOpenBlur = true;
    SpawnLamp(R"({"type": "MaterialManager", "MaterialPrefabs": ["@builtin/DefaultSky", "@builtin/DefaultMaterial"]})");
    EXPECT_FALSE(KdxManager::IsOpenBlur);
    SetGlobal("glow", glow->Owner());
    // The index counts from zero: 1 picks the second of the two prefabs, and 2 is already past the
    // end and must reach the script as an error.
    Lua("V.MaterialManager.Instance:SetMaterial(1, glow)");
    EXPECT_EQ(glow->SharedMaterial()->Name(), "DefaultMaterial");
    EXPECT_THAT(LuaError("V.MaterialManager.Instance:SetMaterial(2, glow)"), Not(IsEmpty()));
}

TEST_F(Decorations, EmissionBlinksByFrames) {
    const auto object = Spawn(R"({"components": [{"type": "ShaderEmissionAnimation", "loopTick": 4},
        {"type": "Vessa.MeshRenderer", "sharedMaterial": "@builtin/DefaultMaterial"}]})");
    std::string pattern;
    for (int frame = 1; frame <= 8; ++frame) {
        RunFrames(1);
        pattern += object->GetComponent<Renderer>()->SharedMaterial()->IsKeywordEnabled("_EMISSION") ? '#' : '.';
    }
    // A loopTick of 4 gives two lit and two dark frames in turn. The first dark stretch shows one
    // frame because the count is already under way at the first sample.
    EXPECT_EQ(pattern, ".##..##.");
}

TEST_F(Decorations, ColoursCycleWithRestsAndSurviveADeactivation) {
    // The text ends with the closing brace of the component, so each user opens the object and
    // lets this string finish it.
    const std::string values = R"("colors": ["red", "blue"], "changeColorInterval": 1, "timeChangeColor": 1})";
    SpawnLamp(R"({"type": "ColorChanger", "colorLights": ["#Light"], )" + values +
              R"(, {"type": "MaterialChanger", "materials": ["#Glow"], )" + values);
    // The rest lasts from 0 to 1 s and the fade to red from 1 to 2 s. At 0.9 s the light is still
    // white; at 1.5 s the tint is halfway, so green and blue are at 0.5 while the material's own
    // alpha of 0.5 stays.
    RunSeconds(0.9f);
    EXPECT_EQ(light->color, Color::white);
    RunSeconds(0.6f);
    EXPECT_THAT(Tint(), IsColor({1, 0.5f, 0.5f, 0.5f}, 15));
    // The samples fall at 2.5, 4.5 and 6.5 s, each in the middle of a rest, so the colours must be
    // exact. The second second of each pass skips the fade between them.
    for (const Color color : {Color::red, Color::blue, Color::red}) {
        RunSeconds(1);
        EXPECT_EQ(light->color, color);
        EXPECT_THAT(Tint(), IsColor(color.WithAlpha(0.5f)));
        RunSeconds(1);
    }
    // This happens at 7.5 s, halfway through the fade to blue. In the 2.5 s that follow, a rest of
    // 1 s, a fade of 1 s and half a rest fit, which ends on blue.
    lamp->SetActive(false);
    lamp->SetActive(true);
    RunSeconds(2.5f);
    EXPECT_EQ(light->color, Color::blue);
}

TEST_F(Decorations, ASmoothLightFadesRestsAndChangesColourInTheDark) {
    // Equal lower and upper limits fix the lengths of the dark and lit rests at 1 s, so the
    // timeline is known: fade out, dark, fade in, lit, one second each.
    SpawnLamp(R"({"type": "SmoothlyLight", "light": "#Light", "colorLights": ["#Light"], "GOMaterials": ["#Glow"],
        "timeChangeIntensity": 1, "minIntensity": 1, "maxIntensity": 4, "minTimeOff": 1, "maxTimeOff": 1,
        "minTimeOn": 1, "maxTimeOn": 1, "changeColorMoment": "Off", "colors": ["red"], "timeChangeColor": 0.2})");
    // Halfway through the first fade the light is between its own 2 and the minimum of 1, so 1.5,
    // while the glow's alpha has gone from 0.5 to 0.25.
    RunSeconds(0.5f);
    EXPECT_NEAR(light->intensity, 1.5f, 0.05f);
    EXPECT_THAT(Tint(), IsColor({1, 1, 1, 0.25f}, 5));
    RunSeconds(1);
    // After the fade ends at the minimum of 1 the light drops to 0 for the dark rest. The colour
    // change takes 0.2 s, so at 1.5 s it is complete.
    EXPECT_EQ(light->intensity, 0);
    EXPECT_THAT(Tint(), IsColor({1, 0, 0, 0.5f}));
    RunSeconds(2);
    EXPECT_EQ(light->intensity, 4);
    RunSeconds(1);
    // At 4.5 s the second fade is half done: (4 + 1) / 2 = 2.5.
    EXPECT_NEAR(light->intensity, 2.5f, 0.3f);
}

TEST_F(Decorations, AFlickerSwapsObjectsAndPutsThemBack) {
    SpawnLamp(R"({"type": "LightController", "objs": ["#Glow", "#Spare"], "colors": ["red"], "colorLights": ["#Light"],
        "cookies": ["@builtin/Black"], "cookieLight": ["#Light"], "minUntilFlicker": 1, "maxUntilFlicker": 1,
        "minFlickerFrequency": 0.3, "maxFlickerFrequency": 0.3, "minFlickering": 0.5, "maxFlickering": 0.5})");
    // Flickering starts at 1 s and lasts 0.5 s with a swap after 0.3 s. So 1.2 s shows the new
    // colour and cookie before the swap, 1.4 s the swapped objects, and 1.7 s the restored ones.
    RunSeconds(1.2f);
    EXPECT_TRUE(light->cookie && light->color == Color::red && IsActive("Glow"));
    RunSeconds(0.2f);
    EXPECT_TRUE(!IsActive("Glow") && IsActive("Spare"));
    RunSeconds(0.3f);
    EXPECT_TRUE(IsActive("Glow") && !IsActive("Spare"));
}

TEST_F(Decorations, LightsPulseWithASoundUntilTheirButtonSteadiesThem) {
    MixMeter mix;
    SpawnLamp(R"({"type": "Vessa.Button"}, {"type": "Vessa.AudioSource", "loop": true},
        {"type": "SourceLightManager", "controllers": ["#Spare"], "lights": ["#Light"]},
        {"type": "IntensityTempo", "button": "#", "audioSource": "#", "sourceLightManager": "#", "startState": true,
         "maxIntensity": 8, "lightSources": ["#Light"], "meshes": ["#Glow"], "enabledColor": "#00ff00"})");
    const auto tempo = lamp->GetComponent<IntensityTempo>();
    // The result runs from -1 for no samples up to maxIntensity - 1, here 8 - 1 = 7, where loud
    // input is held. The middle case gives 80 / 28 - 1, about 1.86.
    EXPECT_EQ(tempo->GetVolume({}), -1);
    EXPECT_NEAR(tempo->GetVolume(std::vector(4, 0.1f * std::sqrt(2.0f))), 8 * 10 / 28.0f - 1, 1e-3f);
    EXPECT_EQ(tempo->GetVolume(std::vector(4, 5.0f)), 7);
    RunFrames(1);
    EXPECT_FALSE(light->IsEnabled() || glow->IsEnabled());
    EXPECT_EQ(tempo->button->colors.normal, Color::green);

    tempo->audioSource->SetClip(
        Cast<AudioClip>(AssetImporters::Import({"a.wav", ToBytes(SoundFile(Tone(400, 1)))}).at(0)));
    tempo->audioSource->Play();
    // The moment at which the sound lifts the lights depends on the samples played, so this waits
    // for a condition, not for a fixed time.
    EXPECT_TRUE(RunUntil([&] { return light->IsEnabled() && glow->IsEnabled(); }));

    // The message takes a pointer and a count, so its argument needs a named object that outlives
    // the call.
    const Value off = false;
    lamp->SendMessage("Change", {&off, 1});
    EXPECT_FALSE(light->IsEnabled());
    lamp->SendMessage("ChangeLightState");
    tempo->button->onClick.Raise();
    EXPECT_TRUE(light->IsEnabled());
    EXPECT_EQ(tempo->button->colors.normal, Color::black);
}

TEST_F(Decorations, TheFlatLightIsDarkBehindACasterAndKeepsItsTexturesWhileTheyFit) {
    Screen::SetDisplaySize(128, 128);
    const auto camera = AddFlatCamera();
    // The view is 5 units high and wide, so a picture position p lies at 5p - 2.5 in the world.
    // The caster covers 0.35 to 0.85 on both axes.
    camera->orthographicSize = 2.5f;
    // Just layer 0 is drawn, so the white caster itself stays out of the picture and shows by its
    // shadow alone.
    camera->cullingMask = 1;
    AddQuad(Color::white, {0.6f, 0.6f, 0}, {0.5f, 0.5f})->Owner().SetLayer(Layers::NameToLayer("Shadow"));
    const auto flat = Spawn(R"({"components": [{"type": "Ravo.Light2D", "color": "red",
            "lightRendererMat": {"shader": "@builtin/Light2D"}, "rtRayLightMat": {"shader": "@builtin/Light2DRays"}}],
        "children": [{"components": [{"type": "Vessa.MeshFilter", "sharedMesh": "@builtin/Quad"},
                                     {"type": "Vessa.MeshRenderer"}]}]})")
                          ->GetComponent<Ravo::Light2D>();
    Ravo::Light2D::CreateCamera(*flat);

    const Picture picture = Shoot();
    // 0.7 is world 1.0 on both axes, straight behind the caster as seen from the light at the
    // origin. The lit points lie to its sides and, at 0.53 or world 0.15, between light and
    // caster.
    EXPECT_THAT(PixelAt(picture, 0.7f, 0.7f), IsColor(Color::black));
    for (const Vector2 lit : {Vector2{0.3f, 0.7f}, {0.7f, 0.3f}, {0.53f, 0.53f}}) {
        EXPECT_GT(PixelAt(picture, lit.x, lit.y).r, 60);
        EXPECT_EQ(PixelAt(picture, lit.x, lit.y).g, 0);
    }

    const auto before = flat->rtShadowMap2D;
    EXPECT_EQ(before->Size(), (Vector2{32, 1}));
    flat->Range = 12;
    flat->color = Color::green;
    EXPECT_GT(PixelAt(Shoot(), 0.4f, 0.4f).g, 60);
    // The same texture object must still be in use after the range has changed, not merely one of
    // equal size.
    EXPECT_EQ(flat->rtShadowMap2D, before);
    flat->Range = 300;
    RunFrames(1);
    EXPECT_EQ(flat->rtLightCamera->Width(), 2048);
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
