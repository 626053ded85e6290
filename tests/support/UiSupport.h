#pragma once

#include "engine/input/Input.h"
#include "engine/ui/canvas/Canvas.h"
#include "support/TestSupport.h"

/// An overlay canvas of a unit to the pixel with these children (JSON objects, separated by commas), after one frame.
inline Ref<Canvas> SpawnCanvas(std::string_view children, const AssetResolver& assets = {}) {
    const std::string json =
        R"({"name": "Canvas", "components": [{"type": "Vessa.Canvas"}], "children": [)" + std::string(children) + "]}";
    const Ref<Canvas> canvas = Spawn(json, assets)->GetComponent<Canvas>();
    RunFrames(1);
    return canvas;
}

/// A component of the descendant at that path, active or not.
template <class T = RectTransform>
T& Below(const Component& root, std::string_view path) {
    return *root.GetTransform().Find(path)->template GetComponent<T>();
}

/// The middle of its rectangle, on an overlay canvas.
inline Vector2 ScreenCenterOf(const Component& component) {
    const RectTransform& rect = *component.GetComponent<RectTransform>();
    return rect.TransformPoint(Vector3::From(rect.GetRect().Center())).XY();
}

// Real pointer input; each runs the frames that it takes.
inline void PressAt(Vector2 point, int finger = 0) {
    Input::PressTouch(point, finger);
    RunFrames(1);
}
inline void MoveTo(Vector2 point, int finger = 0) {
    Input::MoveTouch(point, finger);
    RunFrames(1);
}
inline void Release(int finger = 0) {
    Input::ReleaseTouch(finger);
    RunFrames(1);
}
inline void TapAt(Vector2 point) {
    PressAt(point);
    Release();
}
inline void Tap(const Component& component) {
    TapAt(ScreenCenterOf(component));
}
