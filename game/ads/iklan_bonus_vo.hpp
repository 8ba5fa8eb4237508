#pragma once
// IklanBonusVo: the rewarded video of the results screen. Loads a video when the screen starts, shows
// its button once the video is ready, and when the video closes raises Doublit on the screen's Score,
// which counts a bonus of 100 rings into the bank.

#include <string>
#include <string_view>

#include "platform/ads/ad_request.hpp"
#include "platform/ads/ad_sdk.hpp"
#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class IklanBonusVo : public Behaviour {
public:
    static constexpr std::string_view kClassName = "IklanBonusVo";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<IklanBonusVo>& c);
    /// The configuration key of the rewarded video's ad unit identifier.
    static constexpr std::string_view kUnitConfig = "ads.rewardedUnitId";

    /// The button that starts the video; shown when the video is ready.
    Ref<Object> BtnReward;
    /// The object that carries the results screen's Score.
    Ref<Object> CamObj;

    void onStart() override { CreateAndLoadRewardedAd(); }

    void CreateAndLoadRewardedAd();
    /// Button action: plays the video when it is ready, else says so in the log.
    void ShowRewardedAd();

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(std::string_view message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(std::string_view message);
    void HandleUserEarnedReward(const ads::Reward& reward);
    void HandleRewardedAdClosed();

    /// The reward amount as the log writes it: general decimal form, so 100 shows as "100".
    static std::string AmountText(double amount);

private:
    ads::AdRequest CreateAdRequest() const;

    /// The current rewarded video.
    ads::RewardedVideoAd rewardedAd;
};

} // namespace rd
