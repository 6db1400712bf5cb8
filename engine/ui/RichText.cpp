/*
 * Registers the font size on top of the TextElement fields.
 */
#include "engine/ui/RichText.h"

#include "engine/scene/Fields.h"

namespace engine {

void RichText::reflect(Reflector<RichText>& r) {
    r.base<TextElement>().field("fontSize", &RichText::fontSize);
}

} // namespace engine
