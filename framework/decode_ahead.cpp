// Background decoding of the registered content: one thread a sound (a long sound splits
// further as it decodes), one thread for all the images in turn.
#include "framework/decode_ahead.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "framework/embedded.h"

namespace {

struct Entry {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  bool is_sound = false;
  bool done = false;  // the result is in (or nobody will decode it: see `ahead`)
  bool ahead = true;  // false: no thread could be had, the load decodes it itself
  bool taken = false;
  bool ok = false;
  DecodedSound sound;
  DecodedImage image;
};

struct State {
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<Entry> entries;  // fixed before the first thread starts
  std::vector<std::thread> threads;
};

// Never destroyed: the threads are joined at exit, before static destruction.
State& Ahead() {
  static State* state = new State;
  return *state;
}

bool StartsWith(const EmbeddedBytes& file, const char* magic, std::size_t length) {
  return file.size >= length && std::memcmp(file.data, magic, length) == 0;
}

void Decode(Entry& entry) {
  DecodedSound sound;
  DecodedImage image;
  const bool ok = entry.is_sound ? DecodeSoundBytes(entry.data, entry.size, sound)
                                 : DecodePng(entry.data, entry.size, image);
  State& state = Ahead();
  std::lock_guard lock(state.mutex);
  entry.ok = ok;
  entry.sound = std::move(sound);
  entry.image = std::move(image);
  entry.done = true;
  state.finished.notify_all();
}

void GiveUp(const std::vector<Entry*>& entries) {
  State& state = Ahead();
  std::lock_guard lock(state.mutex);
  for (Entry* entry : entries) entry->ahead = false, entry->done = true;
}

void Launch(std::vector<Entry*> entries) {
  try {
    Ahead().threads.emplace_back([entries] {
      for (Entry* entry : entries) Decode(*entry);
    });
  } catch (const std::system_error&) {
    GiveUp(entries);
  }
}

void JoinAll() {
  for (std::thread& thread : Ahead().threads) {
    if (thread.joinable()) thread.join();
  }
}

// The entry for these bytes, once decoded; null when they were not decoded ahead.
Entry* TakeEntry(std::unique_lock<std::mutex>& lock, const unsigned char* data, std::size_t size,
                 bool is_sound) {
  for (Entry& entry : Ahead().entries) {
    if (entry.data != data || entry.size != size || entry.is_sound != is_sound || entry.taken) {
      continue;
    }
    Ahead().finished.wait(lock, [&] { return entry.done; });
    entry.taken = true;
    return entry.ahead ? &entry : nullptr;
  }
  return nullptr;
}

// Hands over the result for these bytes (its `ok` and its `result` member) once decoded.
template <class Result>
bool TakeDecoded(const unsigned char* data, std::size_t size, bool is_sound, Result Entry::*result,
                 bool& ok, Result& out) {
  std::unique_lock lock(Ahead().mutex);
  Entry* entry = TakeEntry(lock, data, size, is_sound);
  if (!entry) return false;
  ok = entry->ok;
  out = std::move(entry->*result);
  return true;
}

}  // namespace

void StartDecodingAhead() {
  static bool started = false;
  if (started) return;
  started = true;
  State& state = Ahead();
  for (const EmbeddedBytes& file : RegisteredEmbeddedFiles()) {
    const bool sound = StartsWith(file, "OggS", 4);
    if (!sound && !StartsWith(file, "\x89PNG", 4)) continue;
    Entry& entry = state.entries.emplace_back();
    entry.data = file.data;
    entry.size = file.size;
    entry.is_sound = sound;
  }
  if (state.entries.empty()) return;
  std::atexit(JoinAll);
  std::vector<Entry*> images;
  for (Entry& entry : state.entries) {
    if (entry.is_sound) {
      Launch({&entry});
    } else {
      images.push_back(&entry);
    }
  }
  if (!images.empty()) Launch(images);
}

bool TakeSoundDecodedAhead(const unsigned char* data, std::size_t size, bool& ok,
                           DecodedSound& out) {
  return TakeDecoded(data, size, true, &Entry::sound, ok, out);
}

bool TakeImageDecodedAhead(const unsigned char* data, std::size_t size, bool& ok,
                           DecodedImage& out) {
  return TakeDecoded(data, size, false, &Entry::image, ok, out);
}
