#pragma once
// A picture the window draws into: headless it is only its size and an id. Id 0 is the
// camera's own target (the screen); the render step numbers the others afresh every frame.
namespace engine {

struct RenderTexture {
    int width = 0;
    int height = 0;
    int id = 0;
};

} // namespace engine
