/*
 * Builds a data manifest from a small temporary tree and checks how it judges that tree and how it
 * refuses a tampered or unsafe manifest. The fixture writes three files under a fresh root named
 * after the gtest random seed and the test name, and removes it afterwards. built() scans the root
 * leaving out the bench folder, formats the result and parses it back. Tests then alter the tree
 * and read the faults check reports, or change the text and expect parse to refuse it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/DataManifest.h"

namespace fs = std::filesystem;
using namespace Mossden;

namespace {

class ManifestTree : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("mossden-manifest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing first means files left by an earlier run with the same seed and test name
        // cannot show up as extras.
        fs::remove_all(root);
        write("media/models/a.mesh", "mesh bytes");
        write("media/scenes/first_scene.xml", "<scene/>");
        write("media/bench/sky.png", "not game data");
    }
    void TearDown() override { fs::remove_all(root); }
    // Parent folders are made as needed, and binary mode writes the bytes exactly as given.
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    DataManifest built() {
        std::string error;
        // Going through format and parse means each test checks the manifest as read back from its
        // text form, not scan's own result.
        auto manifest = DataManifest::parse(DataManifest::format(DataManifest::scan(root.string(), {"bench"})), error);
        EXPECT_TRUE(manifest) << error;
        return *manifest;
    }
    fs::path root;
};

}  // namespace

TEST_F(ManifestTree, BuiltDataPassesAndEachFaultIsNamed) {
    const DataManifest manifest = built();
    // Two entries, because the bench folder passed to scan is left out.
    ASSERT_EQ(manifest.entries().size(), 2u);  // bench left out
    EXPECT_TRUE(manifest.check(root.string()).empty());

    // "bytes" becomes "bytez" at the same length, so check must look at content and not only size
    // to call this Damaged.
    write("media/models/a.mesh", "mesh bytez");  // same size, other content
    fs::remove(root / "media/scenes/first_scene.xml");
    write("media/models/stray.material", "material x {}");
    fs::create_directories(root / "media/models/sub");  // folders are no extras
    const auto problems = manifest.check(root.string());
    ASSERT_EQ(problems.size(), 3u);
    std::map<std::string, DataManifest::Fault> found;
    for (const auto& p : problems) found[p.path] = p.fault;
    EXPECT_EQ(found["media/models/a.mesh"], DataManifest::Fault::Damaged);
    EXPECT_EQ(found["media/scenes/first_scene.xml"], DataManifest::Fault::Missing);
    EXPECT_EQ(found["media/models/stray.material"], DataManifest::Fault::Extra);

    // describe joins the data root to the path, so the line begins with the full file path and
    // tells the user to reinstall.
    const std::string line = DataManifest::describe({"media/models/a.mesh", DataManifest::Fault::Damaged}, "/data");
    EXPECT_EQ(line.rfind("/data/media/models/a.mesh is damaged", 0), 0u) << line;
    EXPECT_NE(line.find("reinstall the package"), std::string::npos);
    EXPECT_TRUE(DataManifest::essential("media/scenes/first_scene.xml"));
    EXPECT_FALSE(DataManifest::essential("media/models/a.mesh"));
}

TEST_F(ManifestTree, DamagedManifestIsRefusedWhole) {
    const std::string text = DataManifest::format(DataManifest::scan(root.string(), {"bench"}));
    std::string error;
    // A flip of bit 2 at the start, the middle and near the end must each make parse refuse the
    // whole text, as must half a manifest or nothing at all.
    for (std::size_t at : {std::size_t(0), text.size() / 2, text.size() - 3}) {
        std::string flipped = text;
        flipped[at] ^= 0x04;
        EXPECT_FALSE(DataManifest::parse(flipped, error)) << "flip at " << at;
    }
    EXPECT_FALSE(DataManifest::parse(text.substr(0, text.size() / 2), error));
    EXPECT_FALSE(DataManifest::parse("", error));

    // Sealed, but naming what is no file below the data root: the check
    // would open and list it.
    using namespace std::string_literals;
    // The s suffix keeps the embedded zero bytes of the last path, which a plain literal would cut
    // short. Each path sits in an otherwise well-formed manifest, so the path alone causes the
    // refusal: an absolute path, parent steps, an empty segment, a dot segment, a trailing slash
    // or zero bytes.
    for (const std::string& path : {"/etc/passwd"s, "media/../../x"s, "media//a.mesh"s,
                                    "./media/a.mesh"s, "media/models/"s, "\0\0 media/a.mesh"s}) {
        EXPECT_FALSE(DataManifest::parse(DataManifest::format({{path, 1, 2}}), error)) << path;
        EXPECT_NE(error.find("outside the data root"), std::string::npos) << error;
    }
}
