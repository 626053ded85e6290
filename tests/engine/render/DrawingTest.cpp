/*
 * Renders small scenes through cameras and compares single pixels with colours worked out by hand.
 * The fixture supplies a 64 by 64 display and a flat camera whose view is two units wide and high.
 * A test places quads, lights or sprites, takes a picture with Shoot or Middle, changes one
 * property and takes another, so the difference between the pictures shows the effect of that
 * property. Some tests also count draw calls or GPU objects.
 */
#include "engine/gpu/Gpu.h"
#include "engine/object/BuiltinAssets.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Pixels.h"

namespace {

class Drawing : public EngineTest {
protected:
    Drawing() { Screen::SetDisplaySize(64, 64); }
    void TearDown() override {
        EXPECT_EQ(Gpu::TakeError(), 0u);
        // A test that provokes errors on purpose has to empty the log before it ends, as the last
        // one here does with std::exchange.
        EXPECT_THAT(log.errors, IsEmpty());
        EngineTest::TearDown();
    }

    static Color32 Middle() { return PixelAt(Shoot(), 0.5f, 0.5f); }

    /// Red at the lower left, green at the lower right, blue at the upper left and white.
    static Ref<Texture2D> Corners() {
        auto texture = New<Texture2D>(2, 2);
        texture->SetPixel(0, 0, Color::red);
        texture->SetPixel(1, 0, Color::green);
        texture->SetPixel(0, 1, Color::blue);
        // Point filtering keeps the four colours in hard quarters, so a pixel well inside one
        // shows its colour unmixed.
        texture->SetFilterMode(FilterMode::Point);
        return texture;
    }

    /// Fills the view, in the dark.
    static Ref<Material> AddLitWall() {
        RenderSettings::Current().ambientIntensity = 0;
        auto material = New<Material>(Shader::Find("Lit"));
        material->SetFloat("_Smoothness", 0);
        AddQuad(Color::white, {}, {2, 2})->SetSharedMaterial(material);
        return material;
    }

    static Ref<Light> AddLight(LightType type, Vector3 position = {}) {
        auto light = SceneObject::Create()->AddComponent<Light>();
        light->lightType = type;
        light->GetTransform().SetPosition(position);
        return light;
    }

    Ref<Camera> camera = AddFlatCamera();
};

TEST_F(Drawing, FramesThatNobodyLooksAtDoNotStartTheDevice) {
    AddQuad(Color::red)->OwnMaterial()->SetMainTexture(Corners());
    camera->targetTexture = New<RenderTexture>(8, 8, 16);
    RunFrames(3);
    // Nobody has asked for the target's pixels yet, so three frames must pass without the device.
    // The Read below is what makes the drawing necessary.
    EXPECT_FALSE(Gpu::IsRunning());
    EXPECT_THAT(camera->targetTexture->Read().Pixel(3, 3), IsColor(Color::red));
}

TEST_F(Drawing, TheNearerThingHidesTheFartherAndBackFacesAreCulled) {
    const auto red = AddQuad(Color::red, {0, 0, 1});
    const auto green = AddQuad(Color::green, {0, 0, 2});
    EXPECT_THAT(Middle(), IsColor(Color::red));
    green->GetTransform().SetPosition({});
    EXPECT_THAT(Middle(), IsColor(Color::green));
    // A negative scale mirrors the quad and reverses its winding, yet it must still count as a
    // front face. The turn by 180 degrees then shows its real back, which is culled, and the red
    // quad behind it appears.
    green->GetTransform().SetLocalScale({-1, 1, 1});
    EXPECT_THAT(Middle(), IsColor(Color::green));
    green->GetTransform().SetEulerAngles({0, 180, 0});
    EXPECT_THAT(Middle(), IsColor(Color::red));
}

TEST_F(Drawing, TransparentThingsBlendFromFarToNearUnlessSortedOtherwise) {
    const auto near = AddQuad({1, 0, 0, 0.5f}, {0, 0, 1});
    const auto far = AddQuad({0, 0, 1, 0.5f}, {0, 0, 2});
    // Blue over black leaves 0.5 blue. Red on top adds its own 0.5 and halves what lies below,
    // which gives 0.25 blue.
    const auto redOnTop = IsColor({0.5f, 0, 0.25f});
    const auto blueOnTop = IsColor({0.25f, 0, 0.5f});
    EXPECT_THAT(Middle(), redOnTop);
    far->SetSortingOrder(5);
    EXPECT_THAT(Middle(), blueOnTop);

    const auto group = SceneObject::Create()->AddComponent<SortingGroup>();
    // The child's order of 5 now counts only inside the group. Towards the rest the group's -1
    // decides, so blue is drawn first again. The sorting layer set below outranks any order.
    group->SetSortingOrder(-1);
    far->GetTransform().SetParent(group->GetTransform());
    EXPECT_THAT(Middle(), redOnTop);
    group->SetSortingLayerName("Front");
    EXPECT_THAT(Middle(), blueOnTop);
}

TEST_F(Drawing, APictureKeepsItsWayUpThroughFileTextureAndScreen) {
    const auto texture = Texture2D::Decode(Corners()->EncodeToPNG());
    texture->SetFilterMode(FilterMode::Point);
    const auto material = AddQuad(Color::white, {}, {2, 2})->SharedMaterial();
    material->SetMainTexture(texture);
    const Picture picture = Picture::Decode(Shoot().EncodeJpg(95));
    EXPECT_THAT(PixelAt(picture, 0.2f, 0.2f), IsColor(Color::red, 8));
    EXPECT_THAT(PixelAt(picture, 0.8f, 0.2f), IsColor(Color::green, 8));
    EXPECT_THAT(PixelAt(picture, 0.2f, 0.8f), IsColor(Color::blue, 8));

    // The texture has been drawn before, so the change of one texel has to reach the copy already
    // in use. With an offset of 0.5 the pixel at 0.2 samples 0.7, which is this upper right texel.
    texture->SetBlock(1, 1, 1, 1, Bytes{255, 255, 0, 255});
    material->SetMainTextureOffset({0.5f, 0.5f});
    EXPECT_THAT(PixelAt(Shoot(), 0.2f, 0.2f), IsColor(Color::yellow));
}

TEST_F(Drawing, ASpriteShowsItsPartTintedAndFlipped) {
    const auto renderer = SceneObject::Create()->AddComponent<SpriteRenderer>();
    // The rectangle takes the upper row, blue then white, at one pixel per unit, so it spans the
    // view. The tint turns blue into (0, 0, 0.5), and flipping brings white to the left, tinted to
    // (1, 1, 0.5).
    renderer->sprite = Sprite::Create(Corners(), {0, 1, 2, 1}, {0.5f, 0.5f}, 1);
    renderer->color = {1, 1, 0.5f};
    EXPECT_THAT(PixelAt(Shoot(), 0.2f, 0.5f), IsColor({0, 0, 0.5f}));
    renderer->flipX = true;
    EXPECT_THAT(PixelAt(Shoot(), 0.2f, 0.5f), IsColor({1, 1, 0.5f}));
}

TEST_F(Drawing, WhatACameraCannotSeeCostsNoDrawCall) {
    AddQuad(Color::red);
    AddQuad(Color::red, {5, 0, 0});
    AddQuad(Color::red)->SetEnabled(false);
    AddQuad(Color::red)->Owner().SetLayer(3);
    DestroyImmediate(AddQuad(Color::red)->Owner());
    camera->cullingMask = ~Layers::MaskOf(3);
    Shoot();
    EXPECT_EQ(Gpu::counters.drawCalls, 1);
}

TEST_F(Drawing, ALaterCameraKeepsToItsViewportAndItsClearMode) {
    AddQuad(Color::red, {-0.5f, 0, 0}, {1, 2});
    const auto inset = AddFlatCamera(Color::blue);
    inset->GetTransform().SetPosition({9, 0, -10});
    inset->depth = 1;
    // This covers x from 0.25 to 0.75 and y from 0 to 0.5. The pixel at (0.3, 0.1) is inside,
    // while (0.3, 0.6) lies above it, where the first camera's red must survive the clear.
    inset->rect = {0.25f, 0, 0.5f, 0.5f};
    AddQuad(Color::green, {9, 0, 0}, {0.5f, 0.5f});

    Picture picture = Shoot();
    EXPECT_THAT(PixelAt(picture, 0.3f, 0.1f), IsColor(Color::blue));
    EXPECT_THAT(PixelAt(picture, 0.3f, 0.6f), IsColor(Color::red));
    inset->clearFlags = CameraClearFlags::Depth;
    picture = Shoot();
    EXPECT_THAT(PixelAt(picture, 0.45f, 0.05f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(picture, 0.55f, 0.05f), IsColor(Color::black));
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.25f), IsColor(Color::green));
}

TEST_F(Drawing, AThingIsDrawnWhereTheCameraSaysItIs) {
    Screen::SetDisplaySize(96, 48);
    camera->orthographic = false;
    camera->GetTransform().SetEulerAngles({10, -15, 20});
    const Vector3 place = {2, 1, 0};
    AddQuad(Color::red, place);
    // Projection, its inverse and the ray have to agree with the picture itself. The tilt about
    // three axes and the 2 to 1 display would reveal a swapped axis or a wrong aspect ratio.
    const Vector3 point = camera->WorldToScreenPoint(place);
    EXPECT_THAT(Shoot().Pixel(Math::ToInt(point.x), Math::ToInt(point.y)), IsColor(Color::red));
    EXPECT_THAT(camera->ScreenToWorldPoint(point), IsAt(2, 1, 0));
    const Ray ray = camera->ScreenPointToRay(point.XY());
    EXPECT_THAT(ray.GetPoint(Distance(ray.origin, place)), IsAt(2, 1, 0));
}

TEST_F(Drawing, BlocksAndOwnMaterialsLeaveOtherRenderersAlone) {
    const auto left = AddQuad(Color::red, {-0.6f, 0, 0}, {0.5f, 1});
    const auto copy = [&](float x) { return Instantiate(left->Owner(), {x, 0, 0}, {})->GetComponent<Renderer>(); };
    SetGlobal("middle", copy(0));
    SetGlobal("right", copy(0.6f));
    // The copies start out with one shared material. The block changes the colour for the middle
    // one alone, while using right.material gives that renderer its own material, which is then
    // its sharedMaterial too.
    Lua(R"(local block = Vessa.MaterialPropertyBlock()
           block:SetColor(Vessa.Shader.PropertyToID('_BaseColor'), Vessa.Color(0, 1, 0, 1))
           middle:SetPropertyBlock(block)
           right.material.color = Vessa.Color(0, 0, 1, 1)
           assert(right.material == right.sharedMaterial and right.material ~= middle.sharedMaterial))");
    const Picture picture = Shoot();
    EXPECT_THAT(PixelAt(picture, 0.2f, 0.5f), IsColor(Color::red));
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.5f), IsColor(Color::green));
    EXPECT_THAT(PixelAt(picture, 0.8f, 0.5f), IsColor(Color::blue));
}

TEST_F(Drawing, LightIsAddedUpLinearly) {
    const auto wall = AddLitWall();
    EXPECT_THAT(Middle(), IsColor(Color::black));
    const auto sun = AddLight(LightType::Directional);
    // The light meets the wall 60 degrees off its normal, and the cosine of 60 degrees is 0.5.
    sun->GetTransform().SetEulerAngles({0, 60, 0});
    EXPECT_THAT(Middle(), IsColor({0.735f, 0.735f, 0.735f}));  // Half the light, as sRGB.

    sun->cullingMask = 0;
    wall->SetColor("_EmissionColor", {0.5f, 0, 0});
    EXPECT_THAT(Middle(), IsColor(Color::black));
    wall->EnableKeyword("_EMISSION");
    EXPECT_THAT(Middle(), IsColor({0.5f, 0, 0}));
}

TEST_F(Drawing, PointLightsEndAtTheirRangeAndSpotLightsShowTheirCookies) {
    AddLitWall();
    AddLight(LightType::Point, {-9, 0, -1})->range = 1;
    const auto light = AddLight(LightType::Point, {0, 0, -0.5f});
    light->range = 1;
    light->intensity = 2;
    Picture picture = Shoot();
    EXPECT_GT(PixelAt(picture, 0.5f, 0.5f).r, 150);
    // This pixel is near (-0.9, -0.9) on the wall and the light hangs 0.5 in front of it. The
    // distance is √(0.81 + 0.81 + 0.25), about 1.37, and so beyond the range of 1.
    EXPECT_THAT(PixelAt(picture, 0.05f, 0.05f), IsColor(Color::black));

    light->lightType = LightType::Spot;
    light->range = 10;
    light->spotAngle = 90;
    light->cookie = Corners();
    picture = Shoot();
    EXPECT_THAT(PixelAt(picture, 0.42f, 0.42f), IsColor(Color::red, 20));
    EXPECT_THAT(PixelAt(picture, 0.42f, 0.58f), IsColor(Color::blue, 20));
    // Half of the 90 degrees is 45, so from 0.5 away the cone lights a circle of radius 0.5. This
    // pixel is 0.8 above the middle.
    EXPECT_THAT(PixelAt(picture, 0.5f, 0.9f), IsColor(Color::black));
}

TEST_F(Drawing, AScenesEnvironmentBringsItsSkyAndFogAndGoesWithIt) {
    const auto scene = Spawn(R"({"components": [{"type": "Vessa.SceneEnvironment", "environment": {
        "skybox": {"shader": "@builtin/Sky", "colors": {"_SkyColor": "#0000ff"}},
        "fog": true, "fogColor": "#00ff00", "fogStartDistance": 0, "fogEndDistance": 20}}]})");
    camera->clearFlags = CameraClearFlags::Skybox;
    camera->orthographic = false;
    AddQuad(Color::red);
    // The quad is 10 away from the camera, halfway through the fog that runs from 0 to 20, so red
    // and green mix equally.
    EXPECT_THAT(Middle(), IsColor({0.5f, 0.5f, 0}));
    camera->GetTransform().SetEulerAngles({-90, 0, 0});
    EXPECT_THAT(Middle(), IsColor(Color::blue));
    DestroyImmediate(scene);
    EXPECT_THAT(Middle(), IsColor(Color::black));
}

TEST_F(Drawing, AntiAliasingSoftensAnEdge) {
    AddQuad(Color::white, {-1 + 1.0f / 64, 0, 0}, {2, 2});  // It ends in the middle of a pixel.
    QualitySettings::antiAliasing = 4;
    // A pixel is 1/32 of a unit wide, so the edge at x = 1/64 covers about half of the four
    // samples in column 32. Without multisampling the pixel is either fully white or black.
    EXPECT_THAT(Shoot().Pixel(32, 32), IsColor(Color::gray));
    camera->allowMSAA = false;
    EXPECT_THAT(Shoot().Pixel(32, 32), Not(IsColor(Color::gray, 100)));
}

TEST_F(Drawing, ASkinFollowsAsManyBonesAsTheQualityAllowsEvenFromOutOfView) {
    MeshData data = BuiltinAssets::Load<Mesh>("Quad")->Data();
    // Each vertex hangs on bone 0 with weight 0.25 and on bone 1 with 0.75. There is no bone 7,
    // but at weight 0 it must not matter.
    data.boneWeights.assign(data.positions.size(), {{0, 1, 7}, {0.25f, 0.75f, 0}});
    data.bindPoses.resize(2);
    const auto still = SceneObject::Create();
    const auto moved = SceneObject::Create();
    const auto skin = SceneObject::Create()->AddComponent<SkinnedMeshRenderer>();
    skin->GetTransform().SetPosition({50, 0, 0});
    skin->SetSharedMesh(New<Mesh>(data));
    skin->SetBones({still->GetTransform(), moved->GetTransform()});
    skin->SetSharedMaterial(UnlitMaterial(Color::red));
    EXPECT_THAT(Middle(), IsColor(Color::red));

    moved->GetTransform().SetPosition({0.6f, 0, 0});
    // Blending shifts the quad by 0.75 × 0.6 = 0.45, so its half width of 0.5 still covers the
    // middle. With a single weight the heavier bone takes over, the shift is the full 0.6 and the
    // middle is bare.
    EXPECT_THAT(Middle(), IsColor(Color::red));
    QualitySettings::skinWeights = 1;
    EXPECT_THAT(Middle(), IsColor(Color::black));
    const auto baked = New<Mesh>();
    skin->BakeMesh(*baked);
    EXPECT_THAT(baked->GetBounds().center, IsAt(0.6f - 50, 0, 0));
}

TEST_F(Drawing, ATemporaryIsReusedButNeverShowsItsLastPicture) {
    const auto first = RenderTexture::GetTemporary(4, 4);
    Graphics::Blit(*Texture2D::White(), first);
    EXPECT_NE(RenderTexture::GetTemporary(4, 4), first);
    RenderTexture::ReleaseTemporary(first);
    // The second release must change nothing. If it put the texture up for reuse twice, the two
    // requests below would both get it.
    RenderTexture::ReleaseTemporary(first);
    EXPECT_EQ(RenderTexture::GetTemporary(4, 4), first);
    EXPECT_NE(RenderTexture::GetTemporary(4, 4), first);
    EXPECT_THAT(first->Read().Pixel(0, 0), IsColor(Color::clear));
}

TEST_F(Drawing, WhatWasDrawnHoldsItsGpuObjectsOnlyWhileItLives) {
    const auto count = [&] { return Lua("return Vessa.Graphics.CountGpuObjects()").AsInteger(); };
    // The programs and the screen stay once made.
    const auto drawAndDestroy = [&] {
        const auto quad = AddQuad(Color::red);
        quad->OwnMaterial()->SetMainTexture(Corners());
        camera->targetTexture = New<RenderTexture>(8, 8, 16);
        Shoot();
        const std::int64_t held = count();
        DestroyImmediate(quad->Owner());
        DestroyImmediate(camera->targetTexture);
        camera->targetTexture = nullptr;
        Shoot();
        return held;
    };
    // The first round creates the lasting objects, so that idle includes them and the second round
    // shows just what the quad and the target add.
    drawAndDestroy();
    const std::int64_t idle = count();
    EXPECT_EQ(drawAndDestroy(), idle + 3);  // The picture, and the target with its texture; the mesh is shared.
    EXPECT_EQ(count(), idle);
}

TEST_F(Drawing, SenselessValuesFromAScriptDoNoHarm) {
    const auto quad = AddQuad(Color::red);
    SetGlobal("camera", camera);
    SetGlobal("quad", quad);
    SetGlobal("light", AddLight(LightType::Directional));
    for (const std::string number : {"0/0", "1/0", "-1/0", "0", "-1e30"}) {
        Lua("local x = " + number + R"(
            camera.orthographic, light.shadows = not camera.orthographic, 2
            camera.fieldOfView, camera.orthographicSize, camera.nearClipPlane, camera.depth = x, x, x, x
            light.intensity, light.range, Vessa.QualitySettings.shadowDistance = x, x, x
            quad.material:SetFloat('_Cull', x)
            Vessa.QualitySettings.antiAliasing = 1000)");
        Shoot();
        Lua("camera.rect = Vessa.Rect(0, 0, 1, " + number + ")");
        Shoot();
        camera->rect = {0, 0, 1, 1};
    }
    for (const char* call : {"Texture2D(1e6, 1)", "Texture2D(1, 1, 99)", "RenderTexture(0, 4)"}) {
        EXPECT_THAT(LuaError(std::string("Vessa.") + call), Not(IsEmpty())) << call;
    }

    // A new camera with ordinary settings draws last and over the old one. Index 99 points past
    // the quad's vertices, so the mesh is not drawn, and its error is logged once although two
    // pictures are taken.
    camera = AddFlatCamera();
    camera->depth = 1;
    quad->GetComponent<MeshFilter>()->OwnMesh()->Edit().subMeshes[0][0] = 99;
    EXPECT_THAT(Middle(), IsColor(Color::black));
    Shoot();
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr("names no vertex")));
}

}  // namespace
