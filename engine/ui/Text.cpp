/*
 * Adds the font size to the fields reflected by TextElement.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Fields.h"

namespace engine {

void Text::reflect(Reflector<Text>& r) {
    r.base<TextElement>().field("fontSize", &Text::fontSize);
}

} // namespace engine
