#pragma once

#include "engine/math/Color.h"
#include "engine/reflect/Event.h"
#include "engine/ui/canvas/UiComponent.h"
#include "engine/ui/events/PointerHandlers.h"

namespace Vessa {

class Sprite;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint, SpriteSwap };

struct StateColors {
    Color normal = Color::white;
    Color highlighted{0.94f, 0.94f, 0.94f};
    Color pressed{0.78f, 0.78f, 0.78f};
    Color selected = Color::white;
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    /// In unscaled seconds.
    float fadeDuration = 0.1f;

    static void Describe(Type<StateColors>& type);
};

/// A state without a sprite shows the image's own.
struct StateSprites {
    Ref<Sprite> highlighted, pressed, selected, disabled;

    static void Describe(Type<StateSprites>& type);
};

/// A control that shows on a graphic whether it is pointed at, pressed, selected or disabled.
class Selectable : public UiComponent,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
public:
    /// Its own flag; `IsUsable` also asks the groups.
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    /// Active, enabled, interactable, and under no canvas group that forbids it.
    bool IsUsable() const { return IsActiveAndEnabled() && CurrentState() != SelectionState::Disabled; }
    SelectionState CurrentState() const;
    void Select();
    /// Needed after a change of its colours or sprites.
    void ShowCurrentState();

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnGroupChanged() override { ShowCurrentState(); }

    /// The object's own graphic unless another is set.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    StateColors colors;
    StateSprites sprites;

    static void Describe(Type<Selectable>& type);

protected:
    void ShowState(SelectionState state, bool instant);
    /// Looks pressed for the length of a fade, as after a submit. Does nothing unless the control is usable.
    void FlashPressed();
    /// Whether the control should act on this event: it is usable, and the button is the primary one.
    bool Accepts(const PointerEvent& event) const { return event.button == PointerButton::Left && IsUsable(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { ShowCurrentState(); }

private:
    Sequence FlashPressedSteps();

    bool interactable_ = true;
    bool pointedAt_ = false;
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace Vessa
