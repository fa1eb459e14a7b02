#pragma once
// Private to the sound facility: turning the bytes of a sound file into 16-bit samples, and
// the buffers those samples live in.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

// The mixer's rate: every sound is stored at it.
inline constexpr int kMixRate = 44100;
// Decoded sounds longer than this (in frames at the mixer's rate) are refused.
inline constexpr long kMaxSoundFrames = 30L * 60 * kMixRate;
// Source rates outside this range are refused: below it a tiny file would swell into a
// huge one at the mixer's rate.
inline constexpr int kMinSourceRate = 1000;
inline constexpr int kMaxSourceRate = 384000;

// Memory for decoded samples. Large buffers ask for huge pages, which take a few hundred
// page faults where small pages take thousands; elements are made without a value, for
// SampleBuffer to hand to the code that writes them.
template <class T>
struct SampleAllocator {
  using value_type = T;
  // From this size on a buffer is aligned to, and advised for, huge pages.
  static constexpr std::size_t kHugeFrom = std::size_t{4} << 20;
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  SampleAllocator() = default;
  template <class U>
  SampleAllocator(const SampleAllocator<U>&) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kHugeFrom) return static_cast<T*>(::operator new(bytes));
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (!p) throw std::bad_alloc();
    madvise(p, rounded, MADV_HUGEPAGE);  // a hint: without it the pages are small
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < kHugeFrom) {
      ::operator delete(p);
    } else {
      std::free(p);
    }
  }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const SampleAllocator<U>&) const {
    return true;
  }
};

// Decoded samples, interleaved. A decoded track is tens of megabytes written once by the
// decoder: a plain vector would zero all of it first, on one thread, touching every page
// for the first time, which alone costs more than decoding a stretch of the track. Here the
// buffer grows only by samples copied in or by samples a writer fills, and it keeps a
// writer's samples only when the writer reports that it wrote every one of them; so each
// page is first touched by the thread that decodes into it, and no sample is ever read that
// nothing wrote.
class SampleBuffer {
 public:
  std::size_t size() const { return samples_.size(); }
  bool empty() const { return samples_.empty(); }
  const std::int16_t* data() const { return samples_.data(); }
  std::int16_t operator[](std::size_t i) const { return samples_[i]; }
  bool operator==(const SampleBuffer& other) const { return samples_ == other.samples_; }

  void clear() { samples_.clear(); }
  void reserve(std::size_t n) { samples_.reserve(n); }
  // Appends n samples copied from `from`.
  void Append(const std::int16_t* from, std::size_t n) {
    samples_.insert(samples_.end(), from, from + n);
  }
  // Grows by n samples that write(std::int16_t* first) fills. True, and they are kept, when
  // the writer returns true, which it does only once it has written all n; otherwise the
  // buffer is left as it was.
  template <class Writer>
  bool AppendWritten(std::size_t n, Writer&& write) {
    const std::size_t at = samples_.size();
    samples_.resize(at + n);
    if (write(samples_.data() + at)) return true;
    samples_.resize(at);
    return false;
  }

 private:
  std::vector<std::int16_t, SampleAllocator<std::int16_t>> samples_;
};

struct DecodedSound {
  SampleBuffer samples;  // interleaved, `channels` per frame
  int channels = 0;      // 1 or 2
  int rate = 0;          // frames per second
};

// Ogg Vorbis, one or two channels, at its own rate, exactly as vorbisfile reads it. A long
// stream is decoded in stretches side by side, as many as the processor's threads and its
// length make worth it.
bool DecodeOggVorbis(const unsigned char* data, std::size_t size, DecodedSound& out);
// The same in `pieces` stretches (1: straight through on the calling thread); the samples
// are the same whatever the count.
bool DecodeOggVorbisInPieces(const unsigned char* data, std::size_t size, int pieces,
                             DecodedSound& out);

// Recognises the format by its content and leaves the sound at the mixer's rate.
// False for anything that is not a complete WAV or Ogg Vorbis sound of 1 or 2 channels.
bool DecodeSoundBytes(const unsigned char* data, std::size_t size, DecodedSound& out);
