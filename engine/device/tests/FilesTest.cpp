// Confined files: paths that would leave the data folder are refused (also through links),
// atomic writes, reads, folders and copies, each failing with an error text.
#include "engine/device/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test runs Files against a fresh temporary root with two sibling folders: data, which
// becomes the data folder, and outside, which refused calls must leave untouched. The fixture
// swaps the static data path in before a test and puts the previous one back afterwards. The
// helpers read and write through standard streams instead of Files, so a test can prepare and
// inspect the disk independently of the code it checks. Many expectations compare whole error
// texts, so rewording a message means changing it here too.
fs::path MakeTempFolder(const char* name) {
  // The name has to end in six X's, and mkdtemp overwrites them in place, which is why the pattern
  // is a mutable string.
  std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  // An empty path signals failure; SetUp asserts on it before creating anything.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// A file that cannot be opened reads as "", so an expected "" would not tell a missing file from
// an empty one.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream closes on return, so the text is on disk before the test's next call.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the assertion below, because gtest runs TearDown even after a fatal failure in
    // SetUp.
    previous_ = Files::dataPath();
    root_ = MakeTempFolder("files-test");
    ASSERT_FALSE(root_.empty());
    data = root_ / "data";
    outside = root_ / "outside";
    fs::create_directories(data);
    fs::create_directories(outside);
    Files::SetDataPath(data);
  }
  void TearDown() override {
    Files::SetDataPath(previous_);
    // The error_code overload keeps a failed clean-up from throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path data;
  fs::path outside;

 private:
  fs::path root_;
  fs::path previous_;
};

TEST_F(FilesTest, PathsLeavingTheDataFolderAreRefusedByEveryOperation) {
  WriteFile(data / "ok.txt", "ok");
  // A null error checks the refusal alone: that absolute path contains the random folder name, so
  // its message differs on each run. "a/.." is refused although it would resolve to the data
  // folder itself. The NUL row passes its length, 10, because a plain literal would end after "x";
  // it also contains "..", so its expected text fixes that the NUL is reported first.
  const struct {
    std::string path;
    const char* error;
  } cases[] = {
      {"../outside/x", "Files: \"../outside/x\" contains \"..\"; paths stay inside the data folder"},
      {"a/../../outside/x",
       "Files: \"a/../../outside/x\" contains \"..\"; paths stay inside the data folder"},
      {"a/..", "Files: \"a/..\" contains \"..\"; paths stay inside the data folder"},
      {"..", "Files: \"..\" contains \"..\"; paths stay inside the data folder"},
      {"/etc/passwd", "Files: \"/etc/passwd\" is absolute; paths are relative to the data folder"},
      {(outside / "x").string(), nullptr},
      {"", "Files: the path is empty"},
      {std::string("x\0/../../y", 10), "Files: the path holds a NUL character"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const FileResult write = Files::WriteText(c.path, "escaped");
    EXPECT_FALSE(write.ok);
    if (c.error) {
      EXPECT_EQ(write.error, c.error);
    }
    EXPECT_FALSE(Files::CreateDirectories(c.path).ok);
    EXPECT_FALSE(Files::Exists(c.path));
    EXPECT_FALSE(Files::ReadText(c.path).ok);
    // ok.txt exists, so the target is what gets refused here; the next line puts the path on the
    // source side.
    EXPECT_FALSE(Files::CopyFile("ok.txt", c.path, true).ok);
    EXPECT_FALSE(Files::CopyFile(c.path, "copy.txt", true).ok);
  }
  // Looks at the disk as well, since a call could report failure and still have left a file
  // behind.
  EXPECT_FALSE(fs::exists(outside / "x"));
  EXPECT_FALSE(fs::exists(data / "copy.txt"));
}

TEST_F(FilesTest, LinksResolvingOutsideAreRefusedAndLinksInsideAllowed) {
  WriteFile(outside / "secret.txt", "secret");
  // "link/new.txt" is relative and has no "..", so only resolving the link shows that it leaves
  // the data folder.
  fs::create_directory_symlink(outside, data / "link");
  fs::create_directories(data / "real");
  fs::create_directory_symlink(data / "real", data / "alias");

  EXPECT_EQ(Files::WriteText("link/new.txt", "x").error,
            "Files: \"link/new.txt\" resolves outside the data folder");
  EXPECT_FALSE(Files::ReadText("link/secret.txt").ok);
  EXPECT_FALSE(Files::Exists("link/secret.txt"));
  EXPECT_FALSE(Files::CopyFile("link/secret.txt", "stolen.txt", false).ok);
  EXPECT_FALSE(fs::exists(outside / "new.txt"));

  ASSERT_TRUE(Files::WriteText("alias/inside.txt", "fine").ok);
  // Read through the real folder, which proves the write went through the alias.
  EXPECT_EQ(ReadFile(data / "real" / "inside.txt"), "fine");
}

TEST_F(FilesTest, APlantedTemporaryLinkIsReplacedNotFollowed) {
  WriteFile(outside / "victim.txt", "untouched");
  // The link sits on the temporary name WriteText uses, the target plus ".tmp". Writing through it
  // would put "{}" into victim.txt.
  fs::create_symlink(outside / "victim.txt", data / "save.json.tmp");
  ASSERT_TRUE(Files::WriteText("save.json", "{}").ok);
  EXPECT_EQ(ReadFile(outside / "victim.txt"), "untouched");
  EXPECT_EQ(ReadFile(data / "save.json"), "{}");
}

TEST_F(FilesTest, WriteTextReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  // The length counts all 20 bytes; without it the string would stop at the NUL, after 11.
  const std::string binary("line 1\nnul \0 and \xC3\xA9\n", 20);
  // The first text has 27 bytes and the second 20, so an overwrite without truncation would leave
  // a tail of 7.
  ASSERT_TRUE(Files::WriteText("save.txt", "a much longer first version").ok);
  ASSERT_TRUE(Files::WriteText("save.txt", binary).ok);
  const FileText read = Files::ReadText("save.txt");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.text, binary);
  EXPECT_TRUE(Files::Exists("save.txt"));
  EXPECT_FALSE(fs::exists(data / "save.txt.tmp"));
  ASSERT_TRUE(Files::WriteText("empty.txt", "").ok);
  EXPECT_EQ(Files::ReadText("empty.txt").text, "");
}

TEST_F(FilesTest, WritesAndReadsFailWithAReasonInsteadOfThrowing) {
  EXPECT_EQ(Files::WriteText("missing/save.txt", "x").error,
            "Files: cannot write \"missing/save.txt\": its folder does not exist");
  fs::create_directories(data / "folder");
  EXPECT_EQ(Files::WriteText("folder", "x").error, "Files: cannot write \"folder\": it is a folder");
  EXPECT_EQ(Files::ReadText("nothing.txt").error, "Files: cannot read \"nothing.txt\": no such file");
  EXPECT_EQ(Files::ReadText("folder").error, "Files: cannot read \"folder\": it is not a file");
  // An empty path unsets the data folder; TearDown restores the earlier one.
  Files::SetDataPath({});
  EXPECT_EQ(Files::WriteText("save.txt", "x").error, "Files: no data folder is set");
}

TEST_F(FilesTest, CreateDirectoriesMakesNestedFoldersOnce) {
  ASSERT_TRUE(Files::CreateDirectories("a/b/c").ok);
  EXPECT_TRUE(fs::is_directory(data / "a" / "b" / "c"));
  EXPECT_TRUE(Files::CreateDirectories("a/b/c").ok);
  EXPECT_TRUE(Files::Exists("a/b"));
  // A regular file stands where a parent folder is needed.
  WriteFile(data / "file", "x");
  const FileResult blocked = Files::CreateDirectories("file/sub");
  EXPECT_FALSE(blocked.ok);
  EXPECT_NE(blocked.error.find("cannot create the folder \"file/sub\""), std::string::npos) << blocked.error;
}

TEST_F(FilesTest, CopyFileKeepsAnExistingTargetUnlessToldToOverwrite) {
  WriteFile(data / "from.txt", "new");
  WriteFile(data / "to.txt", "old");
  EXPECT_EQ(Files::CopyFile("from.txt", "to.txt", false).error,
            "Files: cannot copy \"from.txt\" to \"to.txt\": the target exists");
  EXPECT_EQ(ReadFile(data / "to.txt"), "old");
  ASSERT_TRUE(Files::CopyFile("from.txt", "to.txt", true).ok);
  EXPECT_EQ(ReadFile(data / "to.txt"), "new");
  ASSERT_TRUE(Files::CopyFile("from.txt", "fresh.txt", false).ok);
  EXPECT_EQ(ReadFile(data / "fresh.txt"), "new");
  EXPECT_FALSE(fs::exists(data / "fresh.txt.tmp"));

  EXPECT_EQ(Files::CopyFile("none.txt", "x.txt", true).error,
            "Files: cannot copy \"none.txt\" to \"x.txt\": the source is not a file");
  // Copying a file onto itself is refused even with overwrite on, and the last check confirms that
  // its content survived.
  EXPECT_EQ(Files::CopyFile("from.txt", "from.txt", true).error,
            "Files: cannot copy \"from.txt\" to \"from.txt\": source and target are the same file");
  EXPECT_EQ(Files::CopyFile("from.txt", "no/x.txt", true).error,
            "Files: cannot copy \"from.txt\" to \"no/x.txt\": the target's folder does not exist");
  EXPECT_EQ(ReadFile(data / "from.txt"), "new");
}

}  // namespace
}  // namespace engine
