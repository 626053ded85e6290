/*
 * Checks that, once the floors are wired, calling the updater's reload hook makes both effect
 * utilities give out new materials.
 */
#include "app/AppTypes.h"
#include "app/Wiring.h"
#include "streaming/update/AssetbundleUpdater.h"
#include "support/TestSupport.h"
#include "ui/effects/EffectMaterials.h"

namespace {

using WiringTest = EngineTest;

TEST_F(WiringTest, MaterialsOfTheOldResourcesAreNotHandedOutAfterAnUpdate) {
    RegisterAppTypes();
    WireFloors();
    const Ref<Material> gray = UIGrayUtil::GetMat(true, 0), outline = UIOutLineExUtil::GetMat(false, 0, Color::red, 1);
    // The call alone must have the effect, since the returned sequence is not run.
    const Sequence neverStarted = AssetbundleUpdater::reloadHook();
    EXPECT_FALSE(UIGrayUtil::GetMat(true, 0) == gray);
    EXPECT_FALSE(UIOutLineExUtil::GetMat(false, 0, Color::red, 1) == outline);
}

}  // namespace
