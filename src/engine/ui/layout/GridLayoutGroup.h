#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace Vessa {

/// A flexible grid has as many columns as fit its width. Only a grid of fixed rows is filled column by column.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Puts the children into cells of one size, from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) { ChangeLayout(cellSize_, size); }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) { ChangeLayout(spacing_, spacing); }
    GridConstraint Constraint() const { return constraint_; }
    void SetConstraint(GridConstraint constraint) { ChangeLayout(constraint_, constraint); }
    int ConstraintCount() const { return constraintCount_; }
    /// At least 1.
    void SetConstraintCount(int count) { ChangeLayout(constraintCount_, count > 1 ? count : 1); }

    LayoutSize Measure(int axis) override;
    /// The horizontal pass only sizes the cells; the vertical one places them on both axes.
    void Arrange(int axis) override;

    static void Describe(Type<GridLayoutGroup>& type);

private:
    /// The columns and the rows that this many children take.
    std::array<int, 2> CellCounts(int count) const;
    float Extent(int axis, int cells) const;

    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Vessa
