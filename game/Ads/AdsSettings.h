#pragma once
// The ad-settings asset ("Settings/AdsSettings"): the placements of each format with their
// unit ids, the banners' sizes and positions, deferred loading and reloading after a show,
// the test devices, and four development switches that a release build reads as false.
// On desktop and headless the platform-dependent ids are the Android ones.
#include "sdk/ads/AdsSdk.h"

#include "engine/core/Reflection.h"
#include "engine/scene/Resources.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class AdsSettings : public engine::DataAsset {
public:
    struct TestDevice {
        std::string name; // a label for the log
        std::string androidID;
        std::string iosID;

        static void reflect(engine::Reflector<TestDevice>& r);
    };

    struct Banner {
        struct Size {
            int w = 0; // density-independent pixels
            int h = 0;
            Size() = default;
            Size(int width, int height) : w(width), h(height) {}
            static void reflect(engine::Reflector<Size>& r);
        };

        std::string name;
        std::string androidID;
        std::string iosID;
        sdk::ads::AdPosition defaultPosition = sdk::ads::AdPosition::Bottom;
        Size size;
        bool customSize = false; // no game code reads it
        int dpWidth = 468;
        int dpHeight = 60;

        const std::string& GetName() const { return name; }
        const std::string& GetPlatformDependentID() const { return androidID; }
        static std::string GetPlatformDependentTestID(sdk::ads::AdsSdk& sdk);
        static Banner CreateForTesting(sdk::ads::AdsSdk& sdk);
        sdk::ads::AdSize GetSize() const { return {size.w, size.h}; }
        sdk::ads::AdPosition GetPosition() const { return defaultPosition; }
        // The sizes offered while the asset is edited, labelled.
        static std::vector<std::pair<std::string, Size>> GetSizeValues();
        void OnSizeChanged();

        static void reflect(engine::Reflector<Banner>& r);
    };

    struct Interstitial {
        std::string name;
        std::string androidID;
        std::string iosID;
        bool loadDeferred = false;
        float deferredLoadTime = 0.0f; // seconds since consent gathering ended
        bool reloadAfterShow = true;

        const std::string& GetName() const { return name; }
        const std::string& GetPlatformDependentID() const { return androidID; }
        static std::string GetPlatformDependentTestID(sdk::ads::AdsSdk& sdk);
        static Interstitial CreateForTesting(sdk::ads::AdsSdk& sdk);
        bool LoadDeferred() const { return loadDeferred; }
        float DeferredLoadTime() const { return deferredLoadTime; }
        bool ReloadAfterShow() const { return reloadAfterShow; }

        static void reflect(engine::Reflector<Interstitial>& r);
    };

    struct Rewarded {
        std::string name;
        std::string androidID;
        std::string iosID;
        bool loadDeferred = false;
        float deferredLoadTime = 0.0f;

        const std::string& GetName() const { return name; }
        const std::string& GetPlatformDependentID() const { return androidID; }
        static std::string GetPlatformDependentTestID(sdk::ads::AdsSdk& sdk);
        static Rewarded CreateForTesting(sdk::ads::AdsSdk& sdk);
        bool LoadDeferred() const { return loadDeferred; }
        float DeferredLoadTime() const { return deferredLoadTime; }

        static void reflect(engine::Reflector<Rewarded>& r);
    };

    // Editor data.
    std::string androidAppID;
    std::string iOSAppID;
    bool testAds = false;
    bool forceRGPDConsentForm = false;
    bool excludeTestDevicesFromBuild = false;
    bool forceShowAds = false;
    bool immediateAds = false;
    std::vector<TestDevice> testDevices;
    std::vector<Banner> banners;
    std::vector<Interstitial> interstitials;
    std::vector<Rewarded> rewardeds;
    bool m_ExcludeTestDevicesFromBuildPrevValue = false;

    // The switches: set in the asset and a development build.
    bool TestAds() const;
    bool ForceRGPDConsentForm() const;
    bool ForceShowAds() const;
    bool ImmediateAds() const;
    // Copies, which the caller may change.
    std::vector<TestDevice> TestDevices() const { return testDevices; }
    std::vector<Banner> Banners() const { return banners; }
    std::vector<Interstitial> Interstitials() const { return interstitials; }
    std::vector<Rewarded> Rewardeds() const { return rewardeds; }
    std::vector<std::string> GetTestDevicesPlatformDependentIDs() const;
    std::optional<Interstitial> GetIntersticial(const std::string& name) const;
    std::optional<Rewarded> GetRewarded(const std::string& name) const;

    static void reflect(engine::Reflector<AdsSettings>& r);
};
