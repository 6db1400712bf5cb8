/*
 * Drives tweens and sequences by position, and gives the game handles to build and control them.
 * Time enters through advance, which moves the position with goTo; that works out the loop and the
 * fraction within it and passes them to apply. A sequence's apply turns the fraction into a time
 * on its own line and calls goTo on the tweens it holds, so these are moved by the sequence and
 * not by advance. Handles share the core, and kill and normal completion both end in finish.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace detail {

namespace {

TweenSystem& tweenSystem() {
    return Runtime::current().system<TweenSystem>();
}

TweenCallback callback(std::function<void()> fn, const Object* owner) {
    return {std::move(fn), owner ? owner->life() : nullptr};
}

} // namespace

// The tween is registered at once but starts only when goTo passes its delay, so setters chained
// after this call still count. A negative duration becomes 0, which goTo treats as a jump to the
// end.
std::shared_ptr<TweenCore> makeTween(TweenStart start, float duration, const Object* target) {
    auto tween = std::make_shared<ValueTween>(std::move(start));
    tween->duration = std::max(0.0f, duration);
    tween->setTarget(target);
    tweenSystem().add(tween);
    return tween;
}

// TweenCore ---------------------------------------------------------------------------------

float TweenCore::fullDuration() const {
    // An endless tween never reaches its full length, so goTo does not complete it. Otherwise a
    // delay of 1 and three loops of 2 s give 7.
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * float(loops);
}

void TweenCore::startOnce() {
    if (started) return;
    started = true;
    start();
}

void TweenCore::applyAt(int loop, float loopTime) {
    float fraction = duration > 0.0f ? loopTime / duration : 1.0f;
    // Odd loops of a yoyo run backward: a quarter of the way through loop 1 the fraction is 0.75.
    apply(loop, loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.0f - fraction : fraction);
}

void TweenCore::goTo(float position) {
    float full = fullDuration();
    m_position = std::clamp(position, 0.0f, full);
    // During the delay nothing is applied, unless the tween has already started and is being moved
    // back; then it is set to its start.
    if (m_position < delay && !started) return;
    startOnce();
    float elapsed = std::max(0.0f, m_position - delay);
    // The end is a case of its own because dividing would give a loop too many: at 6 s of three 2
    // s loops the floor is 3, but the last loop is 2.
    if (duration <= 0.0f || m_position >= full) {
        applyAt(std::max(0, loops - 1), duration);
    } else {
        int loop = int(std::floor(elapsed / duration));
        applyAt(loop, elapsed - float(loop) * duration);
    }
    // Applying the value may run code that kills this tween, and then no more callbacks are due.
    if (!active) return;
    updateCallback();
    if (m_position < full) {
        // Moving back from the end arms the complete callback again, so it can fire in each loop
        // of an enclosing sequence.
        completed = false;
    } else if (!completed) {
        completed = true;
        completeCallback();
    }
}

void TweenCore::advance(float dt) {
    goTo(m_position + dt);
    // Finishing happens here and not in goTo, so a completed tween inside a sequence stays active
    // and can be rewound.
    if (active && completed) finish();
}

void TweenCore::kill(bool complete) {
    if (!active) return;
    if (inSequence) {
        Log::error("Tween: a tween in a sequence is killed with its sequence");
        return;
    }
    // Setters must not touch a destroyed target, so this ends without applying a value or running
    // callbacks.
    if (targetDestroyed()) return deactivate(); // the tween step has not dropped it yet
    if (complete && loops < 0) {
        // Endless: one loop's end.
        startOnce();
        // The full length is infinite here, so goTo cannot be used to reach an end.
        applyAt(0, duration);
        if (active && !completed) {
            completed = true;
            completeCallback();
        }
    } else if (complete) {
        goTo(fullDuration());
    }
    // The update or complete callback may have killed the tween already; finishing twice would
    // repeat the kill callback.
    if (active) finish();
}

void TweenCore::finish() {
    // Deactivating first makes a kill from inside the callback return at once.
    deactivate();
    killCallback();
}

// SequenceCore ------------------------------------------------------------------------------

void SequenceCore::add(float at, const std::shared_ptr<TweenCore>& tween) {
    if (tween->loops < 0) {
        Log::error("Tween: a tween in a sequence cannot loop without end; it plays once");
        tween->loops = 1;
    }
    tween->inSequence = true;
    m_entries.push_back({at, tween, {}});
    // The length is taken when the tween is added. Loops, delay or other timing changed on it
    // afterwards do not lengthen the sequence.
    duration = std::max(duration, m_entries.back().endTime());
    lastStart = at;
}

void SequenceCore::addCallback(float at, TweenCallback fn) {
    m_entries.push_back({at, nullptr, std::move(fn)});
    duration = std::max(duration, at);
    lastStart = at;
}

bool SequenceCore::targets(const Object* object) const {
    return TweenCore::targets(object) || std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
               return e.tween && e.tween->targets(object);
           });
}

bool SequenceCore::targetDestroyed() const {
    // One destroyed target among the held tweens counts for the whole sequence.
    return TweenCore::targetDestroyed() ||
           std::any_of(m_entries.begin(), m_entries.end(),
                       [](const Entry& e) { return e.tween && e.tween->targetDestroyed(); });
}

void SequenceCore::deactivate() {
    TweenCore::deactivate();
    for (Entry& e : m_entries) {
        if (e.tween) e.tween->deactivate();
    }
}

void SequenceCore::apply(int loop, float fraction) {
    // Finish each loop left behind in its own direction; a restart sets everything back.
    while (m_loop < loop) {
        // A long step may skip loops, and each is played to its end so its tweens and callbacks
        // are not missed. From loop 0 to loop 2 of a 2 s yoyo, the time goes to 2, then to 0, then
        // to its place in loop 2.
        moveTo(backward(m_loop) ? 0.0f : duration);
        if (!active) return;
        ++m_loop;
        if (loopType == LoopType::Restart) rewind();
        // Before a forward loop the time goes below zero, so that callbacks at 0 fire again.
        if (!backward(m_loop)) m_time = -1.0f;
    }
    m_loop = loop;
    moveTo(evaluate(ease, fraction) * duration);
}

void SequenceCore::moveTo(float time) {
    if (time >= m_time) {
        for (std::size_t i = 0; i < m_entries.size() && active; ++i) {
            Entry& e = m_entries[i];
            if (!e.tween) {
                // The earlier bound is excluded and the later one included, so a callback at 1.0
                // fires on the step from 0.9 to 1.0 but not on the next. Moving backward fires
                // none of these.
                if (m_time < e.at && e.at <= time) e.callback();
            } else if (e.at <= time && e.endTime() >= m_time) {
                e.tween->goTo(time - e.at);
            }
        }
    } else {
        // Later entries are undone first, so where two tweens drive the same value the earlier one
        // has the last word. A tween that begins after the new time gets a negative position,
        // which goTo clamps to its start.
        for (auto it = m_entries.rbegin(); it != m_entries.rend() && active; ++it) {
            if (it->tween && it->tween->started && it->at <= m_time && it->endTime() >= time)
                it->tween->goTo(time - it->at);
        }
    }
    if (active) m_time = time;
}

void SequenceCore::rewind() {
    // In reverse order, for the same reason as moving backward.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->tween && it->tween->started) it->tween->goTo(0.0f);
    }
}

} // namespace detail

// Handles -----------------------------------------------------------------------------------

template <class Self> Self& TweenControls<Self>::setEase(Ease ease) {
    // On an empty handle the setters do nothing, so a chain of calls needs no checks.
    if (m_core) m_core->ease = ease;
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenControls<Self>::setLoops(int loops, LoopType type) {
    if (m_core) {
        m_core->loops = loops < 0 ? -1 : loops;
        m_core->loopType = type;
    }
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenControls<Self>::setDelay(float seconds) {
    if (m_core) m_core->delay = std::max(0.0f, seconds);
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenControls<Self>::setUpdate(bool unscaledTime) {
    if (m_core) m_core->unscaled = unscaledTime;
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenControls<Self>::setTarget(const Object* target) {
    if (m_core) m_core->setTarget(target);
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenControls<Self>::onComplete(std::function<void()> fn, const Object* owner) {
    if (m_core) m_core->completeCallback = detail::callback(std::move(fn), owner);
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenControls<Self>::onUpdate(std::function<void()> fn, const Object* owner) {
    if (m_core) m_core->updateCallback = detail::callback(std::move(fn), owner);
    return static_cast<Self&>(*this);
}

template <class Self> Self& TweenControls<Self>::onKill(std::function<void()> fn, const Object* owner) {
    if (m_core) m_core->killCallback = detail::callback(std::move(fn), owner);
    return static_cast<Self&>(*this);
}

template <class Self> void TweenControls<Self>::kill(bool complete) {
    if (m_core) m_core->kill(complete);
}

template <class Self> void TweenControls<Self>::pause() {
    if (m_core) m_core->paused = true;
}

template <class Self> void TweenControls<Self>::play() {
    if (m_core) m_core->paused = false;
}

template <class Self> bool TweenControls<Self>::isActive() const {
    return m_core && m_core->active;
}

template <class Self> bool TweenControls<Self>::isPlaying() const {
    return isActive() && !m_core->paused;
}

template <class Self> Wait TweenControls<Self>::operator co_await() const {
    // The condition holds the core itself, so the wait outlives this handle. It ends on a kill as
    // well as on completion, and goes on while the tween is paused.
    return waitUntil([core = m_core] { return !core || !core->active; });
}

// The member templates are defined in this source file, so both handle types must be instantiated
// here for other files to link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

Sequence Tween::sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    detail::tweenSystem().add(core);
    return Sequence(core);
}

int Tween::kill(const Object* target, bool complete) {
    return detail::tweenSystem().kill(target, complete);
}

namespace {

// The sequence, when the tween can join it; logs why not otherwise.
detail::SequenceCore* joinable(const std::shared_ptr<detail::TweenCore>& sequence, const Tween& tween) {
    // The cast relies on the core of a Sequence being a SequenceCore, as Tween::sequence makes it.
    auto* core = static_cast<detail::SequenceCore*>(sequence.get());
    const char* problem = nullptr;
    if (!core)
        problem = "no sequence";
    else if (!tween.core())
        problem = "no tween";
    else if (core->started || core->inSequence)
        problem = "the sequence has started or is held by another";
    else if (tween.core() == sequence)
        problem = "a sequence cannot hold itself";
    else if (tween.core()->inSequence || tween.core()->started || !tween.isActive())
        problem = "the tween is in another sequence, playing or gone";
    if (!problem) return core;
    Log::error(fmt::format("Tween: cannot add to a sequence: {}", problem));
    return nullptr;
}

} // namespace

Sequence& Sequence::append(const Tween& tween) {
    // A 3 s tween appended to a 2 s sequence starts at 2 and makes it 5 s long.
    if (auto* core = joinable(m_core, tween)) core->add(core->duration, tween.core());
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    // Starts together with whatever was added last, not at the end.
    if (auto* core = joinable(m_core, tween)) core->add(core->lastStart, tween.core());
    return *this;
}

Sequence& Sequence::insert(float atPosition, const Tween& tween) {
    if (auto* core = joinable(m_core, tween)) core->add(std::max(0.0f, atPosition), tween.core());
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (auto* core = static_cast<detail::SequenceCore*>(m_core.get())) {
        // The interval counts as the last addition: after 1 s is appended to a 2 s sequence, a
        // join starts at 2 and an append at 3.
        core->lastStart = core->duration;
        core->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn, const Object* owner) {
    if (auto* core = static_cast<detail::SequenceCore*>(m_core.get()))
        core->addCallback(core->duration, detail::callback(std::move(fn), owner));
    return *this;
}

} // namespace engine
