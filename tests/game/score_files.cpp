#include "tests/game/score_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "game/highscores.h"

ScoreFolder::ScoreFolder() {
  previous_ = std::filesystem::current_path().string();
  char pattern[] = "/tmp/brivanta-scores-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
  path_ = pattern;
  if (chdir(path_.c_str()) != 0) throw std::runtime_error("cannot enter temporary folder");
}

ScoreFolder::~ScoreFolder() {
  if (chdir(previous_.c_str()) != 0) return;
  chmod(path_.c_str(), 0755);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::optional<Bytes> ReadFileBytes(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Bytes EncodeTable(int count, const Table& table) {
  Bytes bytes{static_cast<std::uint8_t>(count)};
  for (const auto& [score, name] : table) {
    const auto v = static_cast<std::uint32_t>(score);
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    for (char c : name) bytes.push_back(static_cast<std::uint8_t>(c));
  }
  return bytes;
}

Table DefaultTable() {
  Table table;
  for (int i = 0; i < 20; i++) table.emplace_back(52000 - 2000 * i, "---");
  return table;
}

Table NamedTable() {
  Table table = DefaultTable();
  for (int i = 0; i < 20; i++) {
    table[i].second =
        String("N") + static_cast<char>('0' + i / 10) + static_cast<char>('0' + i % 10);
  }
  return table;
}

Table CurrentTable() {
  Table table;
  for (std::size_t i = 0; i < hsscores.size() && i < hsnames.size(); i++) {
    table.emplace_back(hsscores[i], hsnames[i]);
  }
  return table;
}

void SetCurrentTable(const Table& table) {
  createscoretable();
  for (std::size_t i = 0; i < table.size() && i < hsscores.size(); i++) {
    hsscores[i] = table[i].first;
    hsnames[i] = table[i].second;
  }
}
