#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Vessa {

class Text;

/// Picks one of several texts from a list that opens above everything else.
///
/// The list is a copy of `listTemplate`, an inactive child that holds one toggle with a text. That toggle is repeated
/// for each option, top down, within its parent; the parent may be the content of a scroll view.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    std::vector<std::string> Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    /// The chosen option, from 0.
    int GetValue() const { return value_; }
    void SetValue(int value);
    void SetValueWithoutNotify(int value);

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEvent& event) override;
    void OnSubmit() override { Show(); }

    Ref<Text> captionText;
    Ref<RectTransform> listTemplate;
    Event<int> onValueChanged;

    static void Describe(Type<Dropdown>& type);

protected:
    /// The list opens.
    virtual Ref<SceneObject> CreateList(SceneObject& original);
    /// The list closes. The blocker lies behind it and takes the clicks that miss it.
    virtual void DestroyBlocker(const Ref<SceneObject>& blocker);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCaption();
    void FillList(RectTransform& list);
    void KeepOnScreen(RectTransform& list, Canvas& root) const;
    Ref<SceneObject> CreateBlocker(Canvas& root);

    std::vector<std::string> options_;
    int value_ = 0;
    Ref<SceneObject> list_;
    Ref<SceneObject> blocker_;
};

}  // namespace Vessa
