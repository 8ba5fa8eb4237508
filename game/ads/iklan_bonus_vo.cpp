#include "game/ads/iklan_bonus_vo.hpp"

#include <cstdio>

#include "game/ads/game_ad_request.hpp"
#include "game/results/score.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/class_registry.hpp"

namespace rd {

void IklanBonusVo::describe(ClassBuilder<IklanBonusVo>& c) {
    c.field("BtnReward", &IklanBonusVo::BtnReward)
        .field("CamObj", &IklanBonusVo::CamObj)
        .action("ShowRewardedAd", &IklanBonusVo::ShowRewardedAd);
}

ads::AdRequest IklanBonusVo::CreateAdRequest() const { return buildGameAdRequest(); }

std::string IklanBonusVo::AmountText(double amount) {
    // 15 significant digits: whole amounts show without a point, and no binary noise shows in others.
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", amount);
    return text;
}

void IklanBonusVo::CreateAndLoadRewardedAd() {
    ads::AdSdk* sdk = ads();
    if (!sdk) return;
    const std::string& unit = configValue(kUnitConfig);
    if (unit.empty()) {
        log().write("No rewarded video: the ad configuration names no rewarded video identifier");
        return;
    }
    // A new claim lets the earlier video go; it is not destroyed first.
    rewardedAd = sdk->claimRewardedVideo();
    // Handlers run on the game thread between frames; the video's events stop when this screen ends.
    rewardedAd.setHandlers(ads::RewardedVideoHandlers{
        .loaded = [this] { HandleRewardedAdLoaded(); },
        .failedToLoad = [this](std::string_view message) { HandleRewardedAdFailedToLoad(message); },
        .opening = [this] { HandleRewardedAdOpening(); },
        .started = {},
        .failedToShow = [this](std::string_view message) { HandleRewardedAdFailedToShow(message); },
        .rewarded = [this](const ads::Reward& reward) { HandleUserEarnedReward(reward); },
        .closed = [this] { HandleRewardedAdClosed(); },
        .leftApplication = {},
    });
    rewardedAd.load(CreateAdRequest(), unit);
}

void IklanBonusVo::ShowRewardedAd() {
    if (rewardedAd.isLoaded()) {
        rewardedAd.show();
        if (BtnReward) BtnReward->setActive(false);
    } else {
        log().write("Rewarded ad is not ready yet", LogLevel::Info);
    }
}

void IklanBonusVo::HandleRewardedAdLoaded() {
    if (BtnReward) BtnReward->setActive(true);
    log().write("IKLAN SIAP ", LogLevel::Info);
}

void IklanBonusVo::HandleRewardedAdFailedToLoad(std::string_view message) {
    log().write("HandleRewardedAdFailedToLoad event received with message: " + std::string(message), LogLevel::Info);
}

void IklanBonusVo::HandleRewardedAdOpening() { log().write("HandleRewardedAdOpening event received", LogLevel::Info); }

void IklanBonusVo::HandleRewardedAdFailedToShow(std::string_view message) {
    log().write("HandleRewardedAdFailedToShow event received with message: " + std::string(message), LogLevel::Info);
    // The press hid the offer; without a fresh video it would stay gone for the rest of the visit.
    CreateAndLoadRewardedAd();
}

void IklanBonusVo::HandleUserEarnedReward(const ads::Reward& reward) {
    log().write("HandleRewardedAdRewarded event received for " + AmountText(reward.amount) + " " + reward.type, LogLevel::Info);
}

void IklanBonusVo::HandleRewardedAdClosed() {
    log().write("HandleRewardedAdClosed event received", LogLevel::Info);
    // The bonus comes with the close alone, whether or not the reward event came first.
    Score* score = CamObj ? CamObj->component<Score>() : nullptr;
    if (score) score->Doublit = true;
    else log().write("No bonus: the rewarded video's CamObj carries no Score");
}

} // namespace rd
