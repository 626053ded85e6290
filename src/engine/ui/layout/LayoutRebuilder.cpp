/*
 * Collects the roots of layouts that have changed and lays each out once, however often it was
 * marked. Mark climbs from a changed rectangle to the topmost of the enabled layout groups that
 * contain it without a break, and queues that root. RebuildMarked empties the queue through
 * Rebuild, which settles widths before heights; on each axis fitters run first, from the leaves
 * up, and groups then place children from the root down. The queue and the running root are shared
 * by all calls.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "engine/base/Immortal.h"
#include "engine/base/ScopeExit.h"
#include "engine/reflect/Type.h"
#include "engine/ui/canvas/CanvasSystem.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace Vessa {
namespace {

// A root is in the set exactly while it waits in the list, which keeps the list free of
// duplicates.
struct Queue {
    std::vector<Ref<RectTransform>> roots;
    std::unordered_set<Ref<RectTransform>> queued;
    /// The root that is being laid out.
    Ref<RectTransform> running;
};

template <class T>
T* Enabled(const Ref<Component>& component) {
    return component && component->IsActiveAndEnabled() ? dynamic_cast<T*>(component.Get()) : nullptr;
}

template <class T>
bool HasEnabled(const RectTransform& rect) {
    return std::ranges::any_of(rect.Owner().Components(), Enabled<T>);
}

/// A fitter is any controller that sizes its own object.
enum class Pass { Fitters, Groups };

void RunControllers(const RectTransform& rect, int axis, Pass pass) {
    // Works on a copy, so the loop stays valid if a controller changes the object's components.
    for (const Ref<Component>& component : std::vector(rect.Owner().Components())) {
        auto* controller = Enabled<ILayoutController>(component);
        if (controller && (Enabled<LayoutGroup>(component) ? Pass::Groups : Pass::Fitters) == pass) {
            Guarded([&] { controller->Arrange(axis); });
        }
    }
}

/// Sizes travel up the hierarchy, and places down it.
void Walk(const RectTransform& rect, int axis, Pass pass) {
    // The descent ends at an object without an enabled controller. Controllers further down belong
    // to a root of their own.
    if (!HasEnabled<ILayoutController>(rect)) return;
    if (pass == Pass::Groups) RunControllers(rect, axis, pass);
    for (const Ref<Transform>& child : std::vector(rect.Children())) {
        if (const RectTransform* childRect = RectTransform::Of(child.Get())) Walk(*childRect, axis, pass);
    }
    if (pass == Pass::Fitters) RunControllers(rect, axis, pass);
}

}  // namespace

LayoutSize LayoutRebuilder::Measure(const RectTransform& rect, int axis) {
    using Claim = std::pair<int, float>;  // A priority and a value.
    // Claims compare by priority first and value second: 50 at priority 1 beats 80 at priority 0,
    // while at equal priority 80 wins. Where nothing is claimed, the 0 remains.
    Claim min{INT_MIN, 0}, preferred = min, flexible = min;
    for (const Ref<Component>& component : rect.Owner().Components()) {
        auto* element = Enabled<ILayoutElement>(component);
        if (!element) continue;
        const auto weigh = [&](Claim& best, float value) {
            // Negative and non-finite values make no claim, so a lower priority can still supply
            // the size.
            if (value >= 0 && std::isfinite(value)) best = std::max(best, Claim(element->LayoutPriority(), value));
        };
        const LayoutSize size = element->Measure(axis);
        weigh(min, size.min);
        weigh(preferred, size.preferred);
        weigh(flexible, size.flexible);
    }
    return {min.second, std::max(min.second, preferred.second), flexible.second};
}

void LayoutRebuilder::Mark(RectTransform& rect) {
    Ref<RectTransform> root = rect;
    while (root->ParentRect() && HasEnabled<LayoutGroup>(*root->ParentRect())) root = root->ParentRect();

    Queue& queue = Immortal<Queue>();
    // Sizes set by a running layout mark its own root again; ignoring that keeps it from requeuing
    // itself endlessly. The insertion comes last, so that only roots that really join the list
    // enter the set.
    if (root == queue.running || !HasEnabled<ILayoutController>(*root) || !queue.queued.insert(root).second) return;
    queue.roots.push_back(root);
    CanvasSystem::Start();
}

void LayoutRebuilder::Rebuild(RectTransform& rect) {
    Ref<RectTransform>& running = Immortal<Queue>().running;
    // A controller may call Rebuild for another rectangle, so the outer root is put back on
    // leaving, even by an exception.
    const Ref<RectTransform> outer = std::exchange(running, rect);
    const ScopeExit restore([&] { running = outer; });
    // Heights may depend on widths, as with wrapped text, so both horizontal passes finish before
    // the vertical ones.
    for (const int axis : {0, 1}) {
        for (const Pass pass : {Pass::Fitters, Pass::Groups}) Walk(rect, axis, pass);
    }
}

bool LayoutRebuilder::RebuildMarked() {
    Queue& queue = Immortal<Queue>();
    if (queue.roots.empty() || queue.running) return false;
    // The list is taken out first, so marks made during the loop go into a new one for the next
    // call.
    for (const Ref<RectTransform>& root : std::exchange(queue.roots, {})) {
        // Erased before its rebuild, so that the layout of another root can queue it again.
        queue.queued.erase(root);
        if (root) Rebuild(*root);
    }
    return true;
}

void LayoutRebuilder::Describe(Type<LayoutRebuilder>& type) {
    type.Function("Mark", &Mark).Function("Rebuild", &Rebuild).Function("PreferredSize", [](RectTransform& rect) {
        return Vector2{Measure(rect, 0).preferred, Measure(rect, 1).preferred};
    });
}

void LayoutComponent::SetLayoutDirty() {
    // Also while it is being disabled: its parent's layout has then lost it.
    if (RectTransform* rect = RectTransform::Of(&GetTransform())) LayoutRebuilder::Mark(*rect);
}

}  // namespace Vessa
