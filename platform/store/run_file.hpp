#pragma once
// Run files: one stage run as its input (the frames of each press and release, the fingers, the
// pauses) and what it needs to be played again the same: the stage's name, the frame rate, the seed,
// the date, the player's skin and fingerprints of the stage's scene data and of the physics. A few
// hundred bytes; versioned and checksummed like the store file, and checked whole before any of it is
// used, since a run may come from a friend's link.
//
// Layout (little-endian): "RDRN", u16 version, u8 name length, name, u32 frame rate in thousandths,
// u64 seed, u16 year, u8 month, u8 day, u64 scene fingerprint, u64 physics fingerprint, u8 skin,
// u32 rings, u32 frames, u32 step count, steps (u32 frame, u8 kind, u8 value), u32 CRC-32 of all before.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/file_ops.hpp"

namespace rd {

struct RunStep {
    // Within a frame, in this order: whether the game paused and went on before it, then its input.
    enum class Kind : uint8_t {
        Pause = 1,   ///< the game paused before this frame; value: 1 the host paused it, 0 the game did
        Resume = 2,  ///< it went on before this frame
        Down = 3,    ///< the primary pointer went down; value: held at the frame's end (0/1)
        Up = 4,      ///< the primary pointer came up; value: held at the frame's end (0/1)
        Fingers = 5, ///< touches in contact changed; value: how many
    };
    uint32_t frame = 0; ///< from the stage's first frame, 0
    Kind kind = Kind::Down;
    uint8_t value = 0;
    bool operator==(const RunStep&) const = default;
};

struct RunFile {
    static constexpr uint16_t kVersion = 1;
    /// No stage is played for longer than this; a longer run is not one of ours.
    static constexpr uint32_t kMaxSeconds = 900;
    static constexpr uint32_t kMaxSteps = 1u << 16;
    static constexpr size_t kMaxNameBytes = 32;

    std::string stage;          ///< the stage scene's name, "Lv4"
    uint32_t fpsMilli = 60000;  ///< frames a second, in thousandths
    uint64_t seed = 1;
    int year = 2026, month = 1, day = 1;
    uint64_t sceneFingerprint = 0;
    uint64_t physicsFingerprint = 0;
    uint8_t skin = 0;           ///< the skin worn, 0 the default look
    uint32_t rings = 0;         ///< the rings the run finished with
    uint32_t frames = 0;        ///< the run's length; every step's frame is below it
    std::vector<RunStep> steps; ///< by frame, then kind, each (frame, kind) once

    bool operator==(const RunFile&) const = default;
    double fps() const { return fpsMilli / 1000.0; }
};

/// The most bytes a run file can have.
uint64_t maxRunFileBytes();

std::string encodeRun(const RunFile& run);
/// What is wrong with bytes that should be a whole run file; empty, with `run` filled, when sound.
/// Checked: format, version, checksum, sizes, the name, the date, the frame rate, frames increasing and
/// below the run's length, a length at most kMaxSeconds of frames, known step kinds and values.
std::string decodeRun(std::string_view bytes, RunFile& run);

/// A run as the text of a link (URL-safe base64, no padding) and back; decodeRunLink checks as decodeRun.
std::string encodeRunLink(const RunFile& run);
std::string decodeRunLink(std::string_view text, RunFile& run);

/// Reads the run at `path`, falling back to its backup when the file is damaged. Empty with `run`
/// filled, else what is wrong; `missing` is set when neither file is there.
std::string readRunFile(const std::filesystem::path& path, RunFile& run, bool& missing, FileOps* files = nullptr);
/// Replaces the run at `path` as the store replaces its file: the sound file there becomes the backup
/// ("<file>.bak"), the new one is written to a temporary file, synced and renamed over it. Empty, or
/// what failed (the file is then as it was).
std::string writeRunFile(const std::filesystem::path& path, const RunFile& run, FileOps* files = nullptr);

} // namespace rd
