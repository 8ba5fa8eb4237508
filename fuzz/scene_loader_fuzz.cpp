// libFuzzer target: the scene loader. The input is one scene file, optionally followed by template
// files; the loader checks them whole against the game's own classes and assets (beside the game's
// own templates) and, when they pass, builds the scene in the headless host and runs a few frames.
// Bad data must be refused with one line, never crash, hang or leak.
//
// Input: scene text, then any number of "\n--- template NAME\n" and that template's text.

#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_classes.hpp"
#include "platform/core/class_registry.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/scene_data/scene_files.hpp"

namespace {

struct Place {
    std::filesystem::path root;
    std::filesystem::path scenes;
    std::filesystem::path assets;
    rd::ClassRegistry registry;

    Place() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rd-fuzz-scene-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        root = pattern;
        scenes = root / "scenes";
        const std::filesystem::path source = RD_SOURCE_DIR;
        std::filesystem::create_directories(scenes);
        std::filesystem::copy(source / "scenes" / "templates", scenes / "templates",
                              std::filesystem::copy_options::recursive);
        assets = source / "assets" / "assets.json";
        rd::registerEngineComponents(registry);
        rd::registerGameClasses(registry);
    }
};

Place& place() {
    static Place p;
    static const bool cleanUp = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(place().root, ec);
        });
        return true;
    }();
    (void)cleanUp;
    return p;
}

bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 40) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Place& p = place();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kMarker = "\n--- template ";

    std::vector<std::filesystem::path> written;
    size_t sceneEnd = input.find(kMarker);
    std::ofstream(p.scenes / "Fuzz.json", std::ios::binary) << input.substr(0, sceneEnd);
    while (sceneEnd != std::string_view::npos) {
        const size_t nameStart = sceneEnd + kMarker.size();
        const size_t nameEnd = input.find('\n', nameStart);
        if (nameEnd == std::string_view::npos) break;
        const std::string_view name = input.substr(nameStart, nameEnd - nameStart);
        sceneEnd = input.find(kMarker, nameEnd);
        if (!plainName(name)) continue;
        // The game's own templates stay as they are: a name they use is skipped.
        const std::filesystem::path asTemplate = p.scenes / "templates" / (std::string(name) + ".json");
        if (std::filesystem::exists(asTemplate)) continue;
        std::ofstream(asTemplate, std::ios::binary)
            << input.substr(nameEnd + 1, (sceneEnd == std::string_view::npos ? input.size() : sceneEnd) - nameEnd - 1);
        written.push_back(asTemplate);
    }

    {
        rd::SceneFiles files(p.scenes, p.assets, p.registry);
        rd::HeadlessHost host(rd::HeadlessOptions{}, files, {"Fuzz"});
        files.setEngine(&host.core().engine());
        if (host.core().start("Fuzz")) host.steps(3);
        files.setEngine(nullptr);
    }
    for (const auto& file : written) std::filesystem::remove(file);
    return 0;
}
