/*
 * Makes the interface's component classes known to the type registry passed in, one Register call
 * for each class.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DevOverlayPlace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace sr {

void RegisterUiTypes(TypeRegistry& types) {
    types.Register<Canvas>();
    types.Register<RectTransform>();
    types.Register<Graphic>();
    types.Register<Image>();
    // Graphic, Picture and Selectable have no header of their own name above; their declarations
    // arrive through the other includes.
    types.Register<Picture>();
    types.Register<Text>();
    types.Register<Selectable>();
    types.Register<Button>();
    types.Register<Toggle>();
    types.Register<EventSystem>();
    types.Register<DevOverlayPlace>();
}

}  // namespace sr
