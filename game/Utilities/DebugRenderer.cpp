/*
 * Keeps a list of timed text lines on the screen. Display picks a colour and hands over to
 * PutText, which builds a line from the template, records its expiry and slides it in. Each frame
 * ClearOldMessages takes overdue lines off the list and slides them out before they are destroyed.
 * The log sink lives from awake to onDestroy.
 */
#include "Utilities/DebugRenderer.h"

#include "engine/scene/Fields.h"
#include "engine/time/Time.h"

#include <stdexcept>

namespace Vesk {

void DebugRenderer::awake() {
    Instance(this);
    // The log calls its sinks on any thread; the handler does nothing, so that is safe.
    m_logSink = engine::Log::addSink(
        [this](const engine::LogLine& line) { OnMessageReceived(line.text, std::string(), line.type); });
}

void DebugRenderer::onDestroy() {
    // The sink's lambda holds this, so it has to go before the object does, or the next log line
    // would call into a dead object.
    engine::Log::removeSink(m_logSink);
}

void DebugRenderer::update() {
    ClearOldMessages();
}

void DebugRenderer::Display(const std::string& message) {
    PutText(message, m_LogsColor, TextDuration);
}

void DebugRenderer::Display(const std::string& message, engine::LogType type) {
    try {
        PutText(message, ColorByType(type), TextDuration);
    } catch (const std::invalid_argument& error) {
        engine::Log::exception(error.what());
    }
}

engine::Color DebugRenderer::ColorByType(engine::LogType type) const {
    switch (type) {
    case engine::LogType::Error:
        return m_ErrorsColor;
    case engine::LogType::Assert:
        return m_AssertsColor;
    case engine::LogType::Warning:
        return m_WarningsColor;
    case engine::LogType::Log:
        return m_LogsColor;
    case engine::LogType::Exception:
        return m_ExceptionsColor;
    }
    // The five cases all return, so only a value cast from outside the enumeration gets here.
    throw std::invalid_argument("Invalid type");
}

void DebugRenderer::PutText(const std::string& s, engine::Color color, float duration) {
    if (!m_TextPrefab || !m_Layout) {
        engine::Log::error(fmt::format("{}: Vesk.DebugRenderer needs m_TextPrefab and m_Layout", name()));
        return;
    }
    engine::Runtime& runtime = gameObject().runtime();
    engine::GameObject* line = runtime.instantiate(*m_TextPrefab, &m_Layout->transform());
    auto* element = line ? line->getComponent<DebugRendererTextElement>() : nullptr;
    if (!element) {
        engine::Log::error(
            fmt::format("{}: the line template has no Vesk.DebugRendererTextElement", m_TextPrefab->path()));
        // A copy without the element could never be listed or cleared, so it is destroyed at once.
        if (line) runtime.destroy(*line);
        return;
    }
    element->SetText(s);
    element->SetColor(color);
    m_TextsList.push_back({element, engine::Time::time() + duration});
    element->AnimateEnter();
}

void DebugRenderer::ClearOldMessages() {
    float now = engine::Time::time();
    // Going from the end keeps the indexes still to be visited valid when a line is erased.
    for (std::size_t i = m_TextsList.size(); i-- > 0;) {
        // With a duration of 8, a line put at 10 has expiresAt 18 and leaves at 26, when 26 - 18
        // reaches 8.
        if (now - m_TextsList[i].expiresAt < TextDuration) continue;
        // Copied before the erase, which destroys the list's own entry. Off the list, the line
        // cannot start a second exit on the next frame.
        engine::Ref<DebugRendererTextElement> line = m_TextsList[i].textInstance;
        m_TextsList.erase(m_TextsList.begin() + std::ptrdiff_t(i));
        if (!line) continue;
        engine::Sequence exit = line->AnimateExit();
        // Holds its own copy of the reference, since it may run after this method has returned,
        // and checks it because the line may have been destroyed during the slide.
        auto destroyLine = [line] {
            if (line) line->gameObject().runtime().destroy(line->gameObject());
        };
        if (exit.isActive())
            exit.onComplete(destroyLine);
        else
            destroyLine(); // a line without a text has nothing to animate
    }
}

void DebugRenderer::OnMessageReceived(const std::string&, const std::string&, engine::LogType) {}

void DebugRenderer::reflect(engine::Reflector<DebugRenderer>& r) {
    r.field("m_TextPrefab", &DebugRenderer::m_TextPrefab)
        .field("m_Layout", &DebugRenderer::m_Layout)
        .field("m_ErrorsColor", &DebugRenderer::m_ErrorsColor)
        .field("m_AssertsColor", &DebugRenderer::m_AssertsColor)
        .field("m_WarningsColor", &DebugRenderer::m_WarningsColor)
        .field("m_LogsColor", &DebugRenderer::m_LogsColor)
        .field("m_ExceptionsColor", &DebugRenderer::m_ExceptionsColor);
}

} // namespace Vesk
