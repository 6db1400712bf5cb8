#pragma once
// The size of the game's screen in pixels. The window front end (or a test) sets it;
// headless it is 1280 x 720 at 96 dots per inch.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void setResolution(int width, int height, float dpi);
};

} // namespace engine
