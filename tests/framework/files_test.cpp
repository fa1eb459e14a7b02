/*
 * Tests the framework's file layer: what kind of thing a path names, little-endian integer and
 * string streams, short reads and null streams, streams that replace a file only when closed,
 * symlink reading, the embedded files reached through an "incbin::" prefix, and the folder of an
 * executable path. FilesTest makes a fresh folder in SetUp and removes it in TearDown, so every
 * fixture case starts from an empty folder. Its helpers write and read whole files through the
 * support functions, not through the streams under test, so the bytes on disk are checked by
 * separate code.
 */
#include "framework/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "framework/app.h"
#include "tests/support/file_bytes.h"
#include "tests/support/folders.h"

namespace {

// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  // One folder per case means no case sees another's files, and the replacing-stream case can
  // count the folder's entries exactly.
  void SetUp() override { dir_ = MakeTempFolder("files"); }
  void TearDown() override { RemoveFolder(dir_); }
  // Names are joined with "/", so a name holding slashes points below the case's folder.
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    WriteFileText(Path(name), bytes);
  }
  std::string ReadWholeText(const std::string& name) const { return ReadFileText(Path(name)); }
  std::string dir_;
};

}  // namespace

TEST_F(FilesTest, PathTypeTellsFilesFromFoldersAndNothing) {
  WriteBytes("a.dat", "x");
  // The codes are 1 for a file, 2 for a folder and 0 for nothing there, the empty path included.
  EXPECT_EQ(PathType(Path("a.dat")), 1);
  EXPECT_EQ(PathType(dir_), 2);
  EXPECT_EQ(PathType(Path("missing")), 0);
  EXPECT_EQ(PathType(""), 0);
}

TEST_F(FilesTest, IntegersAreLittleEndianAndRoundTrip) {
  StreamRef out = OpenFileWrite(Path("n.dat"));
  ASSERT_TRUE(out);
  // 0x114 is written as its low byte, 0x14.
  WriteByte(out, 0x114);  // only the low 8 bits
  WriteInt(out, 52000);
  WriteInt(out, -1);
  WriteString(out, "AB" + String(1, '\xE9'));
  EXPECT_TRUE(Close(out));

  // Worked: 0x14; 52000 is 0x0000CB20, stored low byte first as 20 CB 00 00; -1 is FF FF FF FF;
  // then "AB\xE9" with no length or terminator. That is 1 + 4 + 4 + 3 = 12 bytes, given explicitly
  // because the literal holds NULs.
  EXPECT_EQ(ReadWholeText("n.dat"), std::string("\x14\x20\xCB\x00\x00\xFF\xFF\xFF\xFF"
                                                "AB\xE9",
                                                12));

  StreamRef in = OpenFileRead(Path("n.dat"));
  EXPECT_EQ(ReadByte(in), 0x14);
  EXPECT_EQ(ReadInt(in), 52000);
  EXPECT_EQ(ReadInt(in), -1);
  // The string read takes exactly the three bytes written, and 0xE9 comes back unchanged.
  const String name = ReadString(in, 3);
  EXPECT_EQ(name, "AB" + String(1, '\xE9'));
  Close(in);
}

// A read that meets the end stops there: the missing bytes read as 0, no error.
TEST_F(FilesTest, ShortReadsFillWithZero) {
  WriteBytes("short.dat", std::string("\x14\x01\x02", 3));
  StreamRef in = OpenFileRead(Path("short.dat"));
  EXPECT_EQ(ReadByte(in), 0x14);
  // Only 01 02 are left, so the int is 0x0201, which is 513.
  EXPECT_EQ(ReadInt(in), 0x0201);  // two bytes present become the low-order bytes
  EXPECT_EQ(ReadInt(in), 0);
  EXPECT_EQ(ReadByte(in), 0);
  EXPECT_EQ(ReadString(in, 3), String(3, '\0'));
}

TEST_F(FilesTest, UnopenablePathsGiveNullStreamsThatDoNothing) {
  EXPECT_EQ(OpenFileRead(Path("missing")), nullptr);
  EXPECT_EQ(OpenFileRead(dir_), nullptr);  // a folder is not a file
  // Opening for writing does not create missing parent folders.
  EXPECT_EQ(OpenFileWrite(Path("no/such/folder/x")), nullptr);
  // A default StreamRef is null: writing to it is ignored, reading gives 0 and closing reports
  // false.
  StreamRef none;
  WriteInt(none, 5);
  EXPECT_EQ(ReadInt(none), 0);
  EXPECT_FALSE(Close(none));
}

// A replacing stream touches the file only when it is closed; one dropped unclosed leaves
// the file as it was, and neither leaves anything else in the folder.
TEST_F(FilesTest, ReplacingStreamWritesTheFileOnlyOnClose) {
  WriteBytes("t.dat", "old");
  // The unclosed pass runs first, so the closed pass still starts from "old".
  for (const bool close : {false, true}) {
    StreamRef out = OpenFileReplace(Path("t.dat"));
    ASSERT_TRUE(out);
    WriteString(out, "new bytes");
    EXPECT_EQ(ReadWholeText("t.dat"), "old");
    if (close) {
      EXPECT_TRUE(Close(out));
    }
    // Dropping the last reference is what discards an unclosed stream's output.
    out.reset();
    EXPECT_EQ(ReadWholeText("t.dat"), close ? "new bytes" : "old");
    // The folder holds only t.dat, so no temporary file is left beside it in either pass.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
  }
}

TEST_F(FilesTest, SymlinkTargetsOfAnyLength) {
  std::string target;
  // The target is 3003 characters long, and symlink does not need it to exist.
  for (int i = 0; i < 1000; ++i) target += "ab/";
  target += "end";
  ASSERT_EQ(symlink(target.c_str(), Path("link").c_str()), 0);
  std::string read;
  EXPECT_TRUE(ReadSymlink(Path("link"), read));
  EXPECT_EQ(read, target);
  WriteBytes("plain", "x");
  EXPECT_FALSE(ReadSymlink(Path("plain"), read));
  EXPECT_FALSE(ReadSymlink(Path("missing"), read));
}

TEST(EmbeddedTest, RegistrationKeepsTheFirstFileUnderAName) {
  static const char first[] = "first";
  static const char second[] = "other";
  // Registering returns 1 for a new name and 0 for a name already taken; the second data is
  // ignored.
  EXPECT_EQ(RegisterEmbeddedFile("test/once.bin", first, 5), 1);
  EXPECT_EQ(RegisterEmbeddedFile("test/once.bin", second, 5), 0);
  StreamRef in = OpenFileRead("incbin::test/once.bin");
  ASSERT_TRUE(in);
  EXPECT_EQ(ReadString(in, 5), "first");
  EXPECT_EQ(ReadByte(in), 0);  // past the end
}

// The prefix may be in any case; the name after it must match exactly.
TEST(EmbeddedTest, PrefixIgnoresCaseButTheNameDoesNot) {
  static const char data[] = "ogg";
  RegisterEmbeddedFile("test/boss battle.ogg", data, 3);
  struct Case {
    const char* url;
    bool found;
  };
  // Only the prefix's case may vary; a changed letter case, a missing space or a single colon each
  // fail.
  for (const Case& c :
       {Case{"incbin::test/boss battle.ogg", true}, Case{"INCBIN::test/boss battle.ogg", true},
        Case{"InCbIn::test/boss battle.ogg", true}, Case{"incbin::test/Boss battle.ogg", false},
        Case{"incbin::test/boss battle.OGG", false}, Case{"incbin::test/bossbattle.ogg", false},
        Case{"incbin:test/boss battle.ogg", false}}) {
    ByteView bytes;
    // The lookup and OpenFileRead must agree on every URL.
    EXPECT_EQ(FindEmbeddedFile(c.url, bytes), c.found) << c.url;
    EXPECT_EQ(OpenFileRead(c.url) != nullptr, c.found) << c.url;
  }
  EXPECT_EQ(OpenFileWrite("incbin::test/boss battle.ogg"), nullptr);  // read-only
}

TEST(WorkingFolderTest, FolderOfTheExecutable) {
  // FolderOf drops the last component; "/brivanta" keeps the root "/", and a bare name gives ".".
  EXPECT_EQ(FolderOf("/opt/brivanta/brivanta"), "/opt/brivanta");
  EXPECT_EQ(FolderOf("/brivanta"), "/");
  EXPECT_EQ(FolderOf("/a/b/c/game"), "/a/b/c");
  EXPECT_EQ(FolderOf("game"), ".");
}
