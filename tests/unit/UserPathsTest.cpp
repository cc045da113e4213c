/*
 * Tests the user-folder helpers: config and state folders resolved from the environment under XDG
 * rules, with a note for each value rejected; folders and atomically written files created with
 * modes checked against the umask; the choice of engine configuration file to read and write, and
 * that file's text layout; and the pictures folder found through a user-dirs file. Tests that
 * touch the disk work inside a temporary folder named per process and per test, removed before and
 * after each test. Every environment lookup goes through a fake built from a map, so the real
 * environment is never read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/UserPaths.h"

namespace fs = std::filesystem;
using namespace Mossden;

namespace {

// The lambda captures the map by value, so the c_str pointers it returns stay valid while the
// Environment lives. Unknown names give nullptr, as getenv does for unset variables.
Environment fakeEnvironment(const std::map<std::string, std::string>& vars) {
    return [vars](const char* name) -> const char* {
        const auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

}  // namespace

TEST(UserPaths, XdgRules) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* config;
        const char* state;
        // Notes are collected from both calls into one vector, so this is the count for the case
        // as a whole.
        std::size_t notes;  // for both folders together
    };
    // Every folder found ends in "mossden/". A trailing slash on the variable is not doubled
    // ("/s/" gives "/s/mossden/"), and an empty result means there is no folder. HOME is consulted
    // only for a variable that is missing or rejected.
    const Case cases[] = {
        {{{"HOME", "/home/p"}}, "/home/p/.config/mossden/", "/home/p/.local/state/mossden/", 0},
        {{{"HOME", "/home/p/"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_STATE_HOME", "/s/"}},
         "/c/mossden/", "/s/mossden/", 0},
        // Empty counts as unset; relative is invalid and ignored with a note.
        {{{"HOME", "/h"}, {"XDG_CONFIG_HOME", ""}, {"XDG_STATE_HOME", "state"}},
         "/h/.config/mossden/", "/h/.local/state/mossden/", 1},
        {{{"HOME", "/h"}, {"XDG_CONFIG_HOME", "./cfg"}, {"XDG_STATE_HOME", "~/s"}},
         "/h/.config/mossden/", "/h/.local/state/mossden/", 2},
        // Without an absolute HOME there is no fallback: a note per folder.
        {{}, "", "", 2},
        {{{"HOME", ""}}, "", "", 2},
        {{{"HOME", "home"}}, "", "", 2},
        {{{"HOME", "home"}, {"XDG_CONFIG_HOME", "/c"}}, "/c/mossden/", "", 1},
        {{{"XDG_CONFIG_HOME", "/c"}, {"XDG_STATE_HOME", "/s"}}, "/c/mossden/", "/s/mossden/", 0},
    };
    // Each case gets a fresh notes vector and its own fake environment.
    for (const auto& c : cases) {
        std::vector<std::string> notes;
        const Environment env = fakeEnvironment(c.env);
        EXPECT_EQ(userFolder(env, UserFolder::Config, notes), c.config);
        EXPECT_EQ(userFolder(env, UserFolder::State, notes), c.state);
        EXPECT_EQ(notes.size(), c.notes) << (notes.empty() ? "" : notes[0]);
    }
    std::vector<std::string> notes;
    // The exact wording of a rejection note: the variable, its value in quotes, and the reason.
    userFolder(fakeEnvironment({{"HOME", "/h"}, {"XDG_STATE_HOME", "state"}}), UserFolder::State, notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "Ignoring XDG_STATE_HOME 'state': not an absolute path");
    notes.clear();
    userFolder(fakeEnvironment({}), UserFolder::Config, notes);
    EXPECT_EQ(notes, std::vector<std::string>{"HOME is not set: no per-user folder for the settings"});
}

class UserFolderTree : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs and sibling tests apart. remove_all
        // first clears anything left behind by a crashed run.
        root = fs::temp_directory_path() / ("mossden-user-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(UserFolderTree, FoldersAreMadePrivateAndBlockersNamed) {
    // None of the three levels below root exist yet, so ensureFolder has to create all of them.
    const fs::path made = root / "a/b/mossden/";
    std::string note;
    ASSERT_TRUE(ensureFolder(made.string(), note)) << note;
    for (const auto& p : {root / "a", root / "a/b", root / "a/b/mossden"}) {
        struct stat info {};
        ASSERT_EQ(::stat(p.c_str(), &info), 0);
        // Every level created gets 0700, not only the last one.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << p;
    }
    EXPECT_TRUE(ensureFolder(made.string(), note)) << "an existing folder is fine";

    // A regular file in the middle of the path blocks creation, and the note must name that file.
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(ensureFolder((root / "file/mossden/").string(), note));
    EXPECT_NE(note.find((root / "file").string()), std::string::npos) << note;
    EXPECT_FALSE(ensureFolder((root / "file").string(), note));
    EXPECT_EQ(note, "'" + (root / "file").string() + "' is not a folder");
}

// Pictures follow the umask as any program's files do; what is private stays
// private whatever the umask allows.
TEST_F(UserFolderTree, SharedFilesFollowTheUmaskPrivateOnesDoNot) {
    struct Case {
        mode_t umask;
        Access access;
        mode_t folder, file;
    };
    const Case cases[] = {
        {022, Access::Shared, 0755, 0644},  {077, Access::Shared, 0700, 0600},
        {002, Access::Shared, 0775, 0664},  {022, Access::Private, 0700, 0600},
        {000, Access::Private, 0700, 0600},
    };
    // umask returns the previous mask, which is restored after each case. The restore comes before
    // the ASSERT, because a failing ASSERT returns early and would otherwise leave the process
    // with a changed umask.
    const mode_t before = ::umask(022);
    for (const auto& c : cases) {
        ::umask(c.umask);
        const std::string shared = c.access == Access::Shared ? "shared" : "private";
        // Each case gets its own folder, so modes made under one umask never carry over to the
        // next case.
        const fs::path folder = root / (shared + std::to_string(c.umask)) / "Pictures/Mossden/";
        std::string note;
        const bool made = ensureFolder(folder.string(), note, c.access);
        // Writing twice checks that the second write replaces the first ("two" is read back) and
        // that no temporary file is left beside it.
        const bool written = writeFileAtomically((folder / "a.png").string(), "one", note, c.access) &&
                             writeFileAtomically((folder / "a.png").string(), "two", note, c.access);
        ::umask(before);
        ASSERT_TRUE(made && written) << note;
        struct stat info {};
        // Because of the trailing slash, parent_path drops only the empty last element, so these
        // are the Mossden and Pictures folders. Shared under umask 022 gives 0755 folders and 0644
        // files; Private stays 0700 and 0600 even under umask 000.
        for (const auto& p : {folder.parent_path().parent_path(), folder.parent_path()}) {
            ASSERT_EQ(::stat(p.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, c.folder) << p << " under umask 0" << std::oct << c.umask;
        }
        ASSERT_EQ(::stat((folder / "a.png").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.file) << shared << " file under umask 0" << std::oct << c.umask;
        std::ifstream in(folder / "a.png");
        std::string text;
        in >> text;
        EXPECT_EQ(text, "two");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
            << "a temporary file was left";
    }
}

TEST_F(UserFolderTree, EngineConfigIsReadFromThePlayersCopyWhenThereIsOne) {
    // The user folder ends in a slash because engineConfigPaths simply appends "ogre.cfg".
    const std::string user = (root / "user").string() + "/";
    const std::string data = (root / "data/cfg/ogre.cfg").string();
    fs::create_directories(user);
    // With no copy in the player's folder, the file is read from the data folder but written to
    // the player's.
    EngineConfigPaths paths = engineConfigPaths(user, data);
    EXPECT_EQ(paths.read, data);
    EXPECT_EQ(paths.write, user + "ogre.cfg");

    // A folder named ogre.cfg does not count as the player's copy.
    fs::create_directory(user + "ogre.cfg");  // not a file: the data's copy is read
    EXPECT_EQ(engineConfigPaths(user, data).read, data);
    fs::remove(user + "ogre.cfg");

    std::ofstream(user + "ogre.cfg") << "Render System=x\n";
    paths = engineConfigPaths(user, data);
    EXPECT_EQ(paths.read, user + "ogre.cfg");
    EXPECT_EQ(paths.write, user + "ogre.cfg");

    // An empty user folder gives an empty write path: the settings have nowhere to be saved.
    paths = engineConfigPaths("", data);
    EXPECT_EQ(paths.read, data);
    EXPECT_EQ(paths.write, "");
}

TEST(UserPaths, EngineConfigTextHasTheEnginesLayout) {
    const std::string text = engineConfigText(
        "OpenGL Rendering Subsystem",
        {{"OpenGL Rendering Subsystem", {{"Full Screen", "No"}, {"Video Mode", "1024 x 768"}}},
         {"Other", {}}});
    // Layout: the Render System line, then each section as a bracketed header followed by
    // key=value lines, with a blank line between sections. An empty section is just its header.
    EXPECT_EQ(text,
              "Render System=OpenGL Rendering Subsystem\n\n[OpenGL Rendering Subsystem]\nFull Screen=No\n"
              "Video Mode=1024 x 768\n\n[Other]\n");
}

TEST(UserPaths, PicturesDirFromUserDirs) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char* dir;
    };
    // $HOME is expanded only as a whole word at the start, so "$HOMEWORK" is rejected. Relative
    // results are rejected, and lines with CRLF endings or leading spaces are still read. In the
    // escape case a backslash before n is not an escape and is kept as two characters.
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/p/Bilder"},
        {"XDG_PICTURES_DIR=\"/data/pics\"\r\n", "/data/pics"},
        {"  XDG_PICTURES_DIR=\"$HOME\"", "/home/p"},
        // The last assignment wins; broken ones are passed over.
        {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b"},
        {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=unquoted\n", "/a"},
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        // Escaped as xdg-user-dirs-update writes a name with '$', '\' and
        // '`'; an escaped $HOME is no home.
        {"XDG_PICTURES_DIR=\"$HOME/Fotos \\$2023 \\\\raw \\`best\\` \\n\"\n",
         "/home/p/Fotos $2023 \\raw `best` \\n"},
        {"XDG_PICTURES_DIR=\"\\$HOME/x\"\n", ""},
        // The system would end the path at the zero byte.
        {"XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\0/c\"\n"s, "/a"},
        {"#XDG_PICTURES_DIR=\"/commented\"\nXDG_VIDEOS_DIR=\"/v\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(picturesDirFromUserDirs(c.text, "/home/p"), c.dir) << c.text;
    // With an empty home, $HOME cannot be expanded, so the result is empty.
    EXPECT_EQ(picturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/P\"", ""), "") << "no home to expand";
}

TEST_F(UserFolderTree, PicturesFolderFollowsTheDesktopsUserDirs) {
    const std::string home = (root / "home").string();
    std::vector<std::string> notes;
    // Without a user-dirs file, the default HOME/Pictures/Mossden/ applies.
    EXPECT_EQ(picturesFolder(fakeEnvironment({{"HOME", home}}), notes), home + "/Pictures/Mossden/");
    fs::create_directories(root / "home/.config");
    std::ofstream(root / "home/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    EXPECT_EQ(picturesFolder(fakeEnvironment({{"HOME", home}}), notes), home + "/Fotos/Mossden/");
    fs::create_directories(root / "cfg");
    std::ofstream(root / "cfg/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/elsewhere\"\n";
    // XDG_CONFIG_HOME, when set, decides where the user-dirs file is looked for, in place of
    // HOME/.config.
    EXPECT_EQ(picturesFolder(fakeEnvironment({{"HOME", home}, {"XDG_CONFIG_HOME", (root / "cfg").string()}}), notes),
              "/elsewhere/Mossden/");
    // A folder in the file's place is no file: the default applies.
    fs::create_directories(root / "dir/user-dirs.dirs");
    EXPECT_EQ(picturesFolder(fakeEnvironment({{"HOME", home}, {"XDG_CONFIG_HOME", (root / "dir").string()}}), notes),
              home + "/Pictures/Mossden/");
    // Falling back to the default is silent. Only a missing HOME adds a note.
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(picturesFolder(fakeEnvironment({}), notes), "");
    EXPECT_EQ(notes.size(), 1u);
}
