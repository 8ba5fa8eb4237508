// Run files: what is written reads back the same, as a file and as a link; what is not a sound run of
// ours is refused whole with a reason; the kept run is replaced as the store replaces its file.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/store/detail/store_format.hpp"
#include "platform/store/run_file.hpp"
#include "platform/store/store_file.hpp"
#include "tests/platform/store/store_test_support.hpp"

namespace rd {
namespace {

RunFile sample() {
    RunFile run;
    run.stage = "Lv4";
    run.seed = 77;
    run.year = 2026;
    run.month = 2;
    run.day = 28;
    run.sceneFingerprint = 0x1122334455667788ull;
    run.physicsFingerprint = 0x99aabbccddeeff00ull;
    run.skin = 3;
    run.rings = 63;
    run.frames = 1200;
    using K = RunStep::Kind;
    run.steps = {{0, K::Fingers, 1}, {40, K::Down, 1}, {70, K::Up, 0}, {300, K::Pause, 0},
                 {300, K::Resume, 0}, {300, K::Down, 0}, {300, K::Up, 0}, {1199, K::Fingers, 0}};
    return run;
}

/// The bytes of `run` with its checksum made right again after `change` (a file damaged on purpose,
/// not by chance, must still be refused for what it says).
std::string resealed(const RunFile& run, const std::function<void(std::string&)>& change) {
    std::string bytes = encodeRun(run);
    bytes.resize(bytes.size() - 4);
    change(bytes);
    const uint32_t sum = crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((sum >> (8 * i)) & 0xFF));
    return bytes;
}

TEST(RunFile, ReadsBackWhatWasWrittenAsBytesAndAsALink) {
    const RunFile run = sample();
    const std::string bytes = encodeRun(run);
    EXPECT_LT(bytes.size(), 200u); // a few hundred bytes at most for a stage's presses
    RunFile back;
    ASSERT_EQ(decodeRun(bytes, back), "");
    EXPECT_EQ(back, run);

    const std::string link = encodeRunLink(run);
    EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    RunFile linked;
    ASSERT_EQ(decodeRunLink(link, linked), "");
    EXPECT_EQ(linked, run);
}

TEST(RunFile, RefusesWhatIsNotASoundRunOfOurs) {
    const RunFile good = sample();
    const std::string bytes = encodeRun(good);
    std::string flipped = bytes;
    flipped[bytes.size() - 9] ^= 0x40; // in a step
    RunFile tooLong = good;
    tooLong.frames = RunFile::kMaxSeconds * 60 + 1;
    tooLong.fpsMilli = 60000;
    RunFile pastEnd = good;
    pastEnd.steps.back().frame = good.frames;
    RunFile backwards = good;
    std::swap(backwards.steps[1], backwards.steps[2]);
    RunFile twice = good;
    twice.steps[2] = {40, RunStep::Kind::Down, 1};
    RunFile inputBeforePause = good;
    std::swap(inputBeforePause.steps[4], inputBeforePause.steps[5]); // a frame's input before its resume
    RunFile unpaired = good;
    unpaired.steps.erase(unpaired.steps.begin() + 3); // a resume with no pause
    RunFile badValue = good;
    badValue.steps[0].value = 200;
    RunFile badName = good;
    badName.stage = "../Lv4";
    RunFile badDate = good;
    badDate.day = 30; // February

    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"empty", "", "cut short"},
        {"a store file", encodeStoreEntries({{"NoLv", 4}}), "not a run file"},
        {"text", std::string(80, 'x'), "not a run file"},
        {"cut short", bytes.substr(0, bytes.size() - 7), "cut short"},
        {"cut in its header", bytes.substr(0, 40), "cut short"},
        {"bytes after the end", bytes + "zz", "after its end"},
        {"damaged", flipped, "damaged"},
        {"a later version", resealed(good, [](std::string& b) { b[4] = 2; }), "format version 2"},
        {"too many steps claimed", resealed(good, [](std::string& b) { std::memset(&b[48 + 3], 0xFF, 4); }), "too many steps"},
        {"longer than any stage", encodeRun(tooLong), "length is out of range"},
        {"a step past the end", encodeRun(pastEnd), "past its end"},
        {"frames going back", encodeRun(backwards), "out of order"},
        {"a step twice in a frame", encodeRun(twice), "out of order"},
        {"a frame's input before its resume", encodeRun(inputBeforePause), "out of order"},
        {"a resume without a pause", encodeRun(unpaired), "do not pair"},
        {"a value out of range", encodeRun(badValue), "bad value"},
        {"a step of no kind", resealed(good, [](std::string& b) { b[b.size() - 2] = 0; }), "unknown kind"},
        {"a name that is a path", encodeRun(badName), "not a stage name"},
        {"a date that is none", encodeRun(badDate), "not a date"},
    };
    for (const Case& c : cases) {
        RunFile run = good;
        const std::string wrong = decodeRun(c.bytes, run);
        EXPECT_NE(wrong.find(c.says), std::string::npos) << c.what << ": " << wrong;
        EXPECT_EQ(run, RunFile{}) << c.what << ": a refused file yields nothing";
    }

    // Links: the same checks, and text no link of ours has.
    const std::string link = encodeRunLink(good);
    for (const std::string& bad : {link.substr(0, link.size() - 5), link + "A", link.substr(0, 10) + "+/=" + link.substr(13),
                                   std::string(1'000'000, 'A')}) {
        RunFile run;
        EXPECT_NE(decodeRunLink(bad, run), "") << bad.substr(0, 40);
        EXPECT_EQ(run, RunFile{});
    }
}

using RunFileOnDisk = test::StoreFolder;

TEST_F(RunFileOnDisk, ANewRunKeepsTheOldOneAsItsBackupAndADamagedFileFallsBackToIt) {
    const std::filesystem::path path = m_folder / "runs" / "Lv4.run";
    RunFile first = sample(), second = sample();
    second.rings = 70;
    ASSERT_EQ(writeRunFile(path, first), ""); // the folder is made
    ASSERT_EQ(writeRunFile(path, second), "");
    RunFile read;
    bool missing = true;
    ASSERT_EQ(readRunFile(path, read, missing), "");
    EXPECT_EQ(read.rings, 70u);
    EXPECT_EQ(test::readBytes(std::filesystem::path(path) += ".bak"), encodeRun(first));

    test::writeBytes(path, "damaged");
    ASSERT_EQ(readRunFile(path, read, missing), "");
    EXPECT_EQ(read.rings, 63u); // the backup
    // A damaged file is not made the backup of the next one.
    ASSERT_EQ(writeRunFile(path, second), "");
    EXPECT_EQ(test::readBytes(std::filesystem::path(path) += ".bak"), encodeRun(first));

    EXPECT_NE(readRunFile(m_folder / "Lv9.run", read, missing), "");
    EXPECT_TRUE(missing);
}

} // namespace
} // namespace rd
