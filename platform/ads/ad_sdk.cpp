/*
 * Forwards calls on ad handles to the SDK that made them, naming the ad by its id. An id of 0
 * means that the handle holds nothing, and each call tests it before touching the SDK pointer,
 * which is null in a default handle. Moving passes the id on and zeroes the source, so one handle
 * at a time answers for an ad.
 */
#include "platform/ads/ad_sdk.hpp"

#include <utility>

namespace rd::ads {

namespace {

// The rewarded-only handlers stay empty. A handler added to AdHandlers must be copied here too, or
// it would never reach the SDK.
RewardedVideoHandlers widen(AdHandlers handlers) {
    RewardedVideoHandlers all;
    all.loaded = std::move(handlers.loaded);
    all.failedToLoad = std::move(handlers.failedToLoad);
    all.opening = std::move(handlers.opening);
    all.closed = std::move(handlers.closed);
    all.leftApplication = std::move(handlers.leftApplication);
    all.outliveHandle = handlers.outliveHandle;
    return all;
}

} // namespace

AdHandle::AdHandle(AdHandle&& other) noexcept
    : m_sdk(std::exchange(other.m_sdk, nullptr)), m_id(std::exchange(other.m_id, 0)) {}

AdHandle& AdHandle::operator=(AdHandle&& other) noexcept {
    // Without this test, moving a handle onto itself would release its own ad.
    if (this != &other) {
        // The ad held so far is let go before the new one takes its place.
        if (m_id != 0) m_sdk->release(m_id);
        m_sdk = std::exchange(other.m_sdk, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

AdHandle::~AdHandle() {
    if (m_id != 0) m_sdk->release(m_id);
}

void AdHandle::destroyAd() {
    if (m_id == 0) return;
    m_sdk->destroy(m_id);
    // Clearing the id keeps the destructor from releasing an ad already destroyed and turns a
    // second call into nothing.
    m_id = 0;
}

void BannerAd::setHandlers(AdHandlers handlers) {
    if (m_id != 0) m_sdk->setHandlers(m_id, widen(std::move(handlers)));
}

void BannerAd::load(const AdRequest& request) {
    if (m_id != 0) m_sdk->load(m_id, request);
}

void BannerAd::show() {
    if (m_id != 0) m_sdk->show(m_id);
}

void BannerAd::hide() {
    if (m_id != 0) m_sdk->hide(m_id);
}

void InterstitialAd::setHandlers(AdHandlers handlers) {
    if (m_id != 0) m_sdk->setHandlers(m_id, widen(std::move(handlers)));
}

void InterstitialAd::load(const AdRequest& request) {
    if (m_id != 0) m_sdk->load(m_id, request);
}

bool InterstitialAd::isLoaded() const { return m_id != 0 && m_sdk->isLoaded(m_id); }

void InterstitialAd::show() {
    if (m_id != 0) m_sdk->show(m_id);
}

void RewardedVideoAd::setHandlers(RewardedVideoHandlers handlers) {
    if (m_id != 0) m_sdk->setHandlers(m_id, std::move(handlers));
}

void RewardedVideoAd::load(const AdRequest& request, std::string_view unitId) {
    // The unit is named at each load, because claiming the SDK's single rewarded video takes none.
    if (m_id != 0) m_sdk->loadRewardedVideo(m_id, request, unitId);
}

bool RewardedVideoAd::isLoaded() const { return m_id != 0 && m_sdk->isLoaded(m_id); }

void RewardedVideoAd::show() {
    if (m_id != 0) m_sdk->show(m_id);
}

} // namespace rd::ads
