/*
 * Each action reads its own link field at the moment of the press and hands it to the platform
 * services; nothing is kept between presses.
 */
#include "game/frontend/sosmed_link.hpp"

#include "platform/core/class_registry.hpp"
#include "platform/services/services.hpp"

namespace rd {

void SosmedLink::describe(ClassBuilder<SosmedLink>& c) {
    // The quoted names are what the fields and actions are registered under, separately from their
    // C++ names.
    c.field("LinkFb", &SosmedLink::LinkFb)
        .field("LinkINS", &SosmedLink::LinkINS)
        .field("LinkWeb", &SosmedLink::LinkWeb)
        .field("LinkPremium", &SosmedLink::LinkPremium)
        .action("FBOpen", &SosmedLink::FBOpen)
        .action("InsOpen", &SosmedLink::InsOpen)
        .action("WebOpenon", &SosmedLink::WebOpenon)
        .action("LinkPreOpen", &SosmedLink::LinkPreOpen);
}

void SosmedLink::FBOpen() { services().openUrl(LinkFb); }
void SosmedLink::InsOpen() { services().openUrl(LinkINS); }
void SosmedLink::WebOpenon() { services().openUrl(LinkWeb); }
void SosmedLink::LinkPreOpen() { services().openUrl(LinkPremium); }

} // namespace rd
