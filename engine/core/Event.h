#pragma once
// Multicast callbacks. A listener bound to an object (a member function, or a lambda with
// an owner) dies with it; raising iterates a snapshot, so listeners may change the list.
#include "engine/core/Object.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Token = int;

    // Adds obj->method; the same pair may be added more than once.
    template <class T> void add(T* obj, void (T::*method)(Args...)) {
        m_listeners.push_back(
            {obj->life(), keyOf(obj, method), [obj, method](Args... args) { (obj->*method)(args...); }, 0});
    }
    // Removes the last listener added as obj->method, if any.
    template <class T> void remove(T* obj, void (T::*method)(Args...)) {
        Key key = keyOf(obj, method);
        for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it) {
            if (it->key == key) {
                m_listeners.erase(std::next(it).base());
                return;
            }
        }
    }
    // Adds a lambda, optionally owned by an object whose death removes it.
    Token add(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        m_listeners.push_back({owner ? owner->life() : nullptr, {}, std::move(fn), ++m_nextToken});
        return m_nextToken;
    }
    void remove(Token token) {
        std::erase_if(m_listeners, [token](const Listener& l) { return l.token == token; });
    }
    void clear() { m_listeners.clear(); }
    bool hasListeners() const {
        return std::any_of(m_listeners.begin(), m_listeners.end(),
                           [](const Listener& l) { return l.alive(); });
    }
    int count() const {
        return int(std::count_if(m_listeners.begin(), m_listeners.end(),
                                 [](const Listener& l) { return l.alive(); }));
    }

    void raise(Args... args) {
        std::erase_if(m_listeners, [](const Listener& l) { return !l.alive(); });
        std::vector<Listener> snapshot = m_listeners;
        for (const Listener& l : snapshot) {
            if (l.alive())
                guarded(l.owner ? l.owner->target : nullptr, "event listener", [&] { l.fn(args...); });
        }
    }
    void operator()(Args... args) { raise(args...); }

private:
    struct Key {
        const void* obj = nullptr;
        unsigned char method[sizeof(void(Object::*)())] = {};
        bool operator==(const Key& o) const {
            return obj == o.obj && std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    struct Listener {
        std::shared_ptr<detail::Life> owner;
        Key key;
        std::function<void(Args...)> fn;
        Token token;
        bool alive() const { return !owner || owner->target; }
    };

    template <class T> static Key keyOf(T* obj, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Key::method));
        Key key;
        key.obj = obj;
        std::memcpy(key.method, &method, sizeof(method));
        return key;
    }

    std::vector<Listener> m_listeners;
    Token m_nextToken = 0;
};

} // namespace engine
