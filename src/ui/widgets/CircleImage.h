#pragma once

#include "engine/Vocabulary.h"
#include "engine/ui/graphics/Image.h"

/// An image cut to the circle that spans its width.
class CircleImage : public Image {
public:
    /// The share that keeps its colour, anticlockwise from the right. The rest is dark.
    float showPercent = 1;
    /// Without any, nothing is drawn.
    int segments = 100;

    static void Describe(Type<CircleImage>& type);

private:
    void OnPopulateMesh(UiMesh& mesh) override;
};
