#pragma once
// A UI control's event (a button's onClick, a slider's onValueChanged): the calls set in
// data, then the listeners added from code, in that order. Data calls marked "dynamic"
// receive the raised value when it is a bool, int, float or string.
#include "engine/core/Event.h"
#include "engine/scene/Fields.h"

#include <string>
#include <type_traits>

namespace engine {

template <class... Args> class UiEvent : public Event<Args...> {
public:
    PersistentCalls persistentCalls;

    void invoke(Args... args) {
        persistentCalls.invoke(argument(args...));
        Event<Args...>::raise(args...);
    }
    // Raising from code runs the data calls too.
    void raise(Args... args) { invoke(args...); }
    void operator()(Args... args) { invoke(args...); }

private:
    static MethodArg argument() { return {}; }
    template <class A> static MethodArg argument(const A& value) {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<Plain, bool> || std::is_same_v<Plain, int> ||
                      std::is_same_v<Plain, float> || std::is_same_v<Plain, std::string>) {
            return MethodArg(std::in_place_type<Plain>, value);
        } else {
            return {};
        }
    }
};

// Written as a list of calls, as PersistentCalls are.
template <class... Args> struct Codec<UiEvent<Args...>> {
    static void read(const Json& v, UiEvent<Args...>& out, LoadContext& c) {
        Codec<PersistentCalls>::read(v, out.persistentCalls, c);
    }
};

} // namespace engine
