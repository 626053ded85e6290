#pragma once

#include "engine/reflect/TypeInfo.h"

namespace Vessa {

/// What a method's or a constructor's overload gives, for member listings; null when it gives nothing.
const Shape* ResultShapeOf(const Operation& overload);

}  // namespace Vessa
