// One game per store, as the simulation runner meets it: a second run on a store in use is refused
// before it reads or writes anything, and the first run's progress is whole at its end.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "apps/run_lib/sim_runner.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {
namespace {

using ::testing::HasSubstr;

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OneStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rd-one-store-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_store = m_dir / "progress.store";
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir, m_store;
};

TEST_F(OneStoreTest, ASecondRunOnAStoreInUseIsRefusedAndTheFirstRunsProgressIsWhole) {
    {
        PrefStore before(PrefStoreOptions{m_store, {}});
        before.WriteInt("Kept", 5);
    }
    std::ostringstream out1, err1;
    sim::SimulationRun first({"--store", m_store.string(), "--set", "First=1", "--frames", "30"}, out1, err1);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(first.step()) << err1.str();
    first.waitForSaves(); // else the first run's own write-behind could land between the two reads
    const std::string onDisk = bytesOf(m_store);

    std::ostringstream out2, err2;
    EXPECT_EQ(sim::runSimulation({"--store", m_store.string(), "--set", "Second=1", "--frames", "5"}, out2, err2), 1);
    EXPECT_THAT(err2.str(), HasSubstr("Ringdive is already running with this progress (" + m_store.string() +
                                      "); close that game first"));
    EXPECT_EQ(bytesOf(m_store), onDisk) << "the refused run wrote nothing";

    while (first.step()) {
    }
    ASSERT_EQ(first.finish(), 0) << err1.str();
    PrefStore after(PrefStoreOptions{m_store, {}});
    EXPECT_EQ(after.ReadInt("Kept"), 5);
    EXPECT_EQ(after.ReadInt("First"), 1);
    EXPECT_EQ(after.ReadInt("Second"), 0);

    // Once the first run is over the store is free again.
    std::ostringstream out3, err3;
    EXPECT_EQ(sim::runSimulation({"--store", m_store.string(), "--set", "Third=1", "--frames", "2"}, out3, err3), 0)
        << err3.str();
}

} // namespace
} // namespace rd
