#include "apps/run_lib/stage_runs.hpp"

#include <algorithm>
#include <cstring>
#include <charconv>
#include <cmath>

#include "game/meta/cekbonus.hpp"
#include "game/progress/keys.hpp"
#include "game/stage/player_move.hpp"
#include "game/stage/player_tuning.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/hosts/core/host_core.hpp"
#include "platform/hosts/headless/headless_host.hpp"
#include "platform/json/json_check.hpp"
#include "platform/json/regular_file.hpp"
#include "platform/physics/physics_fingerprint.hpp"
#include "platform/store/store_file.hpp"
#include "platform/store/store_paths.hpp"

namespace rd {

namespace fs = std::filesystem;

namespace {

struct Fnv {
    uint64_t value = 0xcbf29ce484222325ull;
    void add(std::string_view bytes) {
        for (char c : bytes) {
            value ^= static_cast<uint8_t>(c);
            value *= 0x100000001b3ull;
        }
    }
    void add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            value ^= (v >> (8 * i)) & 0xffu;
            value *= 0x100000001b3ull;
        }
    }
};

/// The bits of a number (the web toolchain's library has no std::bit_cast).
template <class To, class From>
To bitsOf(From value) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &value, sizeof to);
    return to;
}

bool readText(const fs::path& file, std::string& out) {
    std::string error;
    return json::readRegularFile(file, json::TextLimits{}.maxBytes, "a data file", out, error) == json::FileRead::Read;
}

/// The input of one frame of a run, as a script's steps give it: a press and a release in one frame in
/// the order that leaves the pointer as it was held at the frame's end.
template <class Press, class Release, class Fingers>
void actOut(const RunStep* first, const RunStep* last, Press press, Release release, Fingers fingers) {
    bool down = false, up = false, held = false;
    for (const RunStep* s = first; s != last; ++s) {
        if (s->kind == RunStep::Kind::Down) {
            down = true;
            held = s->value != 0;
        } else if (s->kind == RunStep::Kind::Up) {
            up = true;
            held = s->value != 0;
        } else if (s->kind == RunStep::Kind::Fingers) {
            fingers(s->value);
        }
    }
    if (down && up && held) {
        release();
        press();
    } else {
        if (down) press();
        if (up) release();
    }
}

bool inputKind(RunStep::Kind k) { return k == RunStep::Kind::Down || k == RunStep::Kind::Up || k == RunStep::Kind::Fingers; }

} // namespace

int stageNumber(std::string_view scene) {
    if (scene.size() < 3 || scene.substr(0, 2) != "Lv") return 0;
    int n = 0;
    const char* end = scene.data() + scene.size();
    auto [at, ec] = std::from_chars(scene.data() + 2, end, n);
    return ec == std::errc() && at == end && n >= 1 && n <= keys::kStageCount ? n : 0;
}

uint64_t stageFingerprint(const fs::path& dataFolder, std::string_view stage) {
    Fnv hash;
    std::string text;
    if (!readText(dataFolder / "scenes" / (std::string(stage) + ".json"), text)) return 0;
    hash.add(text);
    // Templates by name, so the folder's listing order does not count.
    std::vector<fs::path> templates;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataFolder / "scenes" / "templates", ec))
        if (entry.path().extension() == ".json") templates.push_back(entry.path());
    std::sort(templates.begin(), templates.end());
    for (const fs::path& t : templates) {
        hash.add(t.filename().string());
        if (readText(t, text)) hash.add(text);
    }
    return hash.value ? hash.value : 1;
}

uint64_t physicsFingerprint() {
    static const uint64_t value = [] {
        Fnv hash;
        hash.add(physics::fingerprint());
        for (float f : {tuning::kSwimSpeed, tuning::kFullCharge, tuning::kChargeRate})
            hash.add(uint64_t{bitsOf<uint32_t>(f)});
        hash.add(bitsOf<uint64_t>(Time().fixedStep()));
        return hash.value;
    }();
    return value;
}

std::string runMismatch(const RunFile& run, const GameData& data) {
    const int stage = stageNumber(run.stage);
    const auto& list = data.sceneList();
    if (stage == 0 || std::find(list.begin(), list.end(), run.stage) == list.end())
        return "This run is of a stage this game does not have (" + run.stage + ")";
    if (run.sceneFingerprint != stageFingerprint(data.folder().path, run.stage) ||
        run.physicsFingerprint != physicsFingerprint())
        return "This run was made in another version of stage " + std::to_string(stage);
    return {};
}

sim::Script scriptOfRun(const RunFile& run) {
    sim::Script script;
    using Kind = sim::ScriptStep::Kind;
    auto add = [&](long pass, Kind kind, int32_t number = 0) {
        sim::ScriptStep s;
        s.kind = kind;
        s.number = number;
        script.steps.emplace(pass, s);
    };
    long heldPasses = 0;
    bool hostPaused = false;
    const RunStep* steps = run.steps.data();
    for (size_t i = 0; i < run.steps.size();) {
        size_t end = i;
        while (end < run.steps.size() && run.steps[end].frame == run.steps[i].frame) ++end;
        const long frame = run.steps[i].frame;
        // Pauses and resumes come before the frame's input: the game went on, then the frame ran.
        for (size_t k = i; k < end; ++k) {
            const RunStep& s = steps[k];
            if (s.kind == RunStep::Kind::Pause) {
                hostPaused = s.value != 0;
                add(frame + heldPasses, hostPaused ? Kind::Pause : Kind::PauseKey);
                ++heldPasses;
            } else if (s.kind == RunStep::Kind::Resume) {
                // The pause panel answers the back key by going on.
                add(frame + heldPasses, hostPaused ? Kind::Resume : Kind::Back);
            }
        }
        const long pass = frame + heldPasses;
        actOut(
            steps + i, steps + end, [&] { add(pass, Kind::Press); }, [&] { add(pass, Kind::Release); },
            [&](int n) { add(pass, Kind::Touches, n); });
        i = end;
    }
    return script;
}

// ---- the ghost ----

Ghost::Ghost(const RunFile& run, GameData& data) : m_run(run), m_data(data) {
    HeadlessOptions o; // no store path: the store and the settings live in memory
    o.fps = run.fps();
    o.date = LocalDate{run.year, run.month, run.day};
    o.ads.outcome.outcome = ads::Outcome::NoFill; // a ghost is shown no ad
    m_host = std::make_unique<HeadlessHost>(o, data.scenes(), data.sceneList());
    m_data.configure(m_host->core().engine());
    m_host->core().engine().random().setSeed(run.seed);
    PrefStore& store = m_host->core().store();
    store.WriteInt(keys::NoLv, stageNumber(run.stage));
    if (run.skin) store.WriteInt(keys::USESkin, run.skin);
}

Ghost::~Ghost() {
    m_data.scenes().setEngine(nullptr); // the scene files name no engine that is gone
}

bool Ghost::start() {
    m_over = !m_host->core().start(m_run.stage);
    return !m_over;
}

void Ghost::step() {
    if (m_over) return;
    const uint32_t frame = static_cast<uint32_t>(m_host->core().frame());
    size_t end = m_next;
    while (end < m_run.steps.size() && m_run.steps[end].frame == frame) ++end;
    // A ghost never pauses: it runs only when the player's game does.
    std::vector<RunStep> input;
    for (size_t k = m_next; k < end; ++k)
        if (inputKind(m_run.steps[k].kind)) input.push_back(m_run.steps[k]);
    m_next = end;
    actOut(
        input.data(), input.data() + input.size(), [this] { m_host->core().router().scriptPress(); }, [this] { m_host->core().router().scriptRelease(); },
        [this](int n) { m_host->core().router().scriptTouchCount(n); });
    m_host->step();
    if (m_host->core().engine().scenes().activeName() != m_run.stage) m_over = true;
}

bool Ghost::inStage() const { return !m_over; }
long Ghost::frame() const { return m_host->core().frame(); }
int32_t Ghost::rings() const { return PlayerMove::shared(m_host->core().engine()).RingCount; }
Engine& Ghost::engine() { return m_host->core().engine(); }

Object* Ghost::character() const {
    if (m_over) return nullptr;
    // Asked every drawn frame: found once, in an engine of hundreds of objects.
    if (Object* known = m_character.get()) return known;
    for (const auto& o : m_host->core().engine().objects())
        if (o->component<PlayerMove>()) {
            m_character = o->ref();
            return o.get();
        }
    return nullptr;
}

// ---- keeping runs ----

/// The least gap, in world units, the HUD tells: closer, the two swim side by side in the view.
constexpr long kGapShown = 3;

std::string sharedRunName(const RunFile& run) { return "ringdive-" + run.stage + ".run"; }

StageRuns::Hud StageRuns::hud() {
    Hud h;
    if (Engine* world = watchedEngine()) {
        h.world = world;
        return h;
    }
    if (!m_ghost || !m_ghost->inStage()) return h;
    h.ghostEngine = &m_ghost->engine();
    h.ghostCharacter = m_ghost->character();
    // A run from a link is someone's, not the player's best.
    h.best = (m_racingShared ? "rival: " : "best: ") + std::to_string(m_ghost->rings());
    // The player and the finish are looked up once a stage, not among all its objects every frame.
    Object* player = m_player.get();
    if (!player)
        for (const auto& o : m_host.engine().objects())
            if (const PlayerMove* p = o->component<PlayerMove>(); p && p->RingCountText) {
                m_player = o->ref();
                player = o.get();
                break;
            }
    if (const PlayerMove* p = player ? player->component<PlayerMove>() : nullptr; p && p->RingCountText)
        h.ringCounter = &p->RingCountText->object();
    // How far ahead or behind: a ghost out of the view (behind the camera, or small in the distance)
    // is still placed for the player. Ahead is nearer the finish, on the water's plane.
    if (!m_finish)
        if (Object* f = m_host.engine().find("Finish")) m_finish = f->ref();
    const Object* finish = m_finish.get();
    if (player && finish && h.ghostCharacter) {
        auto toFinish = [&](const Object& o) {
            const glm::vec3 d = finish->transform().position() - o.transform().position();
            return std::hypot(d.x, d.z);
        };
        const long gap = std::lround(toFinish(*player) - toFinish(*h.ghostCharacter));
        if (std::labs(gap) >= kGapShown)
            h.best += " \xc2\xb7 " + std::to_string(std::labs(gap)) + (gap > 0 ? " m ahead" : " m behind");
    }
    return h;
}

StageRuns::StageRuns(HostCore& host, const GameData& data, StageRunsOptions options)
    : m_host(host), m_options(std::move(options)), m_alive(std::make_shared<bool>(true)) {
    if (m_options.dataFolder.empty()) m_options.dataFolder = data.folder().path;
    // A run is replayed a frame at a time at a fixed step, so a real-time host plays so too: every frame
    // one slot of its pacer (a stage's first frame included, which starts before it is known to be one).
    if (!host.scriptedClock()) host.setFixedStep(1.0 / FramePacer::kRate);
    host.engine().addBetweenFrames([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock()) betweenFrames();
    });
    // The ghost's frame follows the player's, still before the picture. Whichever engine runs first in
    // a frame brings the game's code and data back after drawing and paying for that; after the
    // player's, the ghost's step is only what racing it adds (the player's frame costs what it would
    // alone), which is also what the ghost's timing reports.
    host.engine().addAfterFrame([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.lock() && m_ghost && m_host.engine().scenes().activeName() == m_lastScene) m_ghost->step();
    });
    // A run to watch opens its screen in place of the menu or the map the game goes to next, so neither
    // shows for a frame before it.
    host.engine().scenes().setDetour([this](const std::string& scene) -> std::string {
        if (!m_watchNext || (scene != "Menu" && scene != "Map")) return {};
        return openWatching() ? "Watch" : "";
    });
    RunDesk::install(host.engine(), this);
}

StageRuns::~StageRuns() {
    m_host.engine().scenes().setDetour(nullptr);
    RunDesk::install(m_host.engine(), nullptr);
    m_alive.reset();
    m_host.router().stopRecording();
}

fs::path StageRuns::runPath(int stage) const {
    return m_options.folder.empty() ? fs::path() : m_options.folder / ("Lv" + std::to_string(stage) + ".run");
}

std::vector<std::string> StageRuns::takeReports() { return std::exchange(m_reports, {}); }

const RunFile* StageRuns::kept(int stage) {
    auto it = m_kept.find(stage);
    if (it == m_kept.end()) {
        std::optional<RunFile> run;
        if (!m_options.folder.empty()) {
            RunFile read;
            bool missing = false;
            std::string wrong = readRunFile(runPath(stage), read, missing);
            if (wrong.empty()) run = std::move(read);
            else if (!missing) m_reports.push_back("runs: " + wrong + "; the stage plays without its best run");
        }
        it = m_kept.emplace(stage, std::move(run)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void StageRuns::betweenFrames() {
    const std::string& scene = m_host.engine().scenes().activeName();
    if (scene != m_lastScene) {
        const bool fromStage = m_stage != 0;
        m_lastScene = scene;
        // The watching screen left, by its buttons or otherwise: its run stops.
        if (scene != "Watch") m_watching.reset();
        if (fromStage) stageEnded(scene == "Score");
        if (const int stage = stageNumber(scene)) stageStarted(stage);
    }
    // A run to watch waits for a screen the player browses from (never a stage). The launch screen's
    // daily check has counted the visit on its first frame; when all that is left of it is its wait for
    // the menu, the run plays at once. A bonus due is shown first: the run opens in place of the menu
    // the bonus screen goes on to (the detour above).
    if (m_watchNext && (scene == "Menu" || scene == "Map" || launchGoesToMenu()) && openWatching())
        m_host.engine().scenes().load("Watch");
    if (m_watching && scene == "Watch" && !m_watching->atLastFrame()) m_watching->step();
}

GameData* StageRuns::ghostData() {
    if (!m_ghostData && !m_options.dataFolder.empty()) {
        m_ghostData = std::make_unique<GameData>();
        std::string error;
        if (!m_ghostData->load(m_options.dataFolder, error)) {
            m_reports.push_back("runs: no ghost: " + error);
            m_ghostData.reset();
        }
    }
    return m_ghostData.get();
}

void StageRuns::stageStarted(int stage) {
    m_stage = stage;
    m_startFrame = m_host.frame();
    m_newBest.reset();
    m_ghost.reset();
    m_watching.reset();
    m_racingShared = false;
    m_player.reset();
    m_finish.reset();
    m_host.router().startRecording(m_startFrame);

    // A run to race waits for its own stage, whatever is played before it.
    std::optional<RunFile> race;
    if (m_raceNext && m_raceNext->stage == m_lastScene) race = std::exchange(m_raceNext, std::nullopt);
    const RunFile* run = race ? &*race : kept(stage);
    if (!m_options.ghosts || !m_host.settings().ghost() || !run) return;
    GameData* data = ghostData();
    // A run of another version of the stage or the physics would not play the same: no ghost.
    if (!data || !runMismatch(*run, *data).empty()) return;
    m_ghost = std::make_unique<Ghost>(*run, *data);
    if (!m_ghost->start()) m_ghost.reset();
    m_racingShared = race && m_ghost;
}

void StageRuns::stageEnded(bool won) {
    const int stage = std::exchange(m_stage, 0);
    m_ghost.reset();
    PointerRouter& router = m_host.router();
    router.stopRecording();
    if (!won) return;
    RunFile run;
    run.stage = "Lv" + std::to_string(stage);
    run.fpsMilli = static_cast<uint32_t>(std::lround(1000.0 / m_host.lastStep()));
    run.seed = m_options.seed;
    const LocalDate today = m_host.today();
    run.year = today.year;
    run.month = today.month;
    run.day = today.day;
    run.sceneFingerprint = stageFingerprint(m_options.dataFolder, run.stage);
    run.physicsFingerprint = physicsFingerprint();
    run.skin = static_cast<uint8_t>(std::clamp(m_host.store().ReadInt(keys::USESkin), 0, keys::kSkinCount));
    run.rings = static_cast<uint32_t>(std::max(0, m_host.store().ReadInt(keys::RingGet)));
    // The stage's last frame ran before this one, where the results screen is already up.
    run.frames = static_cast<uint32_t>(m_host.frame() - m_startFrame);
    run.steps = router.recorded();
    std::string wrong;
    {
        RunFile check;
        wrong = decodeRun(encodeRun(run), check);
    }
    if (!wrong.empty()) {
        m_reports.push_back("runs: this run cannot be kept: " + wrong);
        return;
    }
    const RunFile* best = kept(stage);
    // A kept run of another version of the stage cannot be raced: this finish replaces it.
    const bool stale = best && (best->sceneFingerprint != run.sceneFingerprint ||
                                best->physicsFingerprint != run.physicsFingerprint);
    if (best && !stale && run.rings <= best->rings) return;
    if (!m_options.folder.empty()) {
        if (std::string failed = writeRunFile(runPath(stage), run); !failed.empty()) {
            m_reports.push_back("runs: the best run of stage " + std::to_string(stage) + " was not kept: " + failed);
            return;
        }
        if (m_options.written) m_options.written();
    }
    m_kept[stage] = run;
    m_newBest = std::move(run);
}

// ---- sharing and watching ----

bool StageRuns::canShare() const { return m_newBest && (m_options.share || !m_options.shareFolder.empty()); }

void StageRuns::share() {
    if (!canShare()) return;
    std::string told;
    if (m_options.share) {
        told = m_options.share(*m_newBest);
    } else {
        const fs::path file = m_options.shareFolder / sharedRunName(*m_newBest);
        const std::string failed = writeFileDurably(file, encodeRun(*m_newBest));
        told = failed.empty() ? "Run saved to " + shownPath(file) : "The run was not saved: " + failed;
    }
    m_host.engine().toasts().show(std::move(told));
}

std::string StageRuns::watch(const RunFile& run) {
    GameData* data = ghostData();
    std::string wrong = data ? runMismatch(run, *data) : "This game cannot play runs here";
    if (wrong.empty()) {
        m_watchNext = run;
        return {};
    }
    m_host.engine().toasts().show(wrong);
    return wrong;
}

std::string StageRuns::watchLink(std::string_view text) {
    RunFile run;
    if (std::string wrong = decodeRunLink(text, run); !wrong.empty()) {
        m_reports.push_back("runs: a link's run refused: " + wrong);
        std::string told = "This run link is damaged, so it cannot be played";
        m_host.engine().toasts().show(told);
        return told;
    }
    return watch(run);
}

bool StageRuns::openWatching() {
    m_watchedRun = std::exchange(m_watchNext, std::nullopt);
    startWatching();
    return m_watching != nullptr;
}

bool StageRuns::launchGoesToMenu() const {
    if (m_host.engine().scenes().activeIndex() != 0) return false; // the launch screen opens the list
    for (const auto& o : m_host.engine().objects())
        if (const Cekbonus* check = o->component<Cekbonus>(); check && m_host.engine().receives(*o))
            return check->next() == "Menu";
    return false;
}

void StageRuns::startWatching() {
    m_watching.reset();
    GameData* data = m_watchedRun ? ghostData() : nullptr;
    if (!data) return;
    m_watching = std::make_unique<Ghost>(*m_watchedRun, *data);
    if (!m_watching->start()) m_watching.reset();
}

Engine* StageRuns::watchedEngine() {
    return m_watching && m_host.engine().scenes().activeName() == "Watch" ? &m_watching->engine() : nullptr;
}

bool StageRuns::watched(Watched& out) const {
    if (!m_watching) return false;
    out.stage = stageNumber(m_watchedRun->stage);
    out.rings = m_watching->rings();
    out.finished = m_watching->atLastFrame();
    return true;
}

void StageRuns::watchAgain() {
    if (m_watching) startWatching();
}

void StageRuns::race() {
    if (!m_watching) return;
    m_raceNext = *m_watchedRun;
    stopWatching();
}

void StageRuns::stopWatching() { m_watching.reset(); }

} // namespace rd
