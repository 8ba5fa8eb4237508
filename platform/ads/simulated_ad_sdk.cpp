/*
 * Plays out ad loads and showings on a timeline: calls change an Ad record and queue entries in
 * `events`, State::raise() turns due entries into Raised events, and pumpEvents() runs the
 * matching handlers. They share State under the scheduler's one mutex, which is not recursive.
 * Handlers therefore run, and replaced or dropped ones are destroyed, after it is released, since
 * they may call back in. An ad's record goes when it is destroyed, when it is let go off screen,
 * or once an ad let go on screen has closed.
 */
#include "platform/ads/simulated_ad_sdk.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <utility>

#include "platform/ads/detail/ad_event_scheduler.hpp"

namespace rd::ads {

namespace {

// Follows Step, except that LoadResult splits into Loaded and FailedToLoad, so bindHandler() can
// pick a handler from the kind alone.
enum class EventKind { Loaded, FailedToLoad, Opening, Started, FailedToShow, Rewarded, Closed, LeftApplication };

// An event waiting for pumpEvents(). It names its ad by id and holds no pointer, because the ad
// may be erased before the event is delivered.
struct Raised {
    AdId ad = 0;
    EventKind kind = EventKind::Loaded;
    std::string message;
    Reward reward;
};

struct Ad {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdSize size = AdSize::Banner;
    AdPosition position = AdPosition::Top;
    RewardedVideoHandlers handlers;
    // False once its handle let go while it was on screen: it finishes showing, unheard unless its
    // handlers outlive the handle.
    bool owned = true;
    // Set by a filled LoadResult, cleared by a new load and by show() of a full-screen ad, so one
    // fill gives at most one showing.
    bool loaded = false;
    // Banners only: the last show() or hide(); a loaded banner shows unless hidden.
    bool wantShown = true;
    // Full-screen ads only: set by show() and cleared when raise() handles Step::Closed, so it is
    // already false when the closed handler runs.
    bool showing = false;
    // Host time at which the showing ends by itself; userClosesAd() pulls it back to the current
    // time.
    double closesAt = 0;
    // Taken from nextShown after its increment, so 0 means not shown yet and the highest value
    // among showing ads is on top.
    std::uint64_t shownOrder = 0;
};

// The handler of one event, bound to its data, so it can run after the lock is released.
std::function<void()> bindHandler(const RewardedVideoHandlers& handlers, Raised& event) {
    auto plain = [](const std::function<void()>& handler) { return handler; };
    // The returned function owns its text, because the event is local to the locked block in
    // pumpEvents() and is gone by the time the handler runs. An unset handler gives an empty
    // function, which pumpEvents() counts but does not call.
    auto withMessage = [&event](const std::function<void(std::string_view)>& handler) -> std::function<void()> {
        if (!handler) return {};
        return [handler, message = std::move(event.message)] { handler(message); };
    };
    switch (event.kind) {
    case EventKind::Loaded: return plain(handlers.loaded);
    case EventKind::FailedToLoad: return withMessage(handlers.failedToLoad);
    case EventKind::Opening: return plain(handlers.opening);
    case EventKind::Started: return plain(handlers.started);
    case EventKind::FailedToShow: return withMessage(handlers.failedToShow);
    case EventKind::Rewarded:
        if (!handlers.rewarded) return {};
        return [handler = handlers.rewarded, reward = std::move(event.reward)] { handler(reward); };
    case EventKind::Closed: return plain(handlers.closed);
    case EventKind::LeftApplication: return plain(handlers.leftApplication);
    }
    return {};
}

} // namespace

// Guarded by the mutex inside `events`, except for `options`, which is const. The scheduler's
// callback holds a raw pointer to this object, so it has to stay in place until the scheduler has
// stopped.
struct SimulatedAdSdk::State {
    explicit State(SimulatedAdSdkOptions o)
        : options(std::move(o)), events(options.clock == SimulatedClock::Deterministic) {}

    // Declared before `events`, whose constructor argument is read from it.
    const SimulatedAdSdkOptions options;

    std::map<std::string, SimulatedOutcome, std::less<>> outcomes;
    // Ids only grow, so a reverse walk of this map meets the newest ad first; overlay() and
    // userClicksAd() rely on that.
    std::map<AdId, Ad> ads;
    std::deque<Raised> raised;
    std::deque<LoadRecord> loads; // the newest kKeptLoads
    std::uint64_t loadCount = 0;
    std::string appId;
    bool pause = false;
    // Starts at 1, which leaves 0 to mean "no ad" in rewardedClaim. Ids are not reused, so a late
    // event cannot reach a newer ad.
    AdId nextId = 1;
    AdId rewardedClaim = 0;
    std::uint64_t nextShown = 0;
    AdEventScheduler events; ///< last: its thread ends before what it raises into goes

    // Everything below needs the mutex held.

    Ad* ownedAd(AdId id) {
        // Null both for an unknown id and for an ad that was let go, which is how calls through a
        // stale id come to do nothing.
        auto it = ads.find(id);
        return it != ads.end() && it->second.owned ? &it->second : nullptr;
    }

    // An ad whose handlers still hear its events: owned, or let go on screen with outliving handlers.
    Ad* heardAd(AdId id) {
        auto it = ads.find(id);
        return it != ads.end() && (it->second.owned || it->second.handlers.outliveHandle) ? &it->second : nullptr;
    }

    const SimulatedOutcome& outcomeFor(std::string_view unitId) const {
        auto it = outcomes.find(unitId);
        return it != outcomes.end() ? it->second : options.outcome;
    }

    void scheduleAt(double seconds, Scheduled entry) { events.at(seconds, std::move(entry)); }

    // Queues and does not raise on the spot: under deterministic clocking the event comes out at
    // the next advanceTo(), even one that leaves the time unchanged.
    void scheduleNow(AdId id, Step step, std::string message = {}) {
        scheduleAt(events.now(), Scheduled{id, step, false, std::move(message)});
    }

    void unschedule(AdId id, std::initializer_list<Step> steps) { events.cancel(id, steps); }

    void unscheduleAll(AdId id) { events.cancelAll(id); }

    // Starts the load over: a result still on the timeline is dropped. With a latency of 1, loads
    // at 0 and 0.5 give a single result, at 1.5.
    void startLoad(AdId id, Ad& ad, const AdRequest& request) {
        unschedule(id, {Step::LoadResult});
        ad.loaded = false;
        // Everything the result needs is copied into its entry below, which is why a later
        // setOutcome() leaves this load alone.
        const SimulatedOutcome& outcome = outcomeFor(ad.unitId);
        assert(outcome.latencySeconds >= 0);
        loads.push_back(LoadRecord{ad.kind, ad.unitId, request, events.now()});
        ++loadCount;
        // The history is bounded but the count is not: after 300 loads loadCount is 300 and the
        // newest 256 records remain.
        if (loads.size() > kKeptLoads) loads.pop_front();
        Scheduled result{id, Step::LoadResult, outcome.outcome == Outcome::Fill, {}};
        if (outcome.outcome == Outcome::NoFill) result.message = kNoFillMessage;
        if (outcome.outcome == Outcome::Fail) result.message = outcome.failureMessage;
        // Where asserts are compiled out, a negative latency counts as 0.
        scheduleAt(events.now() + std::max(0.0, outcome.latencySeconds), std::move(result));
    }

    // Removes the ad, or lets it finish on screen unheard; hands back its handlers to drop unlocked.
    RewardedVideoHandlers letGo(AdId id) {
        Ad* ad = ownedAd(id);
        if (!ad) return {};
        if (rewardedClaim == id) rewardedClaim = 0;
        // The handlers stay in the ad, and its reward and close entries stay on the timeline, so
        // the owner still hears how the showing ends. pumpEvents() removes the record when it
        // delivers Closed.
        if (ad->showing && ad->handlers.outliveHandle) {
            ad->owned = false;
            unschedule(id, {Step::LoadResult});
            return {};
        }
        RewardedVideoHandlers handlers = std::move(ad->handlers);
        if (ad->showing) {
            ad->owned = false;
            // Step::Closed has to stay on the timeline: raise() needs it to clear `showing` and
            // erase the ad, which would otherwise stay on screen for good.
            unschedule(id, {Step::LoadResult, Step::FailedToShow, Step::LeftApplication});
        } else {
            unscheduleAll(id);
            ads.erase(id);
        }
        return handlers;
    }

    // Finds the showing ad with the highest shownOrder. Ads let go while on screen count too, so
    // the user can still close them. Without a showing ad it returns null and leaves *idOut as it
    // was.
    Ad* topFullScreen(AdId* idOut) {
        Ad* top = nullptr;
        for (auto& [id, ad] : ads) {
            if (ad.showing && (!top || ad.shownOrder > top->shownOrder)) {
                top = &ad;
                *idOut = id;
            }
        }
        return top;
    }

    // An entry of the timeline has come due: it becomes an event for the game thread (on the SDK thread
    // under real-time clocking, inside advanceTo() under deterministic clocking).
    void raise(Scheduled entry) {
        auto it = ads.find(entry.ad);
        if (it == ads.end()) return;
        Ad& ad = it->second;
        Raised event{entry.ad, EventKind::Loaded, std::move(entry.message), {}};
        switch (entry.step) {
        case Step::LoadResult:
            // The state changes at raising, not at delivery, so isLoaded() can be true before the
            // loaded handler has been pumped.
            ad.loaded = entry.filled;
            event.kind = entry.filled ? EventKind::Loaded : EventKind::FailedToLoad;
            break;
        case Step::Opening: event.kind = EventKind::Opening; break;
        case Step::Started: event.kind = EventKind::Started; break;
        case Step::FailedToShow: event.kind = EventKind::FailedToShow; break;
        case Step::Rewarded:
            event.kind = EventKind::Rewarded;
            event.reward = options.reward;
            break;
        case Step::Closed:
            ad.showing = false;
            event.kind = EventKind::Closed;
            break;
        case Step::LeftApplication: event.kind = EventKind::LeftApplication; break;
        }
        // Events of an ad that nobody hears are not queued. Its record is kept while it is showing
        // and erased here once Step::Closed has cleared that.
        if (ad.owned || ad.handlers.outliveHandle) {
            raised.push_back(std::move(event));
        } else if (!ad.showing) {
            ads.erase(it);
        }
    }
};

SimulatedAdSdk::SimulatedAdSdk(SimulatedAdSdkOptions options)
    : m_state(std::make_unique<State>(std::move(options))) {
    assert(m_state->options.interstitialDisplaySeconds >= 0);
    assert(m_state->options.rewardedWatchSeconds >= 0);
    m_state->events.start([state = m_state.get()](Scheduled entry) { state->raise(std::move(entry)); });
}

// Under real-time clocking this joins the thread, so no raise() is using the state when m_state is
// destroyed.
SimulatedAdSdk::~SimulatedAdSdk() { m_state->events.stop(); }

void SimulatedAdSdk::initialize(std::string_view appId) {
    std::lock_guard lock(m_state->events.mutex());
    m_state->appId = appId;
}

void SimulatedAdSdk::setPauseWhileFullScreenAd(bool pause) {
    std::lock_guard lock(m_state->events.mutex());
    m_state->pause = pause;
}

void SimulatedAdSdk::advanceTo(double seconds) { m_state->events.advanceTo(seconds); }

// Takes one event per lock and runs its handler unlocked. The queue is looked at afresh each time,
// so events raised while a handler runs are delivered in the same pump. The count includes events
// without a handler set, but not those whose ad is gone.
std::size_t SimulatedAdSdk::pumpEvents() {
    State& s = *m_state;
    std::size_t delivered = 0;
    for (;;) {
        std::function<void()> handler;
        RewardedVideoHandlers dropped; // ends after the lock is released, as in setHandlers
        {
            std::lock_guard lock(s.events.mutex());
            if (s.raised.empty()) break;
            Raised event = std::move(s.raised.front());
            s.raised.pop_front();
            // Checked at delivery, not at raising: a handler earlier in this pump may have destroyed it.
            Ad* ad = s.heardAd(event.ad);
            if (!ad) continue;
            ++delivered;
            const bool lastOfLetGo = !ad->owned && event.kind == EventKind::Closed;
            // Binding copies the handler, so it can still run after the ad and its handlers are
            // removed below.
            handler = bindHandler(ad->handlers, event);
            if (lastOfLetGo) {
                dropped = std::move(ad->handlers);
                s.unscheduleAll(event.ad);
                s.ads.erase(event.ad);
            }
        }
        if (handler) handler();
    }
    return delivered;
}

void SimulatedAdSdk::setOutcome(std::string unitId, SimulatedOutcome outcome) {
    std::lock_guard lock(m_state->events.mutex());
    m_state->outcomes.insert_or_assign(std::move(unitId), std::move(outcome));
}

void SimulatedAdSdk::userClosesAd() {
    State& s = *m_state;
    std::lock_guard lock(s.events.mutex());
    AdId id = 0;
    Ad* top = s.topFullScreen(&id);
    if (!top) return;
    // Both entries have to go, or the ad would still grant its reward and close a second time. A
    // video shown at 10 with a watch time of 15 has both due at 25; closed at 12, it keeps neither
    // and gets one Closed due at 12.
    s.unschedule(id, {Step::Rewarded, Step::Closed});
    top->closesAt = s.events.now();
    s.scheduleNow(id, Step::Closed);
}

void SimulatedAdSdk::userClicksAd() {
    State& s = *m_state;
    std::lock_guard lock(s.events.mutex());
    AdId id = 0;
    if (s.topFullScreen(&id)) {
        s.scheduleNow(id, Step::LeftApplication);
        return;
    }
    // The same order and test as in overlay(), so the banner tapped is the one being drawn.
    for (auto it = s.ads.rbegin(); it != s.ads.rend(); ++it) {
        const Ad& ad = it->second;
        if (ad.kind == AdKind::Banner && ad.loaded && ad.wantShown) {
            // A tapped banner opens its page over the game; the user is back when it closes.
            s.scheduleNow(it->first, Step::Opening);
            s.scheduleNow(it->first, Step::LeftApplication);
            s.scheduleNow(it->first, Step::Closed);
            return;
        }
    }
}

AdOverlay SimulatedAdSdk::overlay() const {
    const State& s = *m_state;
    std::lock_guard lock(s.events.mutex());
    AdOverlay view;
    std::uint64_t interstitialOrder = 0;
    std::uint64_t rewardedOrder = 0;
    for (auto it = s.ads.rbegin(); it != s.ads.rend(); ++it) {
        const Ad& ad = it->second;
        switch (ad.kind) {
        case AdKind::Banner:
            // The newest loaded banner is the one on top.
            if (!view.bannerVisible && ad.loaded && ad.wantShown) {
                view.bannerVisible = true;
                view.bannerUnit = ad.unitId;
                view.bannerSize = ad.size;
                view.bannerPosition = ad.position;
            }
            break;
        case AdKind::Interstitial:
            // Interstitials and rewarded videos are compared only among themselves, so the overlay
            // can report one of each at once.
            if (ad.showing && ad.shownOrder >= interstitialOrder) {
                interstitialOrder = ad.shownOrder;
                view.interstitialShowing = true;
                view.interstitialUnit = ad.unitId;
            }
            break;
        case AdKind::RewardedVideo:
            if (ad.showing && ad.shownOrder >= rewardedOrder) {
                rewardedOrder = ad.shownOrder;
                view.rewardedShowing = true;
                view.rewardedUnit = ad.unitId;
                // With real-time clocking the host time can pass closesAt before the thread has
                // raised Closed; the clamp keeps the remaining time from going negative.
                view.rewardedSecondsLeft = std::max(0.0, ad.closesAt - s.events.now());
            }
            break;
        }
    }
    return view;
}

std::vector<LoadRecord> SimulatedAdSdk::loads() const {
    std::lock_guard lock(m_state->events.mutex());
    return {m_state->loads.begin(), m_state->loads.end()};
}

std::uint64_t SimulatedAdSdk::loadCount() const {
    std::lock_guard lock(m_state->events.mutex());
    return m_state->loadCount;
}

std::string SimulatedAdSdk::appId() const {
    std::lock_guard lock(m_state->events.mutex());
    return m_state->appId;
}

bool SimulatedAdSdk::pausesWhileFullScreenAd() const {
    std::lock_guard lock(m_state->events.mutex());
    return m_state->pause;
}

AdId SimulatedAdSdk::newBanner(std::string_view unitId, AdSize size, AdPosition position) {
    std::lock_guard lock(m_state->events.mutex());
    const AdId id = m_state->nextId++;
    Ad ad;
    ad.kind = AdKind::Banner;
    ad.unitId = unitId;
    ad.size = size;
    ad.position = position;
    m_state->ads.emplace(id, std::move(ad));
    return id;
}

AdId SimulatedAdSdk::newInterstitial(std::string_view unitId) {
    std::lock_guard lock(m_state->events.mutex());
    const AdId id = m_state->nextId++;
    Ad ad;
    ad.kind = AdKind::Interstitial;
    ad.unitId = unitId;
    m_state->ads.emplace(id, std::move(ad));
    return id;
}

AdId SimulatedAdSdk::newRewardedVideoClaim() {
    // Declared before the lock and so destroyed after it is released, as locals end in reverse
    // order. destroy() and release() depend on the same order.
    RewardedVideoHandlers dropped;
    std::lock_guard lock(m_state->events.mutex());
    // Only one rewarded video is claimed at a time. letGo() resets rewardedClaim to 0, so the new
    // id is stored after this call.
    if (m_state->rewardedClaim != 0) dropped = m_state->letGo(m_state->rewardedClaim);
    const AdId id = m_state->nextId++;
    Ad ad;
    ad.kind = AdKind::RewardedVideo;
    m_state->ads.emplace(id, std::move(ad));
    m_state->rewardedClaim = id;
    return id;
}

void SimulatedAdSdk::setHandlers(AdId id, RewardedVideoHandlers handlers) {
    // The handlers replaced end with the parameter, after the lock is released, in case their
    // captures call back into the SDK.
    std::lock_guard lock(m_state->events.mutex());
    if (Ad* ad = m_state->ownedAd(id)) std::swap(ad->handlers, handlers);
}

void SimulatedAdSdk::load(AdId id, const AdRequest& request) {
    std::lock_guard lock(m_state->events.mutex());
    if (Ad* ad = m_state->ownedAd(id)) m_state->startLoad(id, *ad, request);
}

void SimulatedAdSdk::loadRewardedVideo(AdId id, const AdRequest& request, std::string_view unitId) {
    std::lock_guard lock(m_state->events.mutex());
    Ad* ad = m_state->ownedAd(id);
    if (!ad) return;
    // A claim has no unit until its first load. The unit selects the outcome of this load and,
    // later, whether show() fails.
    ad->unitId = unitId;
    m_state->startLoad(id, *ad, request);
}

bool SimulatedAdSdk::isLoaded(AdId id) const {
    std::lock_guard lock(m_state->events.mutex());
    auto it = m_state->ads.find(id);
    return it != m_state->ads.end() && it->second.owned && it->second.loaded;
}

void SimulatedAdSdk::show(AdId id) {
    State& s = *m_state;
    std::lock_guard lock(s.events.mutex());
    Ad* ad = s.ownedAd(id);
    if (!ad) return;
    switch (ad->kind) {
    // Banners raise no event here, and this may come before the load has filled: the banner then
    // appears as soon as it has.
    case AdKind::Banner: ad->wantShown = true; return;
    case AdKind::Interstitial:
        // An interstitial that is not ready is ignored without an event, whereas a rewarded video
        // reports FailedToShow.
        if (!ad->loaded) return;
        ad->loaded = false;
        ad->showing = true;
        ad->shownOrder = ++s.nextShown;
        ad->closesAt = s.events.now() + s.options.interstitialDisplaySeconds;
        s.scheduleNow(id, Step::Opening);
        s.scheduleAt(ad->closesAt, Scheduled{id, Step::Closed, false, {}});
        return;
    case AdKind::RewardedVideo: {
        if (!ad->loaded) {
            s.scheduleNow(id, Step::FailedToShow, std::string(kNotReadyMessage));
            return;
        }
        // The fill is used up even if the showing fails below, so another try needs a new load.
        ad->loaded = false;
        // Looked up again at show time, so a setOutcome() made after the load still decides
        // whether the video plays.
        const SimulatedOutcome& outcome = s.outcomeFor(ad->unitId);
        if (outcome.showFailureMessage) {
            s.scheduleNow(id, Step::FailedToShow, *outcome.showFailureMessage);
            return;
        }
        ad->showing = true;
        ad->shownOrder = ++s.nextShown;
        ad->closesAt = s.events.now() + s.options.rewardedWatchSeconds;
        s.scheduleNow(id, Step::Opening);
        s.scheduleNow(id, Step::Started);
        // The reward comes before the close, so a handler of closed sees it granted.
        s.scheduleAt(ad->closesAt, Scheduled{id, Step::Rewarded, false, {}});
        s.scheduleAt(ad->closesAt, Scheduled{id, Step::Closed, false, {}});
        return;
    }
    }
}

void SimulatedAdSdk::hide(AdId id) {
    std::lock_guard lock(m_state->events.mutex());
    Ad* ad = m_state->ownedAd(id);
    if (ad && ad->kind == AdKind::Banner) ad->wantShown = false;
}

void SimulatedAdSdk::destroy(AdId id) {
    RewardedVideoHandlers dropped;
    std::lock_guard lock(m_state->events.mutex());
    Ad* ad = m_state->ownedAd(id);
    if (!ad) return;
    if (m_state->rewardedClaim == id) m_state->rewardedClaim = 0;
    dropped = std::move(ad->handlers);
    // Unlike release(), this ends an ad that is on screen at once, without a Closed event. Events
    // already raised for it stay queued, and pumpEvents() skips them because it no longer finds
    // the id.
    m_state->unscheduleAll(id);
    m_state->ads.erase(id);
}

void SimulatedAdSdk::release(AdId id) {
    RewardedVideoHandlers dropped;
    std::lock_guard lock(m_state->events.mutex());
    dropped = m_state->letGo(id);
}

} // namespace rd::ads
