#pragma once
// The tween step of the frame (step 6): advances every tween no sequence holds, drops those
// whose target is gone, and forgets the finished ones.
#include "engine/core/System.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Runtime;
struct Clock;

class TweenSystem : public System {
public:
    explicit TweenSystem(Runtime& runtime);

    void add(std::shared_ptr<detail::TweenCore> tween) { m_tweens.push_back(std::move(tween)); }
    void tweens() override;
    int kill(const Object* target, bool complete);
    // Tweens alive, sequences counting as one.
    std::size_t count() const;

private:
    Clock& m_clock;
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens;
};

} // namespace engine
