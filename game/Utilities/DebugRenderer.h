#pragma once
// The on-screen log overlay: coloured lines that slide in, stay a while and slide out.
// Nothing in the game writes to it, so it stays empty.
#include "Core/PersistentUniqueSingleton.h"
#include "Utilities/DebugRendererTextElement.h"

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/ui/LayoutGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace Vesk {

class DebugRenderer : public PersistentUniqueSingleton<DebugRenderer> {
public:
    struct TextWrapper {
        engine::Ref<DebugRendererTextElement> textInstance;
        float expiresAt; // game time
    };

    static inline bool DisplayErrors = true;
    static inline bool DisplayAsserts = false;
    static inline bool DisplayWarnings = true;
    static inline bool DisplayLogs = true;
    static inline bool DisplayExceptions = true;
    // The duration of every line, and the grace after its expiry before it leaves.
    static inline float TextDuration = 8.0f;

    void awake() override;
    void update() override;
    void onDestroy() override;

    void Display(const std::string& message);
    // An invalid type logs the "Invalid type" exception and puts no line.
    void Display(const std::string& message, engine::LogType type);
    // Throws std::invalid_argument("Invalid type") for a type outside the five kinds.
    engine::Color ColorByType(engine::LogType type) const;
    void PutText(const std::string& s, engine::Color color, float duration);
    void ClearOldMessages();
    void OnMessageReceived(const std::string& message, const std::string& stackTrace, engine::LogType type);

    static void reflect(engine::Reflector<DebugRenderer>& r);

private:
    std::shared_ptr<engine::Prefab> m_TextPrefab;      // a line's template
    engine::Ref<engine::VerticalLayoutGroup> m_Layout; // the column of lines, newest last
    engine::Color m_ErrorsColor{1, 0, 0, 1};
    engine::Color m_AssertsColor{1, 0, 1, 1};
    engine::Color m_WarningsColor{1, 0.92156863f, 0.015686275f, 1};
    engine::Color m_LogsColor{0, 1, 0, 1};
    engine::Color m_ExceptionsColor{0, 1, 1, 1};
    std::vector<TextWrapper> m_TextsList; // oldest first

    int m_logSink = 0;
};

} // namespace Vesk
