#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/window/Screen.h"
#include "support/TestSupport.h"

/// Runs a frame and gives the screen. Set a small display size first: drawing is done in software.
/// With VINTORA_PICTURES set to a folder, each picture is also written there, to be looked at.
Picture Shoot();

/// The pixel at a share of the picture's width and height, from the lower left.
Color32 PixelAt(const Picture& picture, float x, float y);

/// A main camera at z -10 that looks along z, sees y from -1 to 1 and clears to `background`.
Ref<Camera> AddFlatCamera(Color background = Color::black);

/// Transparent when the colour is.
Ref<Material> UnlitMaterial(Color color);
/// An unlit quad that faces the flat camera.
Ref<MeshRenderer> AddQuad(Color color, Vector3 position = {}, Vector2 size = Vector2::one);

MATCHER_P2(IsColorWithin, expected, tolerance, "") {
    const Color32 want = Color32::From(expected);
    return std::max({std::abs(arg.r - want.r), std::abs(arg.g - want.g), std::abs(arg.b - want.b),
                     std::abs(arg.a - want.a)}) <= tolerance;
}
/// For `EXPECT_THAT(picture.Pixel(3, 4), IsColor(Color::red))`; the tolerance is in 255ths.
inline auto IsColor(Color expected, int tolerance = 3) {
    return IsColorWithin(expected, tolerance);
}
