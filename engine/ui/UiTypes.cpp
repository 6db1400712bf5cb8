/*
 * Ties each UI component type to the name that data uses for it, in one function to be run before
 * such data is loaded.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// The strings belong to the data format: a class can be renamed freely while its string stays, but
// a changed string no longer matches existing data. A new component needs its include above and an
// entry here.
void registerUiTypes() {
    TypeRegistry::add<RectTransform>("RectTransform");
    TypeRegistry::add<Canvas>("Canvas");
    TypeRegistry::add<CanvasScaler>("CanvasScaler");
    TypeRegistry::add<CanvasGroup>("CanvasGroup");
    TypeRegistry::add<Graphic>("Graphic");
    TypeRegistry::add<Image>("Image");
    // TextElement is abstract, so this entry can name the type but no plain TextElement can be
    // created.
    TypeRegistry::add<TextElement>("TextElement");
    TypeRegistry::add<Text>("Text");
    TypeRegistry::add<RichText>("RichText");
    TypeRegistry::add<Selectable>("Selectable");
    TypeRegistry::add<Button>("Button");
    TypeRegistry::add<Toggle>("Toggle");
    TypeRegistry::add<Slider>("Slider");
    TypeRegistry::add<Dropdown>("Dropdown");
    TypeRegistry::add<InputField>("InputField");
    TypeRegistry::add<EventTrigger>("EventTrigger");
    TypeRegistry::add<LayoutGroup>("LayoutGroup");
    TypeRegistry::add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    TypeRegistry::add<VerticalLayoutGroup>("VerticalLayoutGroup");
}

} // namespace engine
