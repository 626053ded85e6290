#pragma once

#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/frame/Time.h"
#include "engine/math/Color.h"
#include "engine/reflect/Event.h"
#include "engine/scene/SceneObject.h"

// The module is written in the engine's terms. Its files include this header, and then name what is in `Vessa` plainly.
using namespace Vessa;
