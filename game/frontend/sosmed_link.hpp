#pragma once
// SosmedLink: four button actions that open four configured web addresses in the device's browser.
// The address goes to the platform as configured; the platform decides what it will open.

#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"

namespace rd {

template <class T>
class ClassBuilder;

class SosmedLink : public Behaviour {
public:
    static constexpr std::string_view kClassName = "SosmedLink";
    std::string_view className() const override { return kClassName; }
    static void describe(ClassBuilder<SosmedLink>& c);

    /// Opened by FBOpen.
    std::string LinkFb;
    /// Opened by InsOpen.
    std::string LinkINS;
    /// Opened by WebOpenon.
    std::string LinkWeb;
    /// Opened by LinkPreOpen.
    std::string LinkPremium;

    void FBOpen();
    void InsOpen();
    void WebOpenon();
    void LinkPreOpen();
};

} // namespace rd
