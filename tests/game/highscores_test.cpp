#include "game/highscores.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/score_files.h"

namespace {

const char kFile[] = "highscores.dat";
// The plain temporary name and the one a save of this process tries first: things left or
// planted under either must not matter.
const char kOldTemp[] = "highscores.dat.tmp";
const std::string kOwnTemp = std::string(kFile) + ".tmp" + std::to_string(getpid());

// Root ignores file permissions. The cases that need an unwritable folder or file take the
// permission overrides out of this thread's effective capabilities while the table code
// runs, and give them back afterwards.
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

enum class Restriction {
  kNone,
  kReadOnlyFolder,
  kUnreadableFile,  // mode 0
  kUnwritableFile,  // made so by the case: read-only, or another user's
  kFileSizeLimit,   // no file may grow past 100 bytes
};

rlimit saved_size_limit;

// True when the restriction really holds for this process, tried by doing what it forbids
// (access() would answer for the real user, whose capabilities stay whole).
bool Restrict(Restriction restriction) {
  if (restriction == Restriction::kNone) return true;
  if (restriction == Restriction::kFileSizeLimit) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_size_limit);
    const rlimit small{100, saved_size_limit.rlim_max};
    return setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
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
  const int probe = open(kFile, restriction == Restriction::kUnwritableFile ? O_WRONLY : O_RDONLY);
  if (probe < 0) return true;
  close(probe);
  return false;
}

void Unrestrict(Restriction restriction) {
  if (restriction == Restriction::kFileSizeLimit) setrlimit(RLIMIT_FSIZE, &saved_size_limit);
  SetPermissionOverrides(true);
  chmod(".", 0755);
}

struct FileState {
  enum Kind { kRegular, kDirectory, kFifo, kDevice, kAbsent } kind;
  Bytes bytes;
  mode_t mode = 0;  // the permission bits afterwards, when not 0
  int owner = -1;   // the owner's user id afterwards, when not -1
};
FileState FileHolding(const Bytes& bytes, mode_t mode = 0, int owner = -1) {
  return {FileState::kRegular, bytes, mode, owner};
}

struct ScoreFileCase {
  std::string name;
  std::function<void()> prepare;  // runs in the fresh folder
  Restriction restriction;
  bool save;                     // savescores after the load ...
  std::function<void()> change;  // ... with this change to the table first, when given
  Table table;                   // in memory at the end
  FileState file;                // "highscores.dat" at the end (followed when a link)
  // The regular file that "highscores.dat" names; everything else in the folder must be
  // left as the case prepared it.
  std::string table_file = kFile;
  // The writes that fail, each saying so in one line with this reason.
  int failed_writes = 0;
  std::string reason = "";
};

// What a failed write says.
std::string Complaints(int count, const std::string& reason) {
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += "Brivanta: could not save highscores.dat: " + reason + "\n";
  return lines;
}

void PutFile(const Bytes& bytes) {
  WriteFileBytes(kFile, bytes);
}

// What the folder holds, every entry but `except` described by its kind and content.
std::map<std::string, std::string> FolderContents(const std::string& except) {
  std::map<std::string, std::string> contents;
  namespace fs = std::filesystem;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
    const std::string name = entry.path().lexically_relative(".").string();
    if (name == except) continue;
    const fs::file_status status = entry.symlink_status();
    std::string& what = contents[name];
    if (fs::is_symlink(status)) {
      what = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      const Bytes bytes = ReadFileBytes(name).value_or(Bytes{});
      what = "file of " + std::to_string(bytes.size()) +
             " bytes: " + std::string(bytes.begin(), bytes.end());
    } else if (fs::is_directory(status)) {
      what = "folder";
    } else if (fs::is_fifo(status)) {
      what = "fifo";
    } else {
      what = "other";
    }
  }
  return contents;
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
const Bytes kRaisedFile = EncodeTable(20, WithTopScore(NamedTable(), 99999));

void RaiseTop() {
  hsscores[0] = 99999;
}

// With no table file (so that the load writes one) and then a save, something of every kind
// in the way of the temporary file, under the old name and under this process's: both
// writes go through, and what was there stays as it was (a link's target untouched, a
// dangling link's never made).
std::vector<ScoreFileCase> ObstacleCases() {
  struct Obstacle {
    const char* what;
    std::function<void(const std::string&)> plant;
  };
  const Obstacle obstacles[] = {
      {"Symlink",
       [](const std::string& name) {
         WriteFileBytes("victim.dat", {'k', 'e', 'e', 'p'});
         std::filesystem::create_symlink("victim.dat", name);
       }},
      {"DanglingSymlink",
       [](const std::string& name) { std::filesystem::create_symlink("nowhere.dat", name); }},
      {"Fifo", [](const std::string& name) { mkfifo(name.c_str(), 0644); }},
      {"Directory", [](const std::string& name) { std::filesystem::create_directory(name); }},
  };
  const std::pair<const char*, std::string> places[] = {{"AtTheOldTemporaryName", kOldTemp},
                                                        {"AtThisProcesssTemporaryName", kOwnTemp}};
  std::vector<ScoreFileCase> cases;
  for (const auto& [where, name] : places) {
    for (const Obstacle& obstacle : obstacles) {
      cases.push_back({std::string(obstacle.what) + where,
                       [plant = obstacle.plant, name = name] { plant(name); }, Restriction::kNone,
                       true, RaiseTop, WithTopScore(DefaultTable(), 99999),
                       FileHolding(EncodeTable(20, WithTopScore(DefaultTable(), 99999)))});
    }
  }
  return cases;
}

std::vector<ScoreFileCase> Cases() {
  std::vector<ScoreFileCase> cases = {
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
       WithTopScore(NamedTable(), 99999), FileHolding(kRaisedFile)},
      {"SaveKeepsThePermissionBits",
       [] {
         PutFile(kNamedFile);
         chmod(kFile, 0604);
       },
       Restriction::kNone, true, RaiseTop, WithTopScore(NamedTable(), 99999),
       FileHolding(kRaisedFile, 0604)},
      {"StaleTemporaryFileDoesNotSpoilTheSave",
       [] {
         PutFile(kNamedFile);
         WriteFileBytes(kOldTemp, Bytes(500, 0x77));
       },
       Restriction::kNone, true, RaiseTop, WithTopScore(NamedTable(), 99999),
       FileHolding(kRaisedFile)},
      {"DirectoryOfThatName",
       [] { std::filesystem::create_directory(kFile); },
       Restriction::kNone,
       true,
       nullptr,
       DefaultTable(),
       {FileState::kDirectory, {}},
       kFile,
       2,
       "Is a directory"},
      // Neither the load nor the saves wait for a reader; the FIFO is left in place.
      {"FifoOfThatName",
       [] { mkfifo(kFile, 0644); },
       Restriction::kNone,
       true,
       RaiseTop,
       WithTopScore(DefaultTable(), 99999),
       {FileState::kFifo, {}},
       kFile,
       2,
       "not a regular file"},
      // A device is not written to, not even one that takes every byte and fails.
      {"LinkToDevFull",
       [] { std::filesystem::create_symlink("/dev/full", kFile); },
       Restriction::kNone,
       true,
       RaiseTop,
       WithTopScore(DefaultTable(), 99999),
       {FileState::kDevice, {}},
       "",
       2,
       "not a regular file"},
      // The save writes where the link points, and the link stays.
      {"SymlinkedTableUpdatedThroughTheLink",
       [] {
         std::filesystem::create_directory("shared");
         WriteFileBytes("shared/scores.dat", kNamedFile);
         std::filesystem::create_symlink("shared/scores.dat", kFile);
       },
       Restriction::kNone, true, RaiseTop, WithTopScore(NamedTable(), 99999),
       FileHolding(kRaisedFile), "shared/scores.dat"},
      {"DanglingSymlinkedTableMadeWhereTheLinkPoints",
       [] {
         std::filesystem::create_directory("shared");
         std::filesystem::create_symlink("shared/scores.dat", kFile);
       },
       Restriction::kNone, false, nullptr, DefaultTable(), FileHolding(kDefaultFile),
       "shared/scores.dat"},
      {"FailingWriteLeavesTheOldFile", [] { PutFile(kNamedFile); }, Restriction::kFileSizeLimit,
       true, RaiseTop, WithTopScore(NamedTable(), 99999), FileHolding(kNamedFile), kFile, 1,
       "File too large"},
      {"UnreadableFileKeptWithTheDefaultInMemory", [] { PutFile(kNamedFile); },
       Restriction::kUnreadableFile, false, nullptr, DefaultTable(), FileHolding(kNamedFile)},
      // Files that a write in place could not touch are not replaced either.
      {"ReadOnlyTableLeftAlone",
       [] {
         PutFile(kNamedFile);
         chmod(kFile, 0444);
       },
       Restriction::kUnwritableFile, true, RaiseTop, WithTopScore(NamedTable(), 99999),
       FileHolding(kNamedFile, 0444), kFile, 1, "Permission denied"},
      {"AnotherUsersUnreadableTableLeftAlone",
       [] {
         PutFile(kNamedFile);
         chmod(kFile, 0600);
         if (chown(kFile, 65534, 65534) != 0) std::perror("chown");
       },
       Restriction::kUnwritableFile, true, RaiseTop, WithTopScore(DefaultTable(), 99999),
       FileHolding(kNamedFile, 0600), kFile, 1, "Permission denied"},
      // Another user's table that this user may write keeps its owner.
      {"AnotherUsersWritableTableKeepsItsOwner",
       [] {
         PutFile(kNamedFile);
         chmod(kFile, 0666);
         if (chown(kFile, 65534, 65534) != 0) std::perror("chown");
       },
       Restriction::kNone, true, RaiseTop, WithTopScore(NamedTable(), 99999),
       FileHolding(kRaisedFile, 0666, 65534)},
      {"UnwritableFolderWithoutFile",
       [] {},
       Restriction::kReadOnlyFolder,
       false,
       nullptr,
       DefaultTable(),
       {FileState::kAbsent, {}},
       kFile,
       1,
       "Permission denied"},
      // Where no new file can be made beside the table, a writable table is written in place.
      {"UnwritableFolderWithOtherCountWritesTheDefaultInPlace", [] { PutFile(kOtherCountFile); },
       Restriction::kReadOnlyFolder, false, nullptr, DefaultTable(), FileHolding(kDefaultFile)},
      {"UnwritableFolderWithWritableTableSavedInPlace",
       [] {
         PutFile(Append(kNamedFile, {1, 2, 3}));
         chmod(kFile, 0640);
       },
       Restriction::kReadOnlyFolder, true, RaiseTop, WithTopScore(NamedTable(), 99999),
       FileHolding(kRaisedFile, 0640)},
  };
  for (ScoreFileCase& c : ObstacleCases()) cases.push_back(std::move(c));
  return cases;
}

void PrintTo(const ScoreFileCase& c, std::ostream* out) {
  *out << c.name;
}

class ScoreFileTest : public ::testing::TestWithParam<ScoreFileCase> {};

TEST_P(ScoreFileTest, LoadAndSave) {
  const ScoreFileCase& c = GetParam();
  TempWorkingFolder folder("scores");
  c.prepare();
  const auto before = FolderContents(c.table_file);
  createscoretable();
  if (!Restrict(c.restriction)) {
    Unrestrict(c.restriction);
    GTEST_SKIP() << "file permissions are not enforced for this process";
  }
  testing::internal::CaptureStderr();
  loadscores();
  if (c.save) {
    if (c.change) c.change();
    savescores();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  Unrestrict(c.restriction);

  EXPECT_EQ(said, Complaints(c.failed_writes, c.reason));
  EXPECT_EQ(CurrentTable(), c.table);
  struct stat info;
  const bool exists = stat(kFile, &info) == 0;
  switch (c.file.kind) {
    case FileState::kRegular: {
      ASSERT_TRUE(exists && S_ISREG(info.st_mode));
      if (c.file.mode) {
        EXPECT_EQ(info.st_mode & 07777, c.file.mode);
      }
      if (c.file.owner >= 0) {
        EXPECT_EQ(static_cast<int>(info.st_uid), c.file.owner);
      }
      chmod(kFile, 0644);
      EXPECT_EQ(ReadFileBytes(kFile), c.file.bytes);
      break;
    }
    case FileState::kDirectory:
      EXPECT_TRUE(exists && S_ISDIR(info.st_mode));
      break;
    case FileState::kFifo:
      EXPECT_TRUE(exists && S_ISFIFO(info.st_mode));
      break;
    case FileState::kDevice:
      EXPECT_TRUE(exists && S_ISCHR(info.st_mode));
      break;
    case FileState::kAbsent:
      EXPECT_FALSE(exists);
      break;
  }
  // Nothing left behind, nothing else touched.
  EXPECT_EQ(FolderContents(c.table_file), before);
}

INSTANTIATE_TEST_SUITE_P(HighScoreFile, ScoreFileTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// The default table on disk, byte for byte where it is easy to get wrong: the count, the
// byte order of the scores and the names.
TEST(HighScoreFile, DefaultFileBeginsAndEndsWithTheListedBytes) {
  TempWorkingFolder folder("scores");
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

// A process id that no process has (one that ran and ended).
pid_t EndedProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

// What saves that were killed left, the save removes; only that. Of the names a save of
// this table gives its temporary file, regular files of this user whose process has ended
// go, and nothing else: not a link, a folder or a FIFO of such a name, not another user's
// file, not a file of a process that runs, not a name of another pattern or another table.
TEST(HighScoreFile, ASaveRemovesWhatKilledSavesLeftAndNothingElse) {
  TempWorkingFolder folder("scores");
  WriteFileBytes(kFile, kNamedFile);
  const std::string temp = std::string(kFile) + ".tmp";
  const std::string ended = std::to_string(EndedProcess());
  const std::vector<std::string> removed = {temp + ended, temp + ended + "-0123456789ab"};
  for (const std::string& name : removed) WriteFileBytes(name, Bytes(141, 1));
  // Files of other names: a process that runs, not quite the pattern, another table.
  for (const std::string& name :
       {temp + std::to_string(getppid()), temp + "0" + ended, temp + ended + "-0123456789AB",
        temp + ended + "-0123456789a", temp + ended + "x", "other.dat.tmp" + ended})
    WriteFileBytes(name, Bytes(141, 2));
  // Things of the very names a killed save leaves, that are not its files.
  const std::string ended2 = temp + std::to_string(EndedProcess());
  std::filesystem::create_directory("shared");
  WriteFileBytes("shared/victim.dat", {'k', 'e', 'e', 'p'});
  std::filesystem::create_symlink("shared/victim.dat", ended2);
  std::filesystem::create_directory(ended2 + "-00000000000a");
  mkfifo((ended2 + "-00000000000b").c_str(), 0644);
  WriteFileBytes(ended2 + "-00000000000c", Bytes(141, 3));
  const bool chowned = chown((ended2 + "-00000000000c").c_str(), 65534, 65534) == 0;
  if (!chowned) std::filesystem::remove(ended2 + "-00000000000c");
  auto expected = FolderContents(kFile);
  for (const std::string& name : removed) expected.erase(name);

  createscoretable();
  loadscores();
  savescores();
  EXPECT_EQ(ReadFileBytes(kFile), kNamedFile);
  EXPECT_EQ(FolderContents(kFile), expected);
  if (!chowned) std::printf("another user's file not tried: chown is not allowed here\n");
}

// resetscores puts the default table in memory whatever was there, and on disk.
TEST(HighScoreFile, ResetWritesTheDefaultOverAnyTable) {
  TempWorkingFolder folder("scores");
  WriteFileBytes(kFile, kNamedFile);
  SetCurrentTable(UnsortedTable());
  resetscores();
  EXPECT_EQ(CurrentTable(), DefaultTable());
  EXPECT_EQ(ReadFileBytes(kFile), kDefaultFile);
}

}  // namespace
