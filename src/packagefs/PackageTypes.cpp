/*
 * Registers the types that the package module needs with reflection, the engine's own first and
 * then the module's configuration, ticking and manifest types.
 */
#include "packagefs/PackageTypes.h"

#include "engine/EngineTypes.h"
#include "engine/reflect/Type.h"
#include "packagefs/manifest/TesselManifest.h"
#include "packagefs/manifest/UpdateFile.h"
#include "packagefs/runtime/GCWatch.h"
#include "packagefs/runtime/TesselConfig.h"
#include "packagefs/runtime/TickManager.h"

void RegisterPackageTypes() {
    using namespace Tessel;
    RegisterEngineTypes();
    Register<TesselConfig, TickManager, GCWatch, AssetBundleInfo, TesselManifest, UpdateFile>();
}
