/*
 * Shows the chosen option in a caption and, while open, a list with one toggle for each option.
 * `Show` copies the template, fills the copy, flips it if it would hang below the canvas,
 * activates it and then lays a blocker one step beneath it in sorting order. Picking an item,
 * clicking the blocker and disabling the dropdown all end in `Hide`. `list_` alone tells whether
 * the list is open.
 */
#include "engine/ui/controls/Dropdown.h"

#include <algorithm>

#include "engine/reflect/Type.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Text.h"

namespace Vessa {
namespace {

constexpr int kListOrder = 30000;

void SortAt(SceneObject& object, int order, const Canvas& below) {
    const Ref<Canvas> canvas = object.GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(below.SortingLayerName());
    canvas->SetSortingOrder(order);
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // Fits the old index to the new options. No event is raised, even if the value moves.
    SetValueWithoutNotify(value_);
}

void Dropdown::SetValue(int value) {
    const int before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    // With 3 options, 5 becomes 2 and -1 becomes 0. With none the upper bound is -1, so the outer
    // `max` has to come last to give 0; `ShowCaption` tests for that case before it indexes.
    value_ = std::max(0, std::min(value, static_cast<int>(options_.size()) - 1));
    if (IsActiveAndEnabled()) ShowCaption();
}

void Dropdown::ShowCaption() {
    if (captionText) captionText->SetText(options_.empty() ? "" : options_[value_]);
}

void Dropdown::OnPointerClick(PointerEvent& event) {
    if (Accepts(event)) Show();
}

void Dropdown::Show() {
    const Ref<Canvas> canvas = GetCanvas();
    if (list_ || !canvas || !IsUsable()) return;
    const Ref<Toggle> item = listTemplate ? listTemplate->GetComponentInChildren<Toggle>(true) : nullptr;
    // The toggle must lie below the template's own object, because `FillList` puts the items in
    // the toggle's parent and resizes that parent.
    if (!item || &item->Owner() == &listTemplate->Owner()) {
        throw Error(Format("The dropdown \"{0}\" needs a list template with a toggle below it", Name()));
    }

    list_ = CreateList(listTemplate->Owner());
    list_->SetName("List");
    SortAt(*list_, kListOrder, *canvas);
    const Ref<RectTransform> list = list_->GetComponent<RectTransform>();
    FillList(*list);
    // Comes after the filling, which may have changed the list's height.
    KeepOnScreen(*list, canvas->RootCanvas());
    list_->SetActive(true);

    blocker_ = CreateBlocker(canvas->RootCanvas());
    SortAt(*blocker_, kListOrder - 1, *canvas);
}

Ref<SceneObject> Dropdown::CreateList(SceneObject& original) {
    return Instantiate(original, original.GetTransform().Parent());
}

void Dropdown::FillList(RectTransform& list) {
    RectTransform& original = list.GetComponentInChildren<Toggle>(true)->GetRectTransform();
    const Ref<RectTransform> content = original.ParentRect();
    const float itemHeight = original.Size().y;
    const float margin = std::max(content->GetRect().YMax() - original.BoundsIn(*content).YMax(), 0.0f);

    for (int i = 0; i < std::ssize(options_); ++i) {
        const Ref<Toggle> item = Instantiate(original.Owner(), content)->GetComponent<Toggle>();
        item->SetName(Format("Item {0}", i));
        item->SetIsOnWithoutNotify(i == value_);
        if (const Ref<Text> label = item->GetComponentInChildren<Text>(true)) label->SetText(options_[i]);
        // The toggle's new state is ignored, so switching off the item that is already on closes
        // the list too; `SetValue` then raises nothing.
        item->onValueChanged.Add({this, [this, i](bool) {
                                      Hide();
                                      SetValue(i);
                                  }});
        RectTransform& rect = item->GetRectTransform();
        // With a margin of 4 and items 20 high, item 0 spans -4 to -24 and item 1 spans -24 to
        // -44.
        const float top = -margin - itemHeight * static_cast<float>(i);
        // With both vertical anchors on the top edge, the offsets count down from it, and the
        // later change of the content's height does not move the items.
        rect.SetAnchors({rect.AnchorMin().x, 1}, {rect.AnchorMax().x, 1});
        rect.SetOffsets({rect.OffsetMin().x, top - itemHeight}, {rect.OffsetMax().x, top});
    }
    original.Owner().SetActive(false);

    const float height = itemHeight * static_cast<float>(options_.size()) + 2 * margin;
    // A list taller than its items shrinks to them. This goes before the content, which would
    // change again if it were stretched to the list.
    if (height < list.Size().y) list.SetSize(1, height);
    content->SetSize(1, height);
}

void Dropdown::KeepOnScreen(RectTransform& list, Canvas& root) const {
    if (list.BoundsIn(root.GetTransform()).y >= root.GetRectTransform().GetRect().y) return;
    // It opens upward instead.
    list.SetAnchors({list.AnchorMin().x, 1 - list.AnchorMax().y}, {list.AnchorMax().x, 1 - list.AnchorMin().y});
    // Mirrored like the anchors. A list with vertical anchors 0, pivot 1 and position -2 hangs
    // just below its parent; anchors 1, pivot 0 and position 2 place it as far above.
    list.SetPivot({list.Pivot().x, 1 - list.Pivot().y});
    list.SetAnchoredPosition(list.AnchoredPosition() * Vector2{1, -1});
}

Ref<SceneObject> Dropdown::CreateBlocker(Canvas& root) {
    const Ref<RectTransform> rect = RectTransform::Create("Blocker", root.GetTransform());
    rect->SetAnchorPreset(AnchorPreset::Stretch);
    rect->Owner().AddComponent<Graphic>()->SetColor(Color::clear);
    rect->Owner().AddComponent<Button>()->onClick.Add({this, [this] { Hide(); }});
    return rect->Owner();
}

void Dropdown::Hide() {
    // Emptied before the list is deactivated, so a nested call finds nothing left to close.
    const Ref<SceneObject> list = std::exchange(list_, nullptr);
    if (list) list->SetActive(false);
    Destroy(list);
    if (blocker_) DestroyBlocker(std::exchange(blocker_, nullptr));
}

void Dropdown::DestroyBlocker(const Ref<SceneObject>& blocker) {
    blocker->SetActive(false);
    Destroy(blocker);
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    ShowCaption();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Describe(Type<Dropdown>& type) {
    using Self = Dropdown;
    // The options are listed ahead of the value, which would be clamped to 0 if it were set while
    // there are none.
    type.Field("captionText", &Self::captionText, Stored | Script)
        .Field("listTemplate", &Self::listTemplate, Stored | Script)
        .Property("options", &Self::Options, &Self::SetOptions, Stored | Script)
        .Property("value", &Self::GetValue, &Self::SetValue, Stored | Script)
        .Field("onValueChanged", &Self::onValueChanged, Stored | Script)
        .Property("isExpanded", &Self::IsExpanded)
        .Method("SetValueWithoutNotify", &Self::SetValueWithoutNotify)
        .Method("Show", &Self::Show)
        .Method("Hide", &Self::Hide);
}

}  // namespace Vessa
