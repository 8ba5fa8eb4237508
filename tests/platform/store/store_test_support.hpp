#pragma once
// A private folder per test and small file helpers for the store tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/pref_store.hpp"

namespace rd::test {

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Root ignores folder permissions, so as root the test takes another user's rights for the failing part.
class ActAsOtherUser {
public:
    ActAsOtherUser() {
        if (::geteuid() == 0) m_wasRoot = ::seteuid(65534) == 0;
    }
    ~ActAsOtherUser() {
        if (m_wasRoot) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }

private:
    bool m_wasRoot = false;
};

class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        m_folder = std::filesystem::temp_directory_path() / ("rd_store_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        m_path = m_folder / "progress.store";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_folder, ec);
    }

    /// Opens the store at m_path, collecting its reports into m_reports.
    std::unique_ptr<PrefStore> open() {
        return std::make_unique<PrefStore>(
            PrefStoreOptions{m_path, [this](std::string_view line) { m_reports.emplace_back(line); }});
    }

    std::filesystem::path backup() const { return std::filesystem::path(m_path) += ".bak"; }

    /// The files in the folder, by name.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    std::vector<std::string> m_reports;
};

} // namespace rd::test
