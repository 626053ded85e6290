/*
 * Builds plain scenes from a flat camera and unlit quads, and reads the drawn frame back so that a
 * test can check single pixels. Shoot runs the frame itself, so the scene must be ready before the
 * call.
 */
#include "support/Pixels.h"

#include <cstdlib>

#include "engine/platform/Files.h"

Picture Shoot() {
    RunFrames(1);
    Picture picture = Graphics::ReadScreen();
    if (const char* folder = std::getenv("VINTORA_PICTURES")) {
        // Counts across all calls in the process, so several pictures from one test get different
        // names.
        static int count = 0;
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        Files::Replace(Format("{0}/{1}-{2}.png", folder, test, ++count), picture.EncodePng());
    }
    return picture;
}

Color32 PixelAt(const Picture& picture, float x, float y) {
    // In a picture 64 wide, a share of 0.5 gives column 32.
    return picture.Pixel(Math::ToInt(x * picture.width), Math::ToInt(y * picture.height));
}

Ref<Camera> AddFlatCamera(Color background) {
    const auto object = SceneObject::Create("Main Camera");
    object->SetTag(std::string(Camera::kMainTag));
    object->GetTransform().SetPosition({0, 0, -10});
    auto camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = background;
    return camera;
}

Ref<Material> UnlitMaterial(Color color) {
    auto material = New<Material>(Shader::Find(color.a < 1 ? "UnlitTransparent" : "Unlit"));
    material->SetMainColor(color);
    return material;
}

Ref<MeshRenderer> AddQuad(Color color, Vector3 position, Vector2 size) {
    auto quad = CreatePrimitive(PrimitiveType::Quad)->GetComponent<MeshRenderer>();
    quad->GetTransform().SetPosition(position);
    quad->GetTransform().SetLocalScale(Vector3::From(size, 1));
    // Each quad gets a new material, so recolouring one leaves the others alone.
    quad->SetSharedMaterial(UnlitMaterial(color));
    return quad;
}
