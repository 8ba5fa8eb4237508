#include "platform/hosts/web/web_services.hpp"

#include <emscripten.h>

#include "platform/core/observer.hpp"
#include "platform/services/web_address.hpp"

namespace rd {

WebServices::WebServices(bool scripted) : m_scripted(scripted) {
    // Asked once: the API does not come and go while the page is open.
    m_vibrator = EM_ASM_INT({ return typeof navigator.vibrate === 'function' ? 1 : 0; }) != 0;
}

void WebServices::vibrate(int milliseconds) {
    if (!m_vibrator) return;
    if (observer) observer->vibrated(milliseconds);
    // The browser may refuse (no user gesture yet, a page in the background); a buzz is never needed.
    EM_ASM({ try { navigator.vibrate($0); } catch (e) {} }, milliseconds);
}

LocalDate WebServices::today() {
    if (date) return *date;
    const int packed = EM_ASM_INT({
        const d = new Date();
        return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
    });
    return LocalDate{packed / 10000, packed / 100 % 100, packed % 100};
}

bool WebServices::browserSaysOnline() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

void WebServices::openUrl(std::string_view url) {
    if (const std::string refused = refusalLine(url); !refused.empty()) {
        if (log) log(refused);
        return;
    }
    opened.emplace_back(url);
    if (observer) observer->urlOpened(url);
    const std::string address(url);
    if (m_scripted) {
        if (log) log("replay: would open " + address);
        return;
    }
    // A new tab with no handle back to this page, so the page it shows cannot script the game's.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, address.c_str());
}

} // namespace rd
