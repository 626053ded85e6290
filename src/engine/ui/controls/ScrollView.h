#pragma once

#include "engine/reflect/Event.h"
#include "engine/ui/canvas/UiComponent.h"
#include "engine/ui/events/PointerHandlers.h"

namespace Vessa {

/// What happens at the content's ends: nothing, it stretches and springs back, or it stops.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// Lets the pointer and the wheel move content behind a viewport. Put a mask on the viewport to hide the rest.
class ScrollView : public UiComponent, public IDragHandler, public IScrollHandler {
public:
    /// From (0, 0), where the content's lower left is seen, to (1, 1).
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(int axis, float position);
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }

    void OnDragPossible(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    /// A child of the viewport.
    Ref<RectTransform> content;
    /// The view's own rectangle unless another is set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    /// About how many seconds the spring takes.
    float elasticity = 0.1f;
    /// The share of its speed that released content keeps after a second; 0 stops it at once.
    float decelerationRate = 0.135f;
    /// Units for a notch of the wheel.
    float scrollSensitivity = 40;
    /// Units a second.
    Vector2 velocity;
    /// With the normalized position, once in each frame in which the content has moved.
    Event<Vector2> onValueChanged;

    static void Describe(Type<ScrollView>& type);

protected:
    void OnDisable() override;

private:
    struct Drag {
        int pointerId;
        Vector2 pointerStart;
        Vector2 contentStart;
    };

    void OnLateFrame() override;

    RectTransform& View() const { return viewport ? *viewport : GetRectTransform(); }
    /// In the view's space, grown around the content's pivot to at least the view's size.
    Rect ContentBounds() const;
    /// The movement that would bring content at that anchored position back within its ends.
    Vector2 Correction(Vector2 position) const;
    void MoveContent(Vector2 position);
    void Coast(float seconds);

    std::optional<Drag> drag_;
    std::optional<Vector2> lastPosition_;
};

}  // namespace Vessa
