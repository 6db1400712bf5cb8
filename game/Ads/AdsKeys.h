#pragma once
// The names of the game's ad placements. The name test accepts exactly AllKeys, and the
// test placement while test ads are on.
#include <array>
#include <string>

class AdsKeys {
public:
    static inline const std::string kTestAd = "_TEST_AD";
    static inline const std::string kBannerMenuBottomRight = "BANNER_MENU_BOTTOM_RIGHT";
    static inline const std::string kInterstitialGame = "INTERSTITIAL_GAME";
    static inline const std::string kRewardReloadShotgun = "REWARD_RELOAD_SHOTGUN";

    // A new array of the three game placements, without the test placement.
    static std::array<std::string, 3> AllKeys();
};
