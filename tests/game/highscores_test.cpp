#include "game/highscores.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/game/score_files.h"

namespace {

const char kFile[] = "highscores.dat";
const char kTemp[] = "highscores.dat.tmp";

// Root ignores file permissions. The cases that need an unwritable folder or an unreadable
// file take the permission overrides out of this thread's effective capabilities while the
// table code runs, and give them back afterwards.
bool SetPermissionOverrides(bool on) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  const unsigned mask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
  if (on) {
    data[0].effective |= mask & data[0].permitted;
  } else {
    data[0].effective &= ~mask;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

enum class Restriction { kNone, kReadOnlyFolder, kUnreadableFile };

// True when the restriction really holds for this process, tried by doing what it forbids
// (access() would answer for the real user, whose capabilities stay whole).
bool Restrict(Restriction restriction) {
  if (restriction == Restriction::kNone) return true;
  if (restriction == Restriction::kReadOnlyFolder) chmod(".", 0555);
  if (restriction == Restriction::kUnreadableFile) chmod(kFile, 0);
  SetPermissionOverrides(false);
  if (restriction == Restriction::kReadOnlyFolder) {
    const int probe = open("probe", O_WRONLY | O_CREAT, 0644);
    if (probe < 0) return true;
    close(probe);
    unlink("probe");
    return false;
  }
  const int probe = open(kFile, O_RDONLY);
  if (probe < 0) return true;
  close(probe);
  return false;
}

void Unrestrict() {
  SetPermissionOverrides(true);
  chmod(".", 0755);
}

struct FileState {
  enum Kind { kFile, kDirectory, kAbsent } kind;
  Bytes bytes;
};
FileState FileHolding(const Bytes& bytes) {
  return {FileState::kFile, bytes};
}

struct ScoreFileCase {
  const char* name;
  std::function<void()> prepare;  // runs in the fresh folder
  Restriction restriction;
  bool save;                     // savescores after the load ...
  std::function<void()> change;  // ... with this change to the table first, when given
  Table table;                   // in memory at the end
  FileState file;                // "highscores.dat" at the end
};

void PutFile(const Bytes& bytes) {
  WriteFileBytes(kFile, bytes);
}

Table Upper(Table table) {
  for (auto& entry : table) entry.second = UpperCaseAscii(entry.second);
  return table;
}

Table RawTable() {
  Table table = DefaultTable();
  table[0] = {-1, "abc"};
  table[1] = {7, String("\xE9xQ")};
  return table;
}

Table UnsortedTable() {
  Table table = NamedTable();
  for (int i = 0; i < 20; i++) table[i].first = (i % 3 - 1) * 1000 * i;
  return table;
}

Table WithTopScore(Table table, std::int32_t score) {
  table[0].first = score;
  return table;
}

Table ZeroTable() {
  return Table(20, {0, String(3, '\0')});
}

Bytes Append(Bytes bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
  return bytes;
}

const Bytes kDefaultFile = EncodeTable(20, DefaultTable());
const Bytes kNamedFile = EncodeTable(20, NamedTable());
const Bytes kOtherCountFile = EncodeTable(21, NamedTable());

void RaiseTop() {
  hsscores[0] = 99999;
}

const ScoreFileCase kCases[] = {
    {"NoFile", [] {}, Restriction::kNone, false, nullptr, DefaultTable(),
     FileHolding(kDefaultFile)},
    {"CountByte21", [] { PutFile(kOtherCountFile); }, Restriction::kNone, false, nullptr,
     DefaultTable(), FileHolding(kDefaultFile)},
    {"EmptyFile", [] { PutFile({}); }, Restriction::kNone, false, nullptr, DefaultTable(),
     FileHolding(kDefaultFile)},
    {"OnlyTheCountByte", [] { PutFile({20}); }, Restriction::kNone, false, nullptr, ZeroTable(),
     FileHolding({20})},
    {"ScoreWithOnlyItsLowBytes",
     [] {
       PutFile({20, 0x39, 0x30});
     },
     Restriction::kNone, false, nullptr,
     [] {
       Table t = ZeroTable();
       t[0].first = 12345;
       return t;
     }(),
     FileHolding({20, 0x39, 0x30})},
    {"RawBytesReadUpperCasedAndWrittenBack", [] { PutFile(EncodeTable(20, RawTable())); },
     Restriction::kNone, true, nullptr, Upper(RawTable()),
     FileHolding(EncodeTable(20, Upper(RawTable())))},
    {"LongerFileReadUpToItsLastRecordAndSavedAt141Bytes",
     [] {
       PutFile(Append(kNamedFile, {20, 1, 2, 3, 4, 'X', 'Y', 'Z'}));
     },
     Restriction::kNone, true, nullptr, NamedTable(), FileHolding(kNamedFile)},
    {"UnsortedTableKeptInFileOrder", [] { PutFile(EncodeTable(20, UnsortedTable())); },
     Restriction::kNone, false, nullptr, UnsortedTable(),
     FileHolding(EncodeTable(20, UnsortedTable()))},
    {"SaveWritesTheChangedTable", [] { PutFile(kNamedFile); }, Restriction::kNone, true, RaiseTop,
     WithTopScore(NamedTable(), 99999),
     FileHolding(EncodeTable(20, WithTopScore(NamedTable(), 99999)))},
    {"StaleTemporaryFileDoesNotSpoilTheSave",
     [] {
       PutFile(kNamedFile);
       WriteFileBytes(kTemp, Bytes(500, 0x77));
     },
     Restriction::kNone, true, RaiseTop, WithTopScore(NamedTable(), 99999),
     FileHolding(EncodeTable(20, WithTopScore(NamedTable(), 99999)))},
    {"DirectoryOfThatName",
     [] { std::filesystem::create_directory(kFile); },
     Restriction::kNone,
     false,
     nullptr,
     DefaultTable(),
     {FileState::kDirectory, {}}},
    {"FailingWriteLeavesTheOldFile",
     [] {
       PutFile(kNamedFile);
       std::filesystem::create_symlink("/dev/full", kTemp);
     },
     Restriction::kNone, true, RaiseTop, WithTopScore(NamedTable(), 99999),
     FileHolding(kNamedFile)},
    {"UnopenableTemporaryFileLeavesTheOldFile",
     [] {
       PutFile(kNamedFile);
       std::filesystem::create_directory(kTemp);
     },
     Restriction::kNone, true, RaiseTop, WithTopScore(NamedTable(), 99999),
     FileHolding(kNamedFile)},
    {"UnreadableFileKeptWithTheDefaultInMemory", [] { PutFile(kNamedFile); },
     Restriction::kUnreadableFile, false, nullptr, DefaultTable(), FileHolding(kNamedFile)},
    {"UnwritableFolderWithoutFile",
     [] {},
     Restriction::kReadOnlyFolder,
     false,
     nullptr,
     DefaultTable(),
     {FileState::kAbsent, {}}},
    {"UnwritableFolderWithOtherCountKeepsTheDefault", [] { PutFile(kOtherCountFile); },
     Restriction::kReadOnlyFolder, false, nullptr, DefaultTable(), FileHolding(kOtherCountFile)},
    {"UnwritableFolderSaveLeavesFileAndMemory", [] { PutFile(kNamedFile); },
     Restriction::kReadOnlyFolder, true, RaiseTop, WithTopScore(NamedTable(), 99999),
     FileHolding(kNamedFile)},
};

void PrintTo(const ScoreFileCase& c, std::ostream* out) {
  *out << c.name;
}

class ScoreFileTest : public ::testing::TestWithParam<ScoreFileCase> {};

TEST_P(ScoreFileTest, LoadAndSave) {
  const ScoreFileCase& c = GetParam();
  ScoreFolder folder;
  c.prepare();
  createscoretable();
  if (!Restrict(c.restriction)) {
    Unrestrict();
    GTEST_SKIP() << "file permissions are not enforced for this process";
  }
  loadscores();
  if (c.save) {
    if (c.change) c.change();
    savescores();
  }
  Unrestrict();
  chmod(kFile, 0644);

  EXPECT_EQ(CurrentTable(), c.table);
  const std::optional<Bytes> file = ReadFileBytes(kFile);
  switch (c.file.kind) {
    case FileState::kFile:
      ASSERT_TRUE(file.has_value());
      EXPECT_EQ(*file, c.file.bytes);
      break;
    case FileState::kDirectory:
      EXPECT_TRUE(std::filesystem::is_directory(kFile));
      break;
    case FileState::kAbsent:
      EXPECT_FALSE(std::filesystem::exists(kFile));
      break;
  }
  // Only what a case put in the way of the temporary file may stand there afterwards.
  std::error_code error;
  const auto temp = std::filesystem::symlink_status(kTemp, error);
  EXPECT_TRUE(!std::filesystem::exists(temp) || std::filesystem::is_directory(temp))
      << "the temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(HighScoreFile, ScoreFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The default table on disk, byte for byte where it is easy to get wrong: the count, the
// byte order of the scores and the names.
TEST(HighScoreFile, DefaultFileBeginsAndEndsWithTheListedBytes) {
  ScoreFolder folder;
  createscoretable();
  loadscores();
  const std::optional<Bytes> file = ReadFileBytes(kFile);
  ASSERT_TRUE(file.has_value());
  ASSERT_EQ(file->size(), 141u);
  const Bytes head(file->begin(), file->begin() + 15);
  const Bytes tail(file->end() - 7, file->end());
  EXPECT_EQ(head, (Bytes{0x14, 0x20, 0xCB, 0x00, 0x00, 0x2D, 0x2D, 0x2D, 0x50, 0xC3, 0x00, 0x00,
                         0x2D, 0x2D, 0x2D}));
  EXPECT_EQ(tail, (Bytes{0xB0, 0x36, 0x00, 0x00, 0x2D, 0x2D, 0x2D}));
  EXPECT_EQ(hsscores[0], 52000);
  EXPECT_EQ(hsscores[19], 14000);
}

// resetscores puts the default table in memory whatever was there, and on disk.
TEST(HighScoreFile, ResetWritesTheDefaultOverAnyTable) {
  ScoreFolder folder;
  WriteFileBytes(kFile, kNamedFile);
  SetCurrentTable(UnsortedTable());
  resetscores();
  EXPECT_EQ(CurrentTable(), DefaultTable());
  EXPECT_EQ(ReadFileBytes(kFile), kDefaultFile);
}

}  // namespace
