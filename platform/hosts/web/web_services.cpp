#include "platform/hosts/web/web_services.hpp"

#include <emscripten.h>
#include <unistd.h>

#include "platform/core/observer.hpp"
#include "platform/store/store_file.hpp"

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

LocalDate WebServices::deviceDate() {
    const int packed = EM_ASM_INT({
        const d = new Date();
        return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
    });
    return LocalDate{packed / 10000, packed / 100 % 100, packed % 100};
}

bool WebServices::browserSaysOnline() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }

void WebServices::openUrl(std::string_view url) {
    if (!takeUrl(url)) return;
    const std::string address(url);
    if (m_scripted) {
        say("replay: would open " + address);
        return;
    }
    // A new tab with no handle back to this page, so the page it shows cannot script the game's.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, address.c_str());
}

FileOutcome WebServices::exportFile(std::string_view name, std::string_view bytes) {
    const std::string file(name);
    const std::string path = "/tmp/" + file;
    if (std::string failed = writeFileDurably(path, bytes); !failed.empty()) return {false, failed, {}};
    // The browser saves a link's data under the link's download name, into the player's downloads.
    EM_ASM({
        var path = UTF8ToString($0);
        var name = UTF8ToString($1);
        var data = FS.readFile(path);
        FS.unlink(path);
        var url = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
        var link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    }, path.c_str(), file.c_str());
    return {true, "Progress downloaded as " + file, {}};
}

void WebServices::importFile(std::string_view /*name*/, std::function<void(FileOutcome)> done) {
    m_importDone = std::move(done);
    m_picked.reset();
    // No type filter: phones' pickers grey out a file of a type they do not know.
    EM_ASM({
        var input = document.createElement('input');
        input.type = 'file';
        input.onchange = function () {
            var f = input.files && input.files[0];
            if (!f) return;
            f.arrayBuffer().then(function (buffer) {
                FS.writeFile(UTF8ToString($0), new Uint8Array(buffer));
                Module._ringdive_file_picked(1);
            }, function () { Module._ringdive_file_picked(0); });
        };
        input.click();
    }, kPickedFile);
}

void WebServices::filePicked(bool ok) {
    FileOutcome file;
    bool missing = false;
    if (!ok) {
        file.message = "Cannot import: the browser could not read the file";
    } else if (std::string failed = readStoreFile(kPickedFile, file.bytes, missing); !failed.empty()) {
        file.message = "Cannot import: " + failed;
    } else {
        file.ok = true;
    }
    ::unlink(kPickedFile);
    m_picked = std::move(file);
}

void WebServices::deliverPicked() {
    if (!m_picked || !m_importDone) return;
    FileOutcome file = std::move(*m_picked);
    m_picked.reset();
    auto done = std::move(m_importDone);
    m_importDone = nullptr;
    done(std::move(file));
}

} // namespace rd
