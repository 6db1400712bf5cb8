/*
 * Builds the list of placement names that AdsManager checks requested names against.
 */
#include "Ads/AdsKeys.h"

std::array<std::string, 3> AdsKeys::AllKeys() {
    return {kBannerMenuBottomRight, kInterstitialGame, kRewardReloadShotgun};
}
