/*
 * Turns blit calls into records and hands them to the current runtime's render system.
 */
#include "engine/render/Graphics.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

void record(Blit blit) {
    Runtime::current().system<RenderSystem>().record(std::move(blit));
}

} // namespace

void Graphics::blit(const RenderTexture& source, const RenderTexture& destination) {
    record({source, destination, nullptr, -1});
}

void Graphics::blit(const RenderTexture& source, const RenderTexture& destination, const Material& material,
                    int pass) {
    // Copies the material because the draw comes later: an effect may change a property between
    // two blits, and each record must keep its own value.
    record({source, destination, std::make_shared<const Material>(material), pass});
}

} // namespace engine
