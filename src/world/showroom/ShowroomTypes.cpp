/*
 * Makes the showroom's component types known to the engine's reflection and adds the showroom's
 * pictures to the built-in assets, in one call.
 */
#include "world/showroom/ShowroomTypes.h"

#include "engine/reflect/Type.h"
#include "world/showroom/Exhibits.h"
#include "world/showroom/ShowController.h"
#include "world/showroom/ShowPostion.h"
#include "world/showroom/ShowroomPictures.h"
#include "world/showroom/TreasureInfoPanel.h"
#include "world/showroom/TreasureSelect.h"

void RegisterShowroomTypes() {
    Register<ShowController, ShowPostion, TreasureInfoPanel, TreasureSelect, TreasureCell, ModelShowComponent,
             RevolveShow>();
    ShowroomPictures::Register();
}
