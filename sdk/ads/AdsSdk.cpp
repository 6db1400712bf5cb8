/*
 * Maps two enums to string literals, one through a switch with a fallback and the other through a
 * table indexed by the enum's value.
 */
#include "sdk/ads/AdsSdk.h"

namespace sdk::ads {

const char* name(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown:
        return "unknown";
    case ConsentStatus::NotRequired:
        return "not required";
    case ConsentStatus::Required:
        return "required";
    case ConsentStatus::Obtained:
        return "obtained";
    }
    return "unknown";
}

const char* name(AdPosition position) {
    // The order must follow AdPosition: BottomLeft is 4 and so reads the fifth entry.
    constexpr const char* kNames[] = {"top",         "bottom",       "top-left", "top-right",
                                      "bottom-left", "bottom-right", "center"};
    return kNames[int(position)];
}

} // namespace sdk::ads
