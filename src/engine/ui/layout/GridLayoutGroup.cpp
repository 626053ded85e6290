/*
 * Lays children out in a grid of equal cells. The constraint fixes one count, columns or rows, and
 * the other follows from the number of children. A flexible grid derives its columns from its
 * present width, so its height can be measured and its cells placed only once the horizontal pass
 * has set that width.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>

#include "engine/reflect/Type.h"

namespace Vessa {
namespace {

/// Keeps a column that fits exactly from being lost to rounding.
constexpr float kSlack = 0.001f;

}  // namespace

std::array<int, 2> GridLayoutGroup::CellCounts(int count) const {
    // Leaving here keeps the clamp's range from 1 to count valid.
    if (count == 0) return {0, 0};
    // The last column needs no gap after it, hence the added spacing. An inner width of 320 with
    // cells of 100 and gaps of 10 gives 330 / 110, so 3 columns.
    const int fitting = Math::FloorToInt((InnerSize(0) + spacing_.x + kSlack) / (cellSize_.x + spacing_.x));
    const int limited = Math::Clamp(constraint_ == GridConstraint::Flexible ? fitting : constraintCount_, 1, count);
    // Rounds up, so that a partly filled line counts: 7 children in lines of 3 take 3 lines.
    const int other = (count + limited - 1) / limited;
    return constraint_ == GridConstraint::FixedRowCount ? std::array{other, limited} : std::array{limited, other};
}

float GridLayoutGroup::Extent(int axis, int cells) const {
    return cells == 0 ? 0 : (cellSize_[axis] + spacing_[axis]) * static_cast<float>(cells) - spacing_[axis];
}

LayoutSize GridLayoutGroup::Measure(int axis) {
    const int count = static_cast<int>(ArrangedChildren().size());
    const float padding = GetPadding().Total(axis);
    if (axis == 0 && constraint_ == GridConstraint::Flexible) {
        // The width is not known yet, so the grid asks for one column at least and prefers a
        // roughly square shape: 7 children prefer 3 columns.
        return {padding + Extent(0, 1), padding + Extent(0, Math::CeilToInt(std::sqrt(count)))};
    }
    const float size = padding + Extent(axis, CellCounts(count)[axis]);
    return {size, size};
}

void GridLayoutGroup::Arrange(int axis) {
    const std::vector<Ref<RectTransform>> children = ArrangedChildren();
    if (axis == 0) {
        // Children are laid out after their parent within a pass, so they find their cell's width
        // already set.
        for (const Ref<RectTransform>& child : children) child->SetSize(cellSize_);
        return;
    }
    const auto [columns, rows] = CellCounts(static_cast<int>(children.size()));
    const Vector2 start{StartOffset(0, Extent(0, columns)), StartOffset(1, Extent(1, rows))};
    const bool byColumn = constraint_ == GridConstraint::FixedRowCount;
    for (int i = 0; i < std::ssize(children); ++i) {
        // With 3 fixed rows, child 4 lands in column 1, row 1. An empty grid has counts of 0, but
        // then the loop does not run and nothing is divided.
        const int column = byColumn ? i / rows : i % columns;
        const int row = byColumn ? i % rows : i / columns;
        const Vector2 offset = Vector2{static_cast<float>(column), static_cast<float>(row)} * (cellSize_ + spacing_);
        Place(*children[i], 0, start.x + offset.x, cellSize_.x);
        Place(*children[i], 1, start.y + offset.y, cellSize_.y);
    }
}

void GridLayoutGroup::Describe(Type<GridLayoutGroup>& type) {
    using Self = GridLayoutGroup;
    type.Property("cellSize", &Self::CellSize, &Self::SetCellSize, Stored | Script)
        .Property("spacing", &Self::Spacing, &Self::SetSpacing, Stored | Script)
        .Property("constraint", &Self::Constraint, &Self::SetConstraint, Stored | Script)
        .Property("constraintCount", &Self::ConstraintCount, &Self::SetConstraintCount, Stored | Script);
}

}  // namespace Vessa
