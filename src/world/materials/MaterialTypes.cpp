/*
 * Registers the material components and managers with reflection. The colour cycles are listed
 * with each base before the classes derived from it.
 */
#include "world/materials/MaterialTypes.h"

#include "engine/reflect/Type.h"
#include "world/materials/ColorChanger.h"
#include "world/materials/MaterialManager.h"
#include "world/materials/ShaderEmissionAnimation.h"
#include "world/materials/ShaderManager.h"

void RegisterMaterialTypes() {
    Register<ShaderManager, MaterialManager, ShaderEmissionAnimation>();
    Register<ColorCycle, TimedColorCycle, ColorChanger, MaterialChanger>();
}
