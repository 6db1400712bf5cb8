/*
 * Turns canvases and simulated ads into textured triangles for OpenGL. prepare must run first in a
 * frame, because the draw calls and overlaysHideScreen walk the canvas list it fills. For each
 * canvas, drawCanvas empties the shared vertex and batch lists, addImage and addText append to
 * them through quad and triangle, and flush uploads and draws the result; drawAds takes the same
 * path with its own boxes and labels. Vertices are in world space by the time they are stored, so
 * one matrix serves a whole flush. The free functions work out radial fills and whether opaque
 * rectangles cover the screen.
 */
#include "app/window/UiRenderer.h"

#include "app/window/AdScreen.h"
#include "app/window/TextLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextElement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>
#include <optional>
#include <utility>

namespace app {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using engine::Vector2;

// Where the ray from p along the angle (degrees) leaves the unit square.
Vector2 edgePoint(Vector2 p, float degrees) {
    // From (0.5, 0.5) at 0 degrees only x moves: t = (1 - 0.5) / 1 = 0.5, which gives (1, 0.5).
    float a = glm::radians(degrees);
    Vector2 d{std::cos(a), std::sin(a)};
    // A unit direction has at least one component above the threshold below, so this start value
    // is always replaced by a real distance.
    float t = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        // The nearest side hit wins. The threshold matters for a pivot on the border: from (0, 0)
        // at 90 degrees the cosine rounds to about -4e-8, and without it the left side would be
        // hit at t = 0, collapsing the point onto the pivot.
        if (d[axis] > 1e-6f) t = std::min(t, (1.0f - p[axis]) / d[axis]);
        if (d[axis] < -1e-6f) t = std::min(t, -p[axis] / d[axis]);
    }
    return p + d * t;
}

// The visible part of a radially filled image in the unit square, as a fan around its
// first point: the pivot and the swept arc, corners included.
std::vector<Vector2> radialFan(const engine::Image& image) {
    using Method = engine::Image::FillMethod;
    // Keeps the index inside the four-entry tables below; 5 becomes 1.
    int origin = image.fillOrigin & 3;
    Vector2 pivot{0.5f};
    float range = 360.0f, middle = 0.0f; // the sweepable angles are middle ± range / 2
    switch (image.fillMethod) {
    case Method::Radial90: {
        static const Vector2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        pivot = kCorners[origin];
        range = 90.0f;
        // From a corner the square spans a quarter turn: origin 0 sees 0 to 90 degrees, origin 1
        // sees 90 to 180, and so on.
        middle = 45.0f + 90.0f * float(origin);
        break;
    }
    case Method::Radial180: {
        static const Vector2 kEdges[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
        pivot = kEdges[origin];
        range = 180.0f;
        // From the middle of an edge the square spans a half turn: the bottom edge sees 0 to 180
        // degrees, the right edge 90 to 270.
        middle = 90.0f + 90.0f * float(origin);
        break;
    }
    default:
        range = 360.0f;
        // Origin 0 gives 90, so a clockwise sweep starts at 90 + 180 = 270 degrees, straight down
        // at the bottom edge.
        middle = 90.0f * float(origin) - 90.0f + 180.0f; // the cut starts pointing at the origin edge
        break;
    }
    float sweep = range * image.fillAmount();
    // Clockwise starts at the high end of the range and counts down. With Radial90, origin 0 and
    // amount 0.5, it starts at 90 and sweeps 45 degrees, ending at 45.
    float start = image.fillClockwise ? middle + range * 0.5f : middle - range * 0.5f;
    float direction = image.fillClockwise ? -1.0f : 1.0f;

    std::vector<float> angles;
    for (float step = 0.0f; step < sweep; step += 5.0f)
        angles.push_back(step);
    // The loop stops short of the sweep, so its exact end is added here; with a positive sweep
    // there are then at least two angles, enough for one triangle.
    angles.push_back(sweep);
    // The square's corners seen from the pivot, so that the cut edges stay straight.
    for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 d = corner - pivot;
        // The pivot itself may be a corner, and has no direction from itself.
        if (glm::length(d) < 1e-6f) continue;
        float a = glm::degrees(std::atan2(d.y, d.x));
        // Degrees travelled from the start in the sweep's direction. Adding 720 keeps the value
        // from going negative before fmod, which would otherwise keep the sign. Clockwise from 90,
        // the corner at 45 lies (45 - 90) * -1 = 45 along.
        float along = std::fmod(((a - start) * direction) + 720.0f, 360.0f);
        if (along < sweep) angles.push_back(along);
    }
    // Corners were appended after the regular steps; the fan needs its rim in sweep order or its
    // triangles would overlap.
    std::sort(angles.begin(), angles.end());
    std::vector<Vector2> fan{pivot};
    for (float along : angles)
        fan.push_back(edgePoint(pivot, start + along * direction));
    return fan;
}

// Only alpha changes, since the blending in flush already weights the colour by it.
engine::Color faded(engine::Color color, float alpha) {
    color.a *= alpha;
    return color;
}

// Pixels [x0, x1) by [y0, y1), counted from the bottom-left.
struct PixelBox {
    int x0, y0, x1, y1;
};

// The pixels whose centres lie in [from, to), within [0, size).
std::pair<int, int> pixelSpan(float from, float to, int size) {
    // Pixel i has its centre at i + 0.5, so the first one at or past an edge is ceil(edge - 0.5):
    // 0.5 gives 0 and 0.6 gives 1. Rectangles that share an edge therefore neither overlap nor
    // leave a gap.
    auto pixel = [size](float at) { return std::clamp(int(std::ceil(at - 0.5f)), 0, size); };
    return {pixel(from), pixel(to)};
}

// The pixels an image paints over entirely: the whole of a plain, opaque, unturned rectangle.
std::optional<PixelBox> paintedOver(const engine::Image& image, float alpha, int width, int height) {
    // An empty result means only that full cover isn't established. A sprite rules the image out
    // whatever its pixels are, as it may have transparent ones.
    const engine::RectTransform* rect = image.rectTransform();
    if (!rect || image.sprite || image.color.a * alpha < 1.0f) return std::nullopt;
    if (image.type == engine::Image::Type::Filled && image.fillAmount() < 1.0f) return std::nullopt;
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<engine::Vector3, 4> c = rect->worldCorners();
    // Both sides must be exactly vertical and both other edges exactly horizontal, so a quarter
    // turn is refused too. A half turn or a mirroring passes, which is why the spans below take
    // min and max.
    if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return std::nullopt;
    auto [x0, x1] = pixelSpan(std::min(c[0].x, c[2].x), std::max(c[0].x, c[2].x), width);
    auto [y0, y1] = pixelSpan(std::min(c[0].y, c[1].y), std::max(c[0].y, c[1].y), height);
    return PixelBox{x0, y0, x1, y1};
}

// Whether the boxes together cover every pixel of the screen: each cell between their edges
// lies in one of them.
bool coverScreen(const std::vector<PixelBox>& boxes, int width, int height) {
    // The screen's own borders are edges too, so a strip no box reaches still forms a cell. Boxes
    // at x 0 to 60 and 50 to 100 on a width of 100 cut it at 0, 50, 60 and 100.
    std::vector<int> xs{0, width}, ys{0, height};
    for (const PixelBox& b : boxes) {
        xs.insert(xs.end(), {b.x0, b.x1});
        ys.insert(ys.end(), {b.y0, b.y1});
    }
    for (std::vector<int>* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            auto holds = [&](const PixelBox& b) {
                // No box edge runs through the inside of a cell, so a cell is either wholly in a
                // box or wholly outside it, and testing its borders is enough.
                return b.x0 <= xs[i] && xs[i + 1] <= b.x1 && b.y0 <= ys[j] && ys[j + 1] <= b.y1;
            };
            if (std::none_of(boxes.begin(), boxes.end(), holds)) return false;
        }
    }
    return true;
}

} // namespace

// Needs a current OpenGL context, as it creates and fills in GL objects.
UiRenderer::UiRenderer(ShaderLibrary& shaders, GpuTextures& textures)
    : m_shaders(shaders), m_textures(textures), m_font(kFontFile), m_array(GlObject::vertexArray()),
      m_buffer(GlObject::buffer()) {
    glBindVertexArray(m_array.id());
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer.id());
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    // The attribute pointers record the buffer bound at this moment, so it must be bound first.
    // Locations 0, 1 and 2 are position, texture coordinates and colour, and must agree with the
    // Vertex struct and the UI shader.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

// The list holds plain pointers that own nothing, so it must be refilled before drawing once
// canvases may have gone. Without an event system it stays empty and no canvas is drawn.
void UiRenderer::prepare(engine::Runtime& runtime) {
    m_font.beginFrame();
    m_canvases.clear();
    const engine::EventSystem* events = runtime.findSystem<engine::EventSystem>();
    if (!events) return;
    for (const auto& canvas : events->canvases()) {
        if (canvas && canvas->isActiveAndEnabled()) m_canvases.push_back(canvas.get());
    }
}

// A canvas goes with exactly the camera object it names. Depth testing is on, so nearer things
// already in the depth buffer hide it.
void UiRenderer::drawCameraCanvases(const engine::Camera& camera, const FrameBlock& frame) {
    for (engine::Canvas* canvas : m_canvases) {
        if (canvas->eventCamera() == &camera) drawCanvas(*canvas, frame.viewProjection, true);
    }
}

void UiRenderer::drawOverlays(int width, int height) {
    // One unit is one pixel with the origin at the bottom left; the deep z range keeps elements
    // that are moved or turned out of the plane from being clipped.
    engine::Matrix4 pixels = glm::ortho(0.0f, float(width), 0.0f, float(height), -10000.0f, 10000.0f);
    for (engine::Canvas* canvas : m_canvases) {
        if (!canvas->eventCamera()) drawCanvas(*canvas, pixels, false);
    }
}

bool UiRenderer::overlaysHideScreen(int width, int height) const {
    std::vector<PixelBox> boxes;
    for (const engine::Canvas* canvas : m_canvases) {
        // Canvases shown through a camera are part of what would be hidden, so they can't count as
        // cover.
        if (canvas->eventCamera()) continue;
        for (const auto& ref : canvas->graphics()) {
            const auto* image = dynamic_cast<const engine::Image*>(ref.get());
            if (!image) continue;
            float alpha = engine::CanvasGroup::stateOf(image->gameObject()).alpha;
            if (std::optional<PixelBox> box = paintedOver(*image, alpha, width, height))
                boxes.push_back(*box);
        }
    }
    // Several rectangles may hide the screen together, such as two halves closing from top and
    // bottom.
    return !boxes.empty() && coverScreen(boxes, width, height);
}

void UiRenderer::drawCanvas(engine::Canvas& canvas, const engine::Matrix4& viewProjection, bool depthTest) {
    // Batches hold indices into the vertex list, so the two are always cleared together.
    m_vertices.clear();
    m_batches.clear();
    for (const auto& ref : canvas.graphics()) {
        const engine::Graphic* graphic = ref.get();
        if (!graphic) continue;
        float alpha = engine::CanvasGroup::stateOf(graphic->gameObject()).alpha;
        if (alpha <= 0.0f) continue;
        if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
            addImage(*image, alpha);
        } else if (const auto* text = dynamic_cast<const engine::TextElement*>(graphic)) {
            // A scale that isn't positive would be no use as a pixel density for the text layout,
            // so it falls back to one pixel per unit.
            addText(*text, alpha, canvas.scaleFactor() > 0.0f ? canvas.scaleFactor() : 1.0f);
        }
    }
    flush(viewProjection, depthTest);
}

void UiRenderer::drawAds(const sdk::ads::SimulatedAds::Screen& screen, int width, int height) {
    m_vertices.clear();
    m_batches.clear();
    // Ad areas are already in pixels, so the identity matrix leaves them as they are.
    const engine::Matrix4 none(1.0f);
    GLuint white = m_textures.fill("white");
    auto box = [&](const engine::Rect& area, const engine::Color& color) {
        quad(none, white, color, area, {0, 0, 1, 1});
    };
    auto label = [&](const engine::Rect& area, const char* text, float size, const engine::Color& color) {
        // Without a font the boxes are still drawn, only their labels are left out.
        if (!m_font.loaded()) return;
        for (const PlacedGlyph& placed : layoutText(m_font, engine::parseRichText(text, size, color), area,
                                                    engine::TextAnchor::MiddleCenter, 1.0f)) {
            const Font::Glyph& g = *placed.glyph;
            float k = placed.unitsPerPixel;
            quad(none, m_font.texture(), color,
                 {placed.origin.x + float(g.x0) * k, placed.origin.y + float(g.y0) * k,
                  float(g.x1 - g.x0) * k, float(g.y1 - g.y0) * k},
                 {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0});
        }
    };
    for (const auto& banner : screen.banners) {
        engine::Rect area = adBanner(banner, width, height);
        box(area, kAdBanner);
        label(area, "Anuncio", area.height * 0.5f, kAdText);
    }
    // Depth testing is off in this flush, so order alone decides what is on top: banners, then the
    // panel, then the close button and its letter.
    if (screen.fullScreen) {
        engine::Rect all{0, 0, float(width), float(height)};
        box(all, kAdPanel);
        // The shorter side sets the text size: on 1280 by 720 it is 720 * 0.08 = 57.6.
        label(all,
              screen.fullScreen->format == sdk::ads::AdFormat::Rewarded ? "Anuncio con recompensa"
                                                                        : "Anuncio",
              float(std::min(width, height)) * 0.08f, kAdText);
        engine::Rect close = adCloseButton(width, height);
        box(close, kAdClose);
        label(close, "X", close.height * 0.7f, kAdPanel);
    }
    flush(glm::ortho(0.0f, float(width), 0.0f, float(height), -10000.0f, 10000.0f), false);
}

void UiRenderer::flush(const engine::Matrix4& viewProjection, bool depthTest) {
    if (m_vertices.empty()) return;

    // Without a usable program nothing is drawn, and the GL state is left untouched.
    const GlProgram& program = m_shaders.internal("Internal/UI.vert", "Internal/UI.frag");
    if (!program) return;
    glUseProgram(program.program.id());
    glUniformMatrix4fv(glGetUniformLocation(program.program.id(), "u_CanvasToClip"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glBindVertexArray(m_array.id());
    // The vertex array does not remember this binding, so glBufferData needs it made again.
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer.id());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    // Mirrored or turned elements show their back faces, which culling would drop.
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    depthTest ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
    // Graphics of one canvas often share a plane; as none writes depth, a later one is never
    // rejected because of an earlier one.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's opacity holds: 0.5 over 1 gives 0.5 + 1 * 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : m_batches) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glDisable(GL_BLEND);
    // Depth writes must come back on, since a later depth clear is masked by this too. Culling and
    // the stencil test stay off for whoever draws next.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void UiRenderer::triangle(const engine::Matrix4& world, GLuint texture, const engine::Color& color,
                          const Vector2 (&position)[3], const Vector2 (&uv)[3]) {
    // Only the last batch may grow. Joining an earlier one with the same texture would change the
    // painting order, so textures A, A, B, A make three batches.
    if (m_batches.empty() || m_batches.back().texture != texture)
        m_batches.push_back({texture, GLsizei(m_vertices.size()), 0});
    for (int i = 0; i < 3; ++i) {
        // Transforming here rather than in the shader lets elements with different matrices share
        // a draw call.
        engine::Vector4 p = world * engine::Vector4(position[i], 0.0f, 1.0f);
        m_vertices.push_back({p.x, p.y, p.z, uv[i].x, uv[i].y, color.r, color.g, color.b, color.a});
    }
    m_batches.back().count += 3;
}

void UiRenderer::quad(const engine::Matrix4& world, GLuint texture, const engine::Color& color,
                      const engine::Rect& area, const engine::Rect& uvs) {
    Vector2 p0 = area.position(), p1 = p0 + area.size();
    Vector2 t0 = uvs.position(), t1 = t0 + uvs.size();
    // Both triangles share the diagonal from p0 to p1, and each corner takes the matching corner
    // of the uvs.
    triangle(world, texture, color, {p0, {p0.x, p1.y}, p1}, {t0, {t0.x, t1.y}, t1});
    triangle(world, texture, color, {p0, p1, {p1.x, p0.y}}, {t0, t1, {t1.x, t0.y}});
}

void UiRenderer::addImage(const engine::Image& image, float alpha) {
    const engine::RectTransform* rect = image.rectTransform();
    if (!rect) return;
    rect->worldCorners(); // brings the transform up to date with the layout
    const engine::Matrix4& world = image.transform().localToWorldMatrix();
    engine::Rect area = rect->rect();
    engine::Color color = faded(image.color, alpha);

    // A missing sprite or image draws as a plain rectangle in the colour.
    GLuint texture = m_textures.fill("white");
    engine::Rect uvs{0, 0, 1, 1};
    // The size check also keeps the divisions below from dividing by zero.
    if (image.sprite && image.sprite->texture && image.sprite->texture->width > 0 &&
        image.sprite->texture->height > 0) {
        const engine::Texture& t = *image.sprite->texture;
        texture = m_textures.get(image.sprite->texture);
        const engine::Rect& r = image.sprite->rect;
        // The sprite's rectangle is in texture pixels: x 64 in a texture 256 wide becomes 0.25.
        uvs = {r.x / float(t.width), r.y / float(t.height), r.width / float(t.width),
               r.height / float(t.height)};
    }

    using Method = engine::Image::FillMethod;
    float amount = image.type == engine::Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (amount <= 0.0f) return;
    auto at = [](const engine::Rect& r, Vector2 f) { return r.position() + r.size() * f; };
    // A full image is one quad whatever its fill method, so radial fills reach the fan only when
    // partly filled.
    if (amount >= 1.0f || image.fillMethod == Method::Horizontal || image.fillMethod == Method::Vertical) {
        // The kept share of the rectangle, from the origin's side.
        Vector2 lo{0.0f}, hi{1.0f};
        int axis = image.fillMethod == Method::Vertical ? 1 : 0;
        if (amount < 1.0f) {
            if (image.fillOrigin == 0)
                hi[axis] = amount;
            else
                lo[axis] = 1.0f - amount;
        }
        // The same shares cut both the area and the uvs, so the picture is cropped, not squeezed.
        // Horizontal at 0.25 from origin 1 keeps 0.75 to 1: on a width of 200, the last 50 units.
        auto part = [&](const engine::Rect& r) {
            Vector2 a = at(r, lo), b = at(r, hi);
            return engine::Rect{a.x, a.y, b.x - a.x, b.y - a.y};
        };
        quad(world, texture, color, part(area), part(uvs));
        return;
    }
    std::vector<Vector2> fan = radialFan(image);
    // Each neighbouring pair of rim points makes a triangle with the pivot, so n points give n - 2
    // triangles.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 f[3] = {fan[0], fan[i], fan[i + 1]};
        triangle(world, texture, color, {at(area, f[0]), at(area, f[1]), at(area, f[2])},
                 {at(uvs, f[0]), at(uvs, f[1]), at(uvs, f[2])});
    }
}

void UiRenderer::addText(const engine::TextElement& text, float alpha, float pixelsPerUnit) {
    const engine::RectTransform* rect = text.rectTransform();
    if (!rect || !m_font.loaded() || text.text.empty()) return;
    // Called for its effect, as in addImage: the matrix read next must follow the current layout.
    rect->worldCorners();
    const engine::Matrix4& world = text.transform().localToWorldMatrix();
    for (const PlacedGlyph& placed :
         layoutText(m_font, text.runs(), rect->rect(), text.alignment, pixelsPerUnit)) {
        const Font::Glyph& g = *placed.glyph;
        float k = placed.unitsPerPixel;
        // Glyph offsets are pixels from the pen: with the pen at x 10, x0 = 2 and k = 0.5, the
        // left edge is at 11.
        engine::Rect area{placed.origin.x + float(g.x0) * k, placed.origin.y + float(g.y0) * k,
                          float(g.x1 - g.x0) * k, float(g.y1 - g.y0) * k};
        quad(world, m_font.texture(), faded(placed.color, alpha), area,
             {g.u0, g.v0, g.u1 - g.u0, g.v1 - g.v0});
    }
}

} // namespace app
