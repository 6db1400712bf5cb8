#pragma once
// The state behind a tween handle: its settings, its playhead, and how it applies a position.
// Only the tween module includes this.
#include "engine/tween/Tween.h"

#include <vector>

namespace engine::detail {

struct TweenCallback {
    std::function<void()> fn;
    std::shared_ptr<Life> owner; // null: no owner

    void operator()() const {
        if (fn && (!owner || owner->target)) fn();
    }
};

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Delay and every loop; infinite for endless loops.
    float fullDuration() const;
    // Moves the playhead to position seconds from the start (the delay included): reads the
    // start values when it first passes the delay, applies the value, runs onUpdate, and
    // onComplete on reaching the end.
    void goTo(float position);
    // Advances a tween that no sequence holds, and finishes it when it completes.
    void advance(float dt);
    void kill(bool complete);
    // Gone with everything it holds, without callbacks (as when the target is destroyed).
    virtual void deactivate() { active = false; }
    void setTarget(const Object* object) {
        target = object;
        targetLife = object ? object->life() : nullptr;
    }
    // Whether this tween or one it holds is on target, or on a destroyed target.
    virtual bool targets(const Object* object) const { return target == object && object; }
    virtual bool targetDestroyed() const { return targetLife && !targetLife->target; }

    float duration = 0.0f; // one loop
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float delay = 0.0f;
    bool unscaled = false;
    bool paused = false;
    const Object* target = nullptr;
    std::shared_ptr<Life> targetLife;
    TweenCallback completeCallback, updateCallback, killCallback;

    bool active = true;
    bool started = false;
    bool completed = false;
    bool inSequence = false;

protected:
    virtual void start() = 0;
    // Applies loop (0 based) at fraction (0..1 of the loop, already mirrored for yoyo).
    virtual void apply(int loop, float fraction) = 0;

private:
    void startOnce();
    void applyAt(int loop, float loopTime);
    void finish();

    float m_position = 0.0f;
};

// A tween of one value.
class ValueTween final : public TweenCore {
public:
    explicit ValueTween(TweenStart startFn) : m_startFn(std::move(startFn)) {}

private:
    void start() override { m_apply = m_startFn(); }
    void apply(int, float fraction) override { m_apply(evaluate(ease, fraction)); }

    TweenStart m_startFn;
    std::function<void(float)> m_apply;
};

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    void add(float at, const std::shared_ptr<TweenCore>& tween);
    void addCallback(float at, TweenCallback callback);
    bool targets(const Object* object) const override;
    bool targetDestroyed() const override;
    void deactivate() override;

    float lastStart = 0.0f;

private:
    struct Entry {
        float at;
        std::shared_ptr<TweenCore> tween; // null for a callback
        TweenCallback callback;
        float endTime() const { return tween ? at + tween->fullDuration() : at; }
    };

    void start() override {}
    void apply(int loop, float fraction) override;
    // Moves every entry the playhead passes on its way to time (sequence seconds).
    void moveTo(float time);
    void rewind();
    bool backward(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

    std::vector<Entry> m_entries;
    int m_loop = 0;
    float m_time = -1.0f; // before the start, so what sits at 0 runs on the first pass
};

} // namespace engine::detail
