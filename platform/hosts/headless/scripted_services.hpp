#pragma once
// ScriptedServices: the device as a script sets it. The date and the network are whatever the test or
// the simulation says; opened addresses and quit requests are recorded, never acted on.

#include <string>
#include <vector>

#include "platform/core/observer.hpp"
#include "platform/services/services.hpp"

namespace rd {

class ScriptedServices : public Services {
public:
    LocalDate today() override { return date; }
    bool networkReachable() override { return online; }
    void openUrl(std::string_view url) override {
        opened.emplace_back(url);
        if (observer) observer->urlOpened(url);
    }
    void quit() override {
        quitRequested = true;
        if (observer) observer->quitRequested();
    }

    LocalDate date{2026, 1, 1};
    bool online = true;
    std::vector<std::string> opened;
    bool quitRequested = false;
    EngineObserver* observer = nullptr;
};

} // namespace rd
