/*
 * Renders small scenes through the camera pipeline and checks pixels, draw calls and texture sizes
 * while features, switches, cameras and scripts change. The fixture supplies a 64 by 64 display
 * and a flat camera that sees layer 0; tests add features from JSON, stacked cameras and coloured
 * quads, then take a picture. Middle, DrawCalls and Shoot each render anew, so a change has to be
 * made before them to be seen. At the end of each test the error log must be empty, so a test that
 * provokes an error has to take it out itself.
 */
#include "engine/gpu/Gpu.h"
#include "engine/input/Input.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/graphics/RawImage.h"
#include "support/Pixels.h"
#include "world/WorldTest.h"
#include "world/pipeline/GaussianBlur.h"
#include "world/pipeline/GrabTransparent.h"
#include "world/pipeline/KdxCameraData.h"
#include "world/pipeline/KdxConfig.h"
#include "world/pipeline/KdxManager.h"
#include "world/pipeline/KdxRenderer.h"
#include "world/scenetools/MeshSavers.h"
#include "world/scenetools/SceneData.h"

namespace {

// An element for the RendererFeature array that AddFeatures builds, so it can be joined to others
// with a comma. One shader serves both directions through two separate materials.
constexpr const char* kBlur = R"({"type": "GaussianBlurRenderPassFeature", "settings": {"ID": "blur"},
    "blurSettings": {"intensity": 1, "blurCount": 2, "m_VerticalBlurMat": {"shader": "@builtin/GaussianBlur"},
                     "m_HorizontalBlurMat": {"shader": "@builtin/GaussianBlur"}}})";
/// Paints the opaque things of the default layer green.
constexpr const char* kRepaint = R"({"settings": {"ID": "repaint", "Lod": 300, "filterSettings": {"LayerMask": 1},
    "overrideMaterial": {"shader": "@builtin/Unlit", "colors": {"_BaseColor": "#00ff00"}}}})";

class RenderAdditions : public WorldTest {
protected:
    // The camera already exists here, because member initialisers run before the constructor's
    // body. With mask 1 it leaves out objects on other layers, which tests use to hand them to a
    // stacked camera or a feature.
    RenderAdditions() {
        Screen::SetDisplaySize(64, 64);
        camera->cullingMask = 1;
    }
    // The checks come before the base class tears down, while the log and the graphics state still
    // belong to this test.
    void TearDown() override {
        EXPECT_EQ(Gpu::TakeError(), 0u);
        EXPECT_THAT(log.errors, IsEmpty());
        WorldTest::TearDown();
    }

    static Color32 Middle() { return PixelAt(Shoot(), 0.5f, 0.5f); }

    // The returned object owns the features' lifetime as far as tests are concerned: destroying it
    // takes them out of the pipeline.
    static Ref<SceneObject> AddFeatures(const std::string& features) {
        return Spawn(R"({"components": [{"type": "DrawObjectInit", "drawObjectAsset": {"RendererFeature": [)" +
                     features + "]}}]}");
    }

    /// A camera like the flat one that sees only that layer.
    static Ref<Camera> AddStackedCamera(int layer, int depth, bool isUi) {
        // Doubled braces are literal ones for the JSON; the numbered places are filled out of
        // order. Layer 5, for example, becomes the mask 1 << 5 = 32 in place {0}.
        return Spawn(Format(R"({{"position": [0, 0, -10], "components": [
            {{"type": "KdxCameraData", "m_Depth": {1}, "IsUICamera": {2}, "targetScreenWidth": 64}},
            {{"type": "Vessa.Camera", "orthographic": true, "orthographicSize": 1, "cullingMask": {0},
              "backgroundColor": "black"}}]}})",
                            1 << layer, depth, isUi ? "true" : "false"))
            ->GetComponent<Camera>();
    }

    // Hands the renderer back so that the call can wrap AddQuad and be chained.
    static Ref<Renderer> OnLayer(int layer, const Ref<Renderer>& renderer) {
        renderer->Owner().SetLayer(layer);
        return renderer;
    }

    /// A lit wall, and a sun that throws a cube's shadow on its middle.
    static void AddShadowScene() {
        // The shadow distance must reach the wall from the camera, which stands about 10 units in
        // front of it; 16 leaves room.
        QualitySettings::shadowResolution = 256;
        QualitySettings::shadowDistance = 16;
        // Turned by 45 degrees, the sun shines equally along x and z, so the shadow of the cube at
        // (-3, 0, -3) lands at the origin. The cube itself is outside the view, which ends at x =
        // -1.
        Spawn(R"({"rotation": [0, 45, 0], "components": [
            {"type": "Vessa.Light", "lightType": "Directional", "shadows": "Soft"}]})");
        CreatePrimitive(PrimitiveType::Quad)->GetTransform().SetLocalScale({2, 2, 1});
        CreatePrimitive(PrimitiveType::Cube)->GetTransform().SetPosition({-3, 0, -3});
    }

    /// Five lit cubes of one material and one of another, turned and stretched, under a root that is moved.
    static Ref<SceneObject> AddCubes() {
        Spawn(R"({"rotation": [30, 30, 0], "components": [{"type": "Vessa.Light", "lightType": "Directional"}]})");
        auto root = SceneObject::Create("Cubes");
        root->GetTransform().SetPosition({0.1f, 0.2f, 0});
        for (int i = 0; i < 6; ++i) {
            Transform& cube = CreatePrimitive(PrimitiveType::Cube, root->GetTransform())->GetTransform();
            // Two rows of three. For i = 4 this gives row 1 and column 1, so the cube sits at
            // (-0.1, 0.3) below the root.
            const int row = i / 3, column = i % 3;
            cube.SetLocalPosition({column * 0.6f - 0.7f, row - 0.7f, 0});
            cube.SetLocalEulerAngles({20, i * 25.0f, 0});
            // The negative x scale mirrors cube 1 and so reverses the winding of its triangles, a
            // case that merged geometry has to handle for the picture to stay the same.
            cube.SetLocalScale({i == 1 ? -0.3f : 0.3f, 0.5f, 0.2f});
            // OwnMaterial gives this renderer a material of its own, so the red does not spread to
            // the other five.
            if (i == 3) cube.GetComponent<Renderer>()->OwnMaterial()->SetMainColor(Color::red);
        }
        return root;
    }

    // The counter runs on through the whole program, so the cost of one picture is the difference
    // around a single Shoot.
    static std::int64_t DrawCalls() {
        const std::int64_t before = Gpu::counters.drawCalls;
        Shoot();
        return Gpu::counters.drawCalls - before;
    }

    // Counts pixels outside the matcher's tolerance, not those that differ by a single step. The
    // second picture must be at least as large as the first, whose size sets the loops.
    static int PixelsThatDiffer(const Picture& a, const Picture& b) {
        int count = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) count += !testing::Value(a.Pixel(x, y), IsColor(b.Pixel(x, y).ToColor()));
        }
        return count;
    }

    Ref<Camera> camera = AddFlatCamera();
};

TEST_F(RenderAdditions, TheBlurSpreadsTheScenesEdgesOnlyWhileItsSwitchIsOnAndNeverTheUis) {
    AddFeatures(kBlur);
    // The quad spans x from -2 to 0, so its edge runs down the middle of the picture, between
    // pixels 31 and 32.
    AddQuad(Color::white, {-1, 0, 0}, {2, 4});
    AddStackedCamera(5, 0, true);
    OnLayer(5, AddQuad(Color::red, {0, 1, 0}, {0.5f, 0.5f}));
    EXPECT_EQ(Shoot().Pixel(35, 20).r, 0);

    const auto blurSwitch = SceneObject::Create()->AddComponent<GaussianBlurSwitch>();
    const Picture picture = Shoot();
    // The centres of pixels 35 and 28 lie 3.5 pixels to either side of the edge, so a symmetric
    // blur gives mirrored values, about a quarter and three quarters.
    EXPECT_THAT(picture.Pixel(35, 20), IsColor({0.25f, 0.25f, 0.25f}, 30));
    EXPECT_THAT(picture.Pixel(28, 20), IsColor({0.75f, 0.75f, 0.75f}, 30));
    // The interface quad begins at row 56, so row 58 is close enough to its edge that a blur over
    // it would mix in other colours.
    EXPECT_THAT(picture.Pixel(32, 58), IsColor(Color::red));
    blurSwitch->SetEnabled(false);
    EXPECT_EQ(Shoot().Pixel(35, 20).r, 0);
}

TEST_F(RenderAdditions, AShaderSamplesTheGrabbedSceneWhileAnyGrabIsEnabled) {
    // The second quad's shader has no pass but Mirror, so the ordinary drawing skips it and this
    // feature is what puts it on the screen.
    AddFeatures(R"({"settings": {"Event": 501, "filterSettings": {"LayerMask": 1, "PassNames": ["Mirror"]}}})");
    AddQuad(Color::red, {-0.5f, 0, 0});
    // The shader reads the grabbed picture at the opposite point and swaps red with blue. At
    // (0.75, 0.5) it samples (0.25, 0.5), where the red quad is, and so shows blue; without a grab
    // the texture reads as white.
    AddQuad(Color::white, {0.5f, 0, 0})->SetSharedMaterial(New<Material>(Shader::Parse(R"([pass Mirror]
        [vertex]
        void main() { gl_Position = ToClip(aPosition); }
        [fragment]
        uniform sampler2D _GrabTransparentColor;
        void main() { outColor = texture(_GrabTransparentColor, 1.0 - gl_FragCoord.xy * uTargetSize.zw).bgra; })")));
    EXPECT_THAT(PixelAt(Shoot(), 0.75f, 0.5f), IsColor(Color::white));

    const auto first = SceneObject::Create()->AddComponent<GrabTransparent>();
    const auto second = SceneObject::Create()->AddComponent<GrabTransparent>();
    // One of two grabs goes off and the picture must still be grabbed, so the state depends on how
    // many are enabled, not on the last one changed.
    first->SetEnabled(false);
    EXPECT_THAT(PixelAt(Shoot(), 0.75f, 0.5f), IsColor(Color::blue));
    const std::int64_t withGrab = DrawCalls();
    second->SetEnabled(false);
    // Both enabled grabs share one copy, so the last one to go saves exactly one draw call.
    EXPECT_EQ(DrawCalls(), withGrab - 1);
}

TEST_F(RenderAdditions, AnAssetSetsTheGrabUpUntilItsObjectIsDestroyed) {
    const auto holder = Spawn(R"({"components": [{"type": "DrawObjectInit", "drawObjectAsset": {"grabSettings": {
        "downsample": 4, "targetName": "_Behind", "copyToFramebuffer": true, "profilerTag": "Behind",
        "copyMaterial": {"shader": "@builtin/Unlit", "colors": {"_BaseColor": "#00ff00"}}}}}]})");
    SceneObject::Create()->AddComponent<GrabTransparent>();
    Shoot();
    // The copy appears under the name from the asset. It is 64 / 4 = 16 wide, and green because
    // the copy material paints its own colour whatever the scene holds.
    const Picture copy = Cast<RenderTexture>(Shader::Globals().GetTexture("_Behind"))->Read();
    EXPECT_EQ(copy.width, 16);
    EXPECT_THAT(PixelAt(copy, 0.5f, 0.5f), IsColor(Color::green));

    // The GrabTransparent component is still there, so grabbing goes on, now with the default name
    // and the full width of 64.
    DestroyImmediate(holder);
    Shoot();
    EXPECT_EQ(Shader::Globals().GetTexture("_GrabTransparentColor")->Width(), 64);
}

TEST_F(RenderAdditions, AFeatureRunsByItsLevelOfDetailUntilItsObjectIsDestroyed) {
    const auto holder = AddFeatures(kRepaint);
    AddQuad(Color::red);
    // The feature's Lod is 300: it runs when the global maximum is equal to that and drops out at
    // 299.
    Shader::SetGlobalMaximumLod(300);
    EXPECT_THAT(Middle(), IsColor(Color::green));
    Shader::SetGlobalMaximumLod(299);
    // Reads the screen without drawing a frame, so the previous picture is still there; the new
    // limit shows in the next picture.
    EXPECT_THAT(PixelAt(Graphics::ReadScreen(), 0.5f, 0.5f), IsColor(Color::green));
    EXPECT_THAT(Middle(), IsColor(Color::red));

    Shader::SetGlobalMaximumLod(300);
    KdxManager::GetInstance().rendererManager.SetEnable("repaint", false);
    EXPECT_THAT(Middle(), IsColor(Color::red));
    // The feature is switched on again before its object goes, so the red that follows is due to
    // the destruction and not to the switch.
    KdxManager::GetInstance().rendererManager.SetEnable("repaint", true);
    DestroyImmediate(holder);
    EXPECT_THAT(Middle(), IsColor(Color::red));

    AddFeatures(std::string(kRepaint) + "," + kRepaint + "," + kBlur);
    // Two features with the same ID yield one error, and the repainting still works. Exchanging
    // the log for an empty one keeps TearDown from failing on this expected entry.
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("repaint")));
    EXPECT_THAT(Middle(), IsColor(Color::green));
}

TEST_F(RenderAdditions, AFeatureCanDrawThroughWallsAndThroughItsOwnLens) {
    // LayerMask 2 means layer 1, the green quad. It lies behind the red wall, so the camera's own
    // drawing cannot show it and any green comes from this feature, whose depth test passes
    // everywhere.
    AddFeatures(R"({"settings": {"filterSettings": {"LayerMask": 2}, "overrideDepthState": true,
        "depthCompareFunction": "Always", "cameraSettings": {"overrideCamera": true, "offset": [0, 3, 0]}}})");
    camera->cullingMask = 3;
    AddQuad(Color::red, {0, 0, -1}, {2, 2});
    OnLayer(1, AddQuad(Color::green));
    const Picture picture = Shoot();
    // The offset lens moves the green quad upwards in the picture, so the middle shows the wall
    // again and the quad turns up at 0.76.
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.5f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.76f), IsColor(Color::green));
}

TEST_F(RenderAdditions, AScriptsSpriteRendererPassDrawsItsItemsOnceWhenEnqueued) {
    // The material's one pass is called Extra, which the usual drawing does not ask for, so the
    // quad stays invisible until a pass with that tag is added.
    const auto extra = New<Material>(Shader::Parse(R"([pass Extra]
        [vertex]
        void main() { gl_Position = ToClip(aPosition); }
        [fragment]
        void main() { outColor = vec4(0, 1, 0, 1); })"));
    AddQuad(Color::white)->SetSharedMaterial(extra);
    EXPECT_THAT(Middle(), IsColor(Color::black));

    const auto pass = FromValue<Ref<Kdx::SpriteRendererPass>>(
        Lua("return V.Kdx.SpriteRendererPass(true, V.Vessa.RenderPassEvent.AfterRenderingTransparents)"));
    const PropertyId tags[] = {"Extra"};
    // An added pass counts for one frame: the next picture shows the quad and the one after it is
    // black again.
    RendererManager::AddPass(pass->Step(tags));
    EXPECT_THAT(Middle(), IsColor(Color::green));
    EXPECT_THAT(Middle(), IsColor(Color::black));
}

TEST_F(RenderAdditions, TheStackFollowsDepthAndEnabling) {
    KdxCameraData::Of(*camera).m_Depth = 5;
    const auto effects = AddStackedCamera(2, 3, false);
    const auto ui = AddStackedCamera(1, 1, true);
    // Red is nearest to the cameras and blue farthest, the reverse of the expected layering. So
    // the rings come from the order of the stack, not from depth in the scene.
    AddQuad(Color::red, {0, 0, -1}, {2, 2});
    OnLayer(1, AddQuad(Color::green, {0, 0, 0}));
    OnLayer(2, AddQuad(Color::blue, {0, 0, 1}, {0.4f, 0.4f}));
    const auto expectRings = [](Color outer, Color between, Color inner) {
        const Picture picture = Shoot();
        EXPECT_THAT(PixelAt(picture, 0.1f, 0.5f), IsColor(outer));
        EXPECT_THAT(PixelAt(picture, 0.33f, 0.5f), IsColor(between));
        EXPECT_THAT(PixelAt(picture, 0.5f, 0.5f), IsColor(inner));
    };

    expectRings(Color::red, Color::green, Color::blue);
    // The fixture's camera stays the base in spite of its depth of 5, the highest; the others
    // follow on top in ascending depth, 1 and then 3.
    EXPECT_THAT(KdxCameraData::Of(*camera).cameraStack, ElementsAre(ui, effects));
    camera->SetEnabled(false);
    // With the main camera off, the interface camera becomes the base and its black background
    // fills the outer ring.
    expectRings(Color::black, Color::green, Color::blue);
    EXPECT_THAT(KdxCameraData::Of(*ui).cameraStack, ElementsAre(effects));

    camera->SetEnabled(true);
    // Depth 0 puts the effects below the interface camera's 1, so the green quad now covers the
    // blue one.
    KdxCameraData::Of(*effects).m_Depth = 0;
    expectRings(Color::red, Color::green, Color::green);
    // A camera with a target of its own leaves the screen's stack, so green disappears and blue
    // lies directly on red.
    ui->targetTexture = New<RenderTexture>(4, 4, 16);
    expectRings(Color::red, Color::red, Color::blue);
    KdxCameraData::Of(*camera).SetEnabled(false);
    EXPECT_EQ(KdxCameraData::Of(*effects).renderType, CameraRenderType::Base);
}

TEST_F(RenderAdditions, TheUiIsDrawnAtItsCappedWidthOverASceneOfAnotherResolution) {
    Screen::SetDisplaySize(2400, 24);
    const auto ui = AddStackedCamera(5, 0, true);
    // Shows the width of what it is drawn into, in tens.
    const auto gauge = New<Material>(Shader::Parse(R"([pass SpriteRenderer]
        [vertex]
        void main() { gl_Position = ToClip(aPosition); }
        [fragment]
        void main() { outColor = vec4(uTargetSize.x / 2550.0, 0, 0, 1); })"));
    // The display is 100 times as wide as it is high, so the view runs from x = -100 to 100. The
    // scene's quad crosses the picture at 0.25 and the interface's at 0.75, so one picture
    // measures both.
    AddQuad(Color::white, {-50, 0, 0}, {50, 2})->SetSharedMaterial(gauge);
    OnLayer(5, AddQuad(Color::white, {50, 0, 0}, {50, 2}))->SetSharedMaterial(gauge);
    SetGlobal("main", camera);
    SetGlobal("ui", ui);

    const auto widths = [&](int scene, int overlay) {
        Lua(Format("V.Engine.CameraExt.TargetScreenWidth(main, {0}) V.Engine.CameraExt.TargetScreenWidth(ui, {1})",
                   scene, overlay));
        // This picture is thrown away; the second frame after the change is the one measured.
        Shoot();
        const Picture picture = Shoot();
        return std::pair(PixelAt(picture, 0.25f, 0.5f).r * 10, PixelAt(picture, 0.75f, 0.5f).r * 10);
    };
    // A width of 0 leaves the scene at the display's 2400 and gives the interface 1920, which is
    // also its upper limit. A scene width that is set is held to the interface's, so 1600 becomes
    // 1280.
    EXPECT_EQ(widths(0, 2560), std::pair(2400, 1920));
    EXPECT_EQ(widths(800, 1280), std::pair(800, 1280));
    EXPECT_EQ(widths(1600, 1280), std::pair(1280, 1280));
    EXPECT_EQ(widths(0, 0), std::pair(2400, 1920));
    KdxConfig::GameCameraScale = false;
    // With scaling off in the configuration, both widths asked for are ignored and the display's
    // own counts.
    EXPECT_EQ(widths(0, 1280), std::pair(2400, 2400));
}

TEST_F(RenderAdditions, ShadowsComeAndGoWithTheirSwitches) {
    AddShadowScene();
    const Picture picture = Shoot();
    // The cube's shadow covers about the middle half of the height, so a point near the top gives
    // the wall's brightness in full light as a reference.
    const int lit = PixelAt(picture, 0.5f, 0.95f).r;
    EXPECT_LT(PixelAt(picture, 0.5f, 0.5f).r, lit - 60);
    // The name is pasted into the Lua call as a method. Each switch is turned back on before the
    // next is tried, so the two are checked independently.
    for (const std::string name : {"SetShadowEnable", "OpenRenderShadows"}) {
        Lua("V.Engine.RenderSetting.GetInstance():" + name + "(false)");
        EXPECT_NEAR(Middle().r, lit, 3);
        Lua("V.Engine.RenderSetting.GetInstance():" + name + "(true)");
        EXPECT_LT(Middle().r, lit - 60);
    }
}

TEST_F(RenderAdditions, PostProcessingNeedsItsSwitchAndKeepsAlphaOnlyWhileAnAmbientSettingAsks) {
    // Without saturation, pure red turns into a grey of about 0.29, so the colour tells whether
    // post-processing ran and the alpha is checked separately.
    RenderSettings::Current().saturation = 0;
    camera->backgroundColor = {1, 0, 0, 0.5f};
    camera->targetTexture = New<RenderTexture>(8, 8, 0);
    KdxCameraData::Of(*camera).renderPostProcessing = true;
    const auto read = [&] {
        RunFrames(1);
        return camera->targetTexture->Read().Pixel(4, 4);
    };
    // The camera asks for post-processing, but no SceneData exists yet, so the background arrives
    // unchanged with its alpha of 0.5.
    EXPECT_THAT(read(), IsColor({1, 0, 0, 0.5f}));
    SceneObject::Create()->AddComponent<SceneData>();
    EXPECT_THAT(read(), IsColor({0.29f, 0.29f, 0.29f, 1}));

    // Taken before the setting is spawned, which replaces it at once; deactivating the setting
    // must bring this value back.
    const Color before = RenderSettings::Current().ambientSkyColor;
    // The function resolves the references in the JSON, and it answers "@" with the camera from
    // the fixture.
    const auto ambient = Spawn(R"({"components": [{"type": "AmbientSetting", "finalPostAlpha": true, "camera": "@",
        "newSetting": {"skybox": "@builtin/DefaultSky", "ambientSkyColor": "red", "antiAliasing": 2}}]})",
                               [&](std::string_view, const TypeInfo&) { return camera; });
    EXPECT_THAT(read(), IsColor({0.29f, 0.29f, 0.29f, 0.5f}));
    EXPECT_TRUE(RenderSettings::Current().skybox && QualitySettings::antiAliasing == 2);
    ambient->SetActive(false);
    EXPECT_EQ(read().a, 255);
    EXPECT_EQ(RenderSettings::Current().ambientSkyColor, before);
    EXPECT_TRUE(!RenderSettings::Current().skybox && QualitySettings::antiAliasing == 0);
    // The keyword outlasts the setting, although the alpha is back at 255.
    EXPECT_TRUE(Shader::IsKeywordEnabled("PP_ALPHA"));
}

TEST_F(RenderAdditions, BatchingLowersTheDrawCallsAndLeavesThePictureTheSame) {
    const auto root = AddCubes();
    const Picture before = Shoot();
    // Six cubes cost six calls. After batching two remain, one for each material.
    EXPECT_EQ(DrawCalls(), 6);
    SetGlobal("root", root);
    // Adding twice must leave a single component, which the count below confirms.
    Lua("for i = 1, 2 do V.Engine.RenderSetting.GetInstance():AddStaticRootBatching(root) end");
    EXPECT_THAT(root->GetComponents<Engine::StaticRootBatching>(), SizeIs(1));
    EXPECT_EQ(DrawCalls(), 2);
    EXPECT_LE(PixelsThatDiffer(Shoot(), before), 2);

    // Child 1 stands at (-0.1, -0.7) below a root at (0.1, 0.2), so at (0, -0.5) in the world and
    // (0.5, 0.25) in the picture. Hiding it leaves a gap in the merged cubes, which then take two
    // calls, with the red cube making a third.
    root->GetTransform().GetChild(1).Owner().SetActive(false);
    EXPECT_THAT(PixelAt(Shoot(), 0.5f, 0.25f), IsColor(Color::black));
    EXPECT_EQ(DrawCalls(), 3);
}

TEST_F(RenderAdditions, CombiningLowersTheDrawCallsAndLeavesThePictureTheSame) {
    const auto root = AddCubes();
    const Picture before = Shoot();
    // The sorting group must be there before the combining component, as the combined object is
    // expected to have taken over its order of 7.
    root->AddComponent<SortingGroup>()->SetSortingOrder(7);
    root->AddComponent<RuntimeMeshCombine>();
    EXPECT_EQ(DrawCalls(), 2);
    EXPECT_LE(PixelsThatDiffer(Shoot(), before), 2);

    // Child 3 is the cube with a red material of its own. It stays out of the merge and goes on
    // drawing itself, which is the second of the two calls.
    EXPECT_TRUE(root->GetTransform().GetChild(3).GetComponent<Renderer>()->IsEnabled());
    // The combined object carries the root's name too, so the root is renamed first to make the
    // search by name unambiguous.
    root->SetName("Original");
    const auto combined = SceneObject::Find("Cubes");
    EXPECT_THAT(combined->GetComponentInChildren<Renderer>()->SharedMaterials(), SizeIs(5));
    EXPECT_EQ(combined->GetComponent<SortingGroup>()->SortingOrder(), 7);
}

TEST_F(RenderAdditions, CopiesShowTheSharedSkinsPose) {
    MeshData data = BuiltinAssets::Load<Mesh>("Quad")->Data();
    // Every vertex hangs on bone 0 with full weight, so moving that bone shifts the whole quad.
    data.boneWeights.assign(data.positions.size(), {{0}, {1}});
    data.bindPoses.resize(1);
    // The source stands at x = 9, outside the view, so whatever is seen is the copy at the origin.
    // The null among the instances checks that an empty entry is passed over.
    const auto crowd = Spawn(R"({"components": [
            {"type": "SkinMeshSharing", "skinnedMeshRenderer": "#Source", "instances": [null, "#Copy"]}],
        "children": [{"name": "Copy"}, {"name": "Source", "position": [9, 0, 0], "children": [{"name": "Bone"}],
                      "components": [{"type": "Vessa.SkinnedMeshRenderer", "bones": ["#Bone"]}]}]})");
    const auto source = crowd->GetComponentInChildren<SkinnedMeshRenderer>();
    source->SetSharedMesh(New<Mesh>(data));
    source->SetSharedMaterial(UnlitMaterial(Color::red));
    EXPECT_THAT(Middle(), IsColor(Color::red));
    // The quad moves up by 0.8 units, which leaves the middle black and puts its centre at 0.9 of
    // the picture's height.
    At(source->Bones(), 0)->SetLocalPosition({0, 0.8f, 0});
    EXPECT_THAT(Middle(), IsColor(Color::black));
    EXPECT_THAT(PixelAt(Shoot(), 0.5f, 0.9f), IsColor(Color::red));
}

TEST_F(RenderAdditions, TheCameraToolGivesAPngOfAModelOnATransparentBackground) {
    const auto model = CreatePrimitive(PrimitiveType::Sphere);
    model->SetLayer(9);
    model->GetComponent<Renderer>()->SetSharedMaterial(UnlitMaterial(Color::red));
    SetGlobal("model", model);
    SetGlobal("image", SceneObject::Create()->AddComponent<RawImage>());
    // Tool, lens and tool are Lua globals on purpose, since the later chunks use them again.
    Lua(R"(Tool = V.RenderCameraTool
           lens = Tool.CreateCamera(2, 1 << 9)
           tool = Tool.CreateRender(lens, 32, 32, 24, 0)
           tool:SetTarget(model))");
    // Three ways to the same PNG: from the tool, from the lens's texture, and from an image that
    // serves as the target.
    for (const char* chunk : {"return tool:GetBytes()", "return Tool.GetBytes(lens.targetTexture)",
                              "Tool.CreateRender(lens, nil, image, 32, 32, 0, 0) return Tool.GetBytes(image)"}) {
        const Picture picture = Picture::Decode(AsBytes(Lua(chunk).AsText()));
        EXPECT_THAT(PixelAt(picture, 0.5f, 0.1f), IsColor(Color::red)) << chunk;
        EXPECT_THAT(PixelAt(picture, 0.5f, 0.8f), IsColor(Color::clear)) << chunk;
    }
    Lua("tool:Destroy()");
    // The frame lets the destruction take effect before the model's children are counted.
    RunFrames(1);
    EXPECT_EQ(model->GetTransform().ChildCount(), 0);
}

TEST_F(RenderAdditions, ThePhysicsToolTakesLayerNumbersAndMasks) {
    Spawn(R"({"layer": 8, "components": [{"type": "Vessa.BoxCollider"}]})");
    // The centre of the 64 by 64 display, so the ray through the touch runs along the camera's
    // axis into the box at the origin.
    Input::MoveTouch({32, 32});
    RunFrames(2);
    // Layer 40 counts as 8, since 40 - 32 = 8, and the mask for layer 8 is 256, while a mask of 8
    // means layer 3. The box's front is at z = -0.5: 9.5 from the camera, so a reach of 5 falls
    // short, and 4.5 from the line's start, so 5 hits and 4 misses. The direction's length of 3
    // does not scale the distance.
    Lua(R"(local Tool, from, along = V.PhysicsTool, Vessa.Vector3(0, 0, -5), Vessa.Vector3(0, 0, 3)
           assert(Tool.RayCastLayer(100, 8) and Tool.RayCastLayer(100, 40) and Tool.RayCastLayers(100, 256))
           assert(not Tool.RayCastLayer(100, 7) and not Tool.RayCastLayers(100, 8) and not Tool.RayCastLayer(5, 8))
           assert(Tool.LineCastLayer(from, along, 5, 8) and not Tool.LineCastLayers(from, along, 4, 256))
           local found, hit = Tool.Linecast(from, along)
           assert(found and math.abs(hit.distance - 4.5) < 0.01))");
}

TEST_F(RenderAdditions, AThousandFramesWithEverythingOnCreateNoFurtherTargets) {
    Screen::SetDisplaySize(32, 32);
    AddShadowScene();
    AddFeatures(std::string(kBlur) + "," + kRepaint);
    // The interface's width of 48 differs from the display's 32, so a target of another size is in
    // play as well.
    KdxCameraData::Of(*AddStackedCamera(5, 0, true)).targetScreenWidth = 48;
    KdxCameraData::Of(*camera).renderPostProcessing = true;
    camera->clearFlags = CameraClearFlags::Skybox;
    Spawn(R"({"components": [{"type": "GaussianBlurSwitch"}, {"type": "GrabTransparent"}, {"type": "SceneData"},
            {"type": "AmbientSetting", "newSetting": {"skybox": "@builtin/DefaultSky", "antiAliasing": 4}},
            {"type": "Vessa.Light", "lightType": "Spot", "cookie": "@builtin/White"},
            {"type": "Ravo.Light2D", "PixelsPerRange": 2, "lightRendererMat": {"shader": "@builtin/Light2D"},
             "rtRayLightMat": {"shader": "@builtin/Light2DRays"}}],
        "children": [{"components": [{"type": "Vessa.Camera", "cullingMask": 0}]},
                     {"components": [{"type": "Vessa.MeshFilter", "sharedMesh": "@builtin/Quad"},
                                     {"type": "Vessa.MeshRenderer"}]}]})");
    Graphics::SetContinuous(true);
    // The first three frames may create their targets; the count is copied after them and must
    // then stand still for a thousand frames.
    RunFrames(3);
    const Gpu::Counters early = Gpu::counters;
    RunFrames(1000);
    EXPECT_EQ(Gpu::counters.targetsCreated, early.targetsCreated);
    // Shows that the frames were really drawn, with more than 15 calls each on average; otherwise
    // an idle loop would pass the check above.
    EXPECT_GT(Gpu::counters.drawCalls, early.drawCalls + 15 * 1000);
}

}  // namespace
