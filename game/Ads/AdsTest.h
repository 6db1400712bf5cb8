#pragma once
// A developer screen: one tile per game placement that says whether it is ready, and buttons
// that show them and open the SDK's ad inspector.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextElement.h"

#include <string>

class AdsTest : public engine::Behaviour {
public:
    // Set in the scene data.
    engine::Ref<engine::Image> imgBanner;
    engine::Ref<engine::Image> imgInterstitial;
    engine::Ref<engine::Image> imgReward;
    engine::Ref<engine::TextElement> txtBanner;
    engine::Ref<engine::TextElement> txtInterstitial;
    engine::Ref<engine::TextElement> txtReward;

    static const std::string& kBanner();
    static const std::string& kInterstitial();
    static const std::string& kReward();

    void update() override;
    // The buttons' clicks.
    void ToggleBanner();
    void ShowInterstitial();
    void ShowReward();
    void OpenAdInspector();

    static void reflect(engine::Reflector<AdsTest>& r);

private:
    bool m_BannerVisible = false; // whether this screen last asked to show the banner
};
