// The asset list: the one reader of assets/assets.json, for the loader's checks and for the hosts that
// make art ahead of need.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/scene_data/asset_list.hpp"

namespace rd {
namespace {

// The process id keeps test processes running side by side apart. Within one process the path is
// the same each time, so a second call replaces the first file.
std::filesystem::path writeList(const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() / ("rd_assets_" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(AssetList, NamesComeInTheFilesOrderOnceEachByKind) {
    const auto path = writeList(R"({"sprites": ["lock", "star", "lock", "coin"], "sounds": ["dive"], "meshes": []})");
    AssetList list;
    std::string error;
    ASSERT_TRUE(list.read(path, "assets.json", error)) << error;
    // The names are asked for after the file is gone, so the list has to hold its own.
    std::filesystem::remove(path);
    EXPECT_EQ(list.names(FieldKind::Sprite), (std::vector<std::string>{"lock", "star", "coin"}));
    EXPECT_EQ(list.names(FieldKind::SpriteList), list.names(FieldKind::Sprite));
    EXPECT_EQ(list.names(FieldKind::Sound), std::vector<std::string>{"dive"});
    EXPECT_TRUE(list.names(FieldKind::Texture).empty()) << "a kind the file leaves out";
    EXPECT_TRUE(list.names(FieldKind::Int).empty()) << "a kind that names no asset";
    EXPECT_TRUE(list.has(FieldKind::Sprite, "coin"));
    EXPECT_FALSE(list.has(FieldKind::Texture, "coin"));
}

TEST(AssetList, ABadFileKeepsNothingOfAnEarlierRead) {
    AssetList list;
    std::string error;
    auto path = writeList(R"({"textures": ["water"]})");
    ASSERT_TRUE(list.read(path, "assets.json", error)) << error;
    // The good name "sand" comes before the bad item 3, so a reader that stored names as it went
    // would leave it behind.
    path = writeList(R"({"textures": ["sand", 3]})");
    EXPECT_FALSE(list.read(path, "assets.json", error));
    std::filesystem::remove(path);
    // The message carries the display name given to read, not the temporary path.
    EXPECT_EQ(error, "assets.json: 'textures': expected a name, got 3");
    EXPECT_TRUE(list.names(FieldKind::Texture).empty());
    EXPECT_FALSE(list.has(FieldKind::Texture, "water"));
}

} // namespace
} // namespace rd
