#pragma once

#include "engine/Vocabulary.h"

/// A descendant that a screen's template must have. Raises an `Error` that names the path when it has not.
inline SceneObject& FindElement(const Component& screen, std::string_view path) {
    const Ref<Transform> found = screen.GetTransform().Find(path);
    if (!found) throw Error(Format("{0} has no child \"{1}\"", screen.Name(), path));
    return found->Owner();
}

/// The same for a component of it.
template <class T>
Ref<T> FindElement(const Component& screen, std::string_view path) {
    Ref<T> element = FindElement(screen, path).GetComponent<T>();
    if (!element) throw Error(Format("The child \"{1}\" of {0} is of the wrong kind", screen.Name(), path));
    return element;
}
