/*
 * Registers the pointer components, the drag data they use and the drag mode with the reflection
 * system.
 */
#include "ui/pointer/UiPointerTypes.h"

#include "engine/reflect/Type.h"
#include "ui/pointer/DragMoveScrollView.h"
#include "ui/pointer/UGUIDrag.h"
#include "ui/pointer/UIPointers.h"

void RegisterUiPointerTypes() {
    Register<UIPointerClick, UIPointerDoubleClick, UIPointerDownUp, UIPointerDrag, UIPointerLongPress, DragBaseItem,
             DragRectInfo, Scaleinfo, DragRectInfoAsset, DragMoveScrollView, UGUIDrag>();
    // `UGUIDrag` describes a stored field of this type.
    RegisterEnum<DragMode>({{"Map", DragMode::Map}, {"Obj", DragMode::Obj}});
}
