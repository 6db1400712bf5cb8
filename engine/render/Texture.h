#pragma once
// Images among the resources (data/Resources/<path>.png) and sprites cut from them.
#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/scene/Resources.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

template <class T> class Reflector;

class Texture : public Asset {
public:
    int width = 0;
    int height = 0;
    // RGBA8, top row first, as the file stores them. Decoded at the first call, since only
    // drawing needs them (a headless run never asks, and a scene's load does not wait for
    // them); empty, with one logged error, when the data behind a readable header is damaged.
    const std::vector<std::uint8_t>& pixels() const;

    // A missing image, or one whose header cannot be read, is one logged error and null.
    static std::shared_ptr<Texture> loadAsset(ResourceCache& cache, const std::string& path);

private:
    std::string m_file;
    mutable std::optional<std::vector<std::uint8_t>> m_pixels;
};

// A sprite resource is a JSON record {"texture": "Textures/X", "rect": [x, y, w, h],
// "pivot": [0.5, 0.5], "border": [left, bottom, right, top]}; without "rect" it is the
// whole image. A bare image path (no JSON beside it) is a whole-image sprite too.
class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture; // null when the image is missing
    Rect rect;                        // in pixels, from the image's lower-left corner
    Vector2 pivot{0.5f, 0.5f};        // as a fraction of the rect
    Vector4 border{0.0f};             // nine-slice insets in pixels: left, bottom, right, top

    static void reflect(Reflector<Sprite>& r);
    static std::shared_ptr<Sprite> loadAsset(ResourceCache& cache, const std::string& path);
};

} // namespace engine
