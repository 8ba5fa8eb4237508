/*
 * Turns a recorded run into compact bytes and back, wraps those bytes as link text, and keeps them
 * on disk with a backup. encodeRun and decodeRun define the layout between them, so a field added
 * or moved in one must change in the other and in kFixedBytes. Files and links carry the same
 * bytes, and both ways in end in decodeRun's checks. The decoding and file functions return an
 * empty string on success, else a message saying what is wrong.
 */
#include "platform/store/run_file.hpp"

#include "platform/store/detail/durable_file.hpp"
#include "platform/store/detail/store_format.hpp"
#include "platform/store/detail/store_writer.hpp"
#include "platform/store/store_file.hpp"

namespace rd {

namespace {

constexpr std::string_view kMagic = "RDRN";
// Everything but the name and the steps: magic, version, name length, fps, seed, date, two
// fingerprints, skin, rings, frames, step count, checksum.
constexpr size_t kFixedBytes = 4 + 2 + 1 + 4 + 8 + 4 + 8 + 8 + 1 + 4 + 4 + 4 + 4;
// Four bytes of frame, one of kind and one of value.
constexpr size_t kStepBytes = 6;
// Rates are in thousandths of a frame per second, so this is 1000 frames per second.
constexpr uint32_t kMaxFpsMilli = 1000u * 1000u;

template <class T>
void put(std::string& out, T value) {
    // Lowest byte first whatever the machine's own order: a uint16_t 0x0102 goes out as 02 01.
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
}

/// Reads little-endian numbers off the front of the bytes; the caller has checked the size.
struct Reader {
    std::string_view bytes;
    size_t at = 0;
    template <class T>
    T get() {
        uint64_t v = 0;
        // The cast to uint8_t comes first because char may be signed: a byte 0xFF would otherwise
        // widen to all ones and spoil the higher bytes.
        for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        at += sizeof(T);
        return static_cast<T>(v);
    }
};

bool nameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

bool validDate(int y, int m, int d) {
    if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    // February has 29 here so that the leap test below decides alone: 2000-02-29 passes,
    // 2100-02-29 does not.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d > kDays[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m != 2 || d < 29 || leap;
}

/// The step's value is one its kind can have.
bool validValue(RunStep::Kind kind, uint8_t value) {
    switch (kind) {
    case RunStep::Kind::Down:
    case RunStep::Kind::Up:
    case RunStep::Kind::Pause: return value <= 1;
    case RunStep::Kind::Fingers: return value <= 10;
    case RunStep::Kind::Resume: return value == 0;
    }
    return false;
}

// The order must match the character ranges in decodeRunLink, which does not use this table.
constexpr char kLinkAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

} // namespace

// Widened to 64 bits before multiplying, so the product cannot wrap in 32. Reads and links use
// this as their size limit.
uint64_t maxRunFileBytes() { return kFixedBytes + RunFile::kMaxNameBytes + uint64_t{RunFile::kMaxSteps} * kStepBytes; }

// Nothing is checked here, so the caller passes a run that decodeRun would accept; the name's
// length, for one, has a single byte to fit in.
std::string encodeRun(const RunFile& run) {
    std::string out(kMagic);
    put<uint16_t>(out, RunFile::kVersion);
    put<uint8_t>(out, static_cast<uint8_t>(run.stage.size()));
    out += run.stage;
    put<uint32_t>(out, run.fpsMilli);
    put<uint64_t>(out, run.seed);
    put<uint16_t>(out, static_cast<uint16_t>(run.year));
    put<uint8_t>(out, static_cast<uint8_t>(run.month));
    put<uint8_t>(out, static_cast<uint8_t>(run.day));
    put<uint64_t>(out, run.sceneFingerprint);
    put<uint64_t>(out, run.physicsFingerprint);
    put<uint8_t>(out, run.skin);
    put<uint32_t>(out, run.rings);
    put<uint32_t>(out, run.frames);
    put<uint32_t>(out, static_cast<uint32_t>(run.steps.size()));
    for (const RunStep& s : run.steps) {
        put<uint32_t>(out, s.frame);
        put<uint8_t>(out, static_cast<uint8_t>(s.kind));
        put<uint8_t>(out, s.value);
    }
    // The checksum covers everything before it, magic and version included; it is computed before
    // its own four bytes are appended.
    put<uint32_t>(out, crc32(out));
    return out;
}

std::string decodeRun(std::string_view bytes, RunFile& out) {
    // Cleared first and filled only at the very end, so a refused run leaves an empty RunFile and
    // no half-read fields.
    out = RunFile{};
    if (bytes.size() < kFixedBytes) return "not a run file (cut short: " + std::to_string(bytes.size()) + " bytes)";
    if (bytes.substr(0, kMagic.size()) != kMagic) return "not a run file";
    Reader r{bytes, kMagic.size()};
    const uint16_t version = r.get<uint16_t>();
    if (version != RunFile::kVersion)
        return "a run file of format version " + std::to_string(version) + ", this game reads version " +
               std::to_string(RunFile::kVersion);
    const size_t nameBytes = r.get<uint8_t>();
    if (nameBytes == 0 || nameBytes > RunFile::kMaxNameBytes) return "the run file's stage name has a bad length";
    if (bytes.size() < kFixedBytes + nameBytes) return "the run file is cut short";
    // The checksum is checked before any count in the file is believed.
    const uint32_t stepCount = [&] {
        // The step count and the checksum are the last 8 of the 56 fixed bytes when there are no
        // steps. With a 5-byte name the count is therefore at offset 53 and the steps start at 57.
        Reader at{bytes, kFixedBytes - 8 + nameBytes};
        return at.get<uint32_t>();
    }();
    if (stepCount > RunFile::kMaxSteps) return "the run file holds too many steps (" + std::to_string(stepCount) + ")";
    // The size must match exactly: a 5-byte name and 2 steps give 56 + 5 + 12 = 73 bytes. Past
    // this point the Reader, which checks no bounds, cannot run off the end.
    const uint64_t size = kFixedBytes + nameBytes + uint64_t{stepCount} * kStepBytes;
    if (bytes.size() < size) return "the run file is cut short";
    if (bytes.size() > size) return "the run file has bytes after its end";
    Reader sum{bytes, bytes.size() - 4};
    if (sum.get<uint32_t>() != crc32(bytes.substr(0, bytes.size() - 4))) return "the run file is damaged (checksum)";

    RunFile run;
    run.stage = std::string(bytes.substr(r.at, nameBytes));
    r.at += nameBytes;
    for (char c : run.stage)
        if (!nameChar(c)) return "the run file's stage name is not a stage name";
    run.fpsMilli = r.get<uint32_t>();
    if (run.fpsMilli < 1000 || run.fpsMilli > kMaxFpsMilli) return "the run file's frame rate is out of range";
    run.seed = r.get<uint64_t>();
    run.year = r.get<uint16_t>();
    run.month = r.get<uint8_t>();
    run.day = r.get<uint8_t>();
    if (!validDate(run.year, run.month, run.day)) return "the run file's date is not a date";
    run.sceneFingerprint = r.get<uint64_t>();
    run.physicsFingerprint = r.get<uint64_t>();
    run.skin = r.get<uint8_t>();
    run.rings = r.get<uint32_t>();
    run.frames = r.get<uint32_t>();
    // Whole frames, rounded down: at 59940 thousandths, ten seconds allow 599 frames.
    const uint64_t longest = uint64_t{RunFile::kMaxSeconds} * run.fpsMilli / 1000;
    if (run.frames == 0 || run.frames > longest) return "the run file's length is out of range (" + std::to_string(run.frames) + " frames)";
    r.get<uint32_t>(); // the step count, read above
    run.steps.reserve(stepCount);
    bool paused = false;
    for (uint32_t i = 0; i < stepCount; ++i) {
        RunStep s;
        s.frame = r.get<uint32_t>();
        const uint8_t kind = r.get<uint8_t>();
        s.value = r.get<uint8_t>();
        // Tested as a number before the cast. The range relies on Pause being the lowest kind and
        // Fingers the highest, so a new kind outside them needs this line changed.
        if (kind < static_cast<uint8_t>(RunStep::Kind::Pause) || kind > static_cast<uint8_t>(RunStep::Kind::Fingers))
            return "the run file has a step of unknown kind";
        s.kind = static_cast<RunStep::Kind>(kind);
        if (!validValue(s.kind, s.value)) return "the run file has a step with a bad value";
        if (s.frame >= run.frames) return "the run file has a step past its end";
        if (!run.steps.empty()) {
            const RunStep& last = run.steps.back();
            // Steps rise strictly by frame, then by kind, so one frame can hold several kinds but
            // not the same kind twice.
            if (s.frame < last.frame || (s.frame == last.frame && kind <= static_cast<uint8_t>(last.kind)))
                return "the run file's steps are out of order";
        }
        if (s.kind == RunStep::Kind::Pause || s.kind == RunStep::Kind::Resume) {
            // Refuses a Resume while running and a Pause while paused. A run may still end paused,
            // as nothing is checked after the loop.
            if (paused == (s.kind == RunStep::Kind::Pause)) return "the run file's pauses do not pair up";
            paused = !paused;
        }
        run.steps.push_back(s);
    }
    out = std::move(run);
    return {};
}

std::string encodeRunLink(const RunFile& run) {
    const std::string bytes = encodeRun(run);
    std::string text;
    // Rounds up to whole characters: 73 bytes are 584 bits, which take 98 characters of 6 bits.
    text.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int held = 0;
    for (char c : bytes) {
        // Older bits fall off the top unharmed, since only the lowest held bits are still to be
        // sent. Three bytes make exactly four characters, so the magic's "RDR" starts every link
        // with "UkRS".
        bits = (bits << 8) | static_cast<uint8_t>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            text.push_back(kLinkAlphabet[(bits >> held) & 63]);
        }
    }
    // The last 2 or 4 bits are filled up with zeros on the right, and no '=' is added;
    // decodeRunLink checks that the filling is zero.
    if (held > 0) text.push_back(kLinkAlphabet[(bits << (6 - held)) & 63]);
    return text;
}

std::string decodeRunLink(std::string_view text, RunFile& run) {
    run = RunFile{};
    // Checked before reserving, so an overlong text costs no memory.
    if (text.size() > (maxRunFileBytes() * 4 + 2) / 3) return "the link is too long for a run";
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-') v = 62;
        else if (c == '_') v = 63;
        if (v < 0) return "the link is not a run (it has characters a run link never has)";
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        // After successive characters held goes 6, 4, 2, 0 and round again. Ending on 6 means a
        // lone last character that completes no byte, which the check after the loop refuses.
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<char>((bits >> held) & 0xFF));
        }
    }
    // What is left over is padding: fewer than 8 bits, all zero.
    if (held >= 6 || (bits & ((1u << held) - 1)) != 0) return "the link is not a run (it is cut or changed)";
    return decodeRun(bytes, run);
}

// Tries the file, then its backup, and succeeds silently with either. If neither can be read at
// all, run keeps what the caller had in it.
std::string readRunFile(const std::filesystem::path& path, RunFile& run, bool& missing, FileOps* files) {
    FileOps& ops = files ? *files : FileOps::system();
    missing = false;
    auto readOne = [&](const std::filesystem::path& p, bool& absent) -> std::string {
        std::string bytes, error;
        absent = false;
        switch (readWholeFile(ops, p, maxRunFileBytes(), bytes, error)) {
        case ReadResult::Read: {
            std::string wrong = decodeRun(bytes, run);
            return wrong.empty() ? wrong : p.string() + ": " + wrong;
        }
        case ReadResult::Missing: absent = true; return "there is no file " + p.string();
        case ReadResult::TooLarge: return p.string() + " is too large to be a run file";
        case ReadResult::Failed: break;
        }
        return error;
    };
    bool fileMissing = false, backupMissing = false;
    std::string wrong = readOne(path, fileMissing);
    if (wrong.empty()) return {};
    const std::string backupWrong = readOne(StoreWriter::backupPath(path), backupMissing);
    if (backupWrong.empty()) return {};
    // Both must be absent: a damaged backup beside a missing file is not the same as no run. The
    // message returned is the main file's in either case.
    missing = fileMissing && backupMissing;
    return wrong;
}

std::string writeRunFile(const std::filesystem::path& path, const RunFile& run, FileOps* files) {
    FileOps& ops = files ? *files : FileOps::system();
    // The run there now, if sound, is kept as the backup first: a crash after this leaves it twice.
    std::string old, error;
    // An old run that does not decode is not copied, so it cannot replace a good backup. If the
    // backup cannot be written, the function returns before touching the file at path.
    if (readWholeFile(ops, path, maxRunFileBytes(), old, error) == ReadResult::Read) {
        RunFile kept;
        if (decodeRun(old, kept).empty())
            if (std::string e = writeFileDurably(StoreWriter::backupPath(path), old, &ops); !e.empty()) return e;
    }
    return writeFileDurably(path, encodeRun(run), &ops);
}

} // namespace rd
