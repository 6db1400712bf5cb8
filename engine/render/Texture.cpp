/*
 * Loads images and sprites for the resource cache. A texture's load reads the header alone, for
 * its size; pixels() decodes the file later and keeps the result. A sprite comes from a JSON
 * record, or from the bare image when there is none. The decoder's function bodies are compiled
 * here through the defines, so no other source file may define STB_IMAGE_IMPLEMENTATION as well.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/JsonFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace engine {

std::shared_ptr<Texture> Texture::loadAsset(ResourceCache& cache, const std::string& path) {
    std::string file = cache.file(path, ".png").string();
    int width = 0, height = 0, channels = 0;
    if (!stbi_info(file.c_str(), &width, &height, &channels)) {
        Log::error(
            fmt::format("The texture '{}' could not be read ({}: {})", path, file, stbi_failure_reason()));
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->m_file = std::move(file);
    return texture;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (m_pixels) return *m_pixels;
    // Set before decoding, so a failed decode leaves an empty list that later calls return without
    // trying or logging again.
    m_pixels.emplace();
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds; channels gets the file's own count, so the size
    // below uses 4: 64 by 32 pixels give 8192 bytes.
    stbi_uc* data = stbi_load(m_file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason(); // the decoder leaves some damage unnamed
        Log::error(fmt::format("The texture '{}' could not be read ({}: {})", path(), m_file,
                               reason ? reason : "damaged image data"));
        return *m_pixels;
    }
    m_pixels->assign(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return *m_pixels;
}

void Sprite::reflect(Reflector<Sprite>& r) {
    r.field("texture", &Sprite::texture)
        .field("rect", &Sprite::rect)
        .field("pivot", &Sprite::pivot)
        .field("border", &Sprite::border);
}

std::shared_ptr<Sprite> Sprite::loadAsset(ResourceCache& cache, const std::string& path) {
    auto sprite = std::make_shared<Sprite>();
    if (!fileExists(cache.file(path, ".json"))) {
        sprite->texture = cache.load<Texture>(path);
        // Without a record, no image means no sprite; a record whose image is missing still gives
        // a sprite, with a null texture.
        if (!sprite->texture) return nullptr;
        sprite->rect = {0, 0, float(sprite->texture->width), float(sprite->texture->height)};
        return sprite;
    }
    std::optional<Json> json = cache.readJson(path);
    if (!json) return nullptr;
    LoadContext context(cache.file(path, ".json").string());
    try {
        readFields(sprite.get(), TypeRegistry::of<Sprite>(), *json, context);
        if (!json->contains("rect") && sprite->texture) {
            sprite->rect = {0, 0, float(sprite->texture->width), float(sprite->texture->height)};
        }
    } catch (const LoadError& e) {
        Log::error(e.what());
        return nullptr;
    }
    return sprite;
}

} // namespace engine
