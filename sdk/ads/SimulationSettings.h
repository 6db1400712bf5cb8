#pragma once
// What the simulated advertising SDK answers, read from its own settings file
// (data/sdk/ads.json): consent, initialisation, fill and failure of each format, delays,
// how a shown ad ends, and the game's ads-off input. Every field is optional; a missing
// one keeps its default below.
#include "sdk/ads/AdsSdk.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sdk::ads {

// Delays are seconds of the program's frame clock, 0 to kMaxDelay.
inline constexpr double kMaxDelay = 3600.0;

struct SimulationSettings {
    struct Consent {
        bool answers = true;                            // false: the update never reports back
        double delay = 0.3;                             // until the update, and again the form, report
        ConsentStatus status = ConsentStatus::Obtained; // the user's answer, after the form
        bool canRequestAds = true;
        bool privacyOptionsRequired = false;
        std::string updateError; // not empty: the update fails with it
        std::string formError;   // not empty: the form reports it
    };
    struct Initialization {
        bool answers = true;
        double delay = 0.2;
        bool succeeds = true; // false: no status is reported
        std::vector<AdapterStatus> adapters = {{"Simulated", "ready"}};
    };
    struct Load {
        bool fill = true;
        double delay = 0.5;
        std::string error = "No fill"; // the load's error when it does not fill
    };
    struct Show {
        double closesAfter = 2.0; // when nobody closes it (headless, replays)
        std::string error;        // not empty: every show fails with it
        bool rewardEarned = true;
    };

    bool adsDisabled = false;
    Consent consent;
    Initialization initialization;
    Load banner;
    Load interstitial;
    Load rewarded;
    Show show;
};

// Reads the settings; a missing file gives the defaults. Throws engine::LoadError naming the
// file and the field for bad data (an unknown field, a wrong type, a delay out of range).
SimulationSettings readSimulationSettings(const std::filesystem::path& file);

} // namespace sdk::ads
