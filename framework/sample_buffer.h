#pragma once
// Private to the sound facility: the buffers that decoded samples live in.
//
// A decoded track is tens of megabytes written once by the decoder. A plain vector would
// zero all of it first, on one thread, touching every page for the first time: that alone
// costs more than decoding a stretch of the track. Here growing a buffer leaves the new
// samples as they come (the decoder writes every one of them), so each page is first
// touched by the thread that decodes into it; and large buffers ask for huge pages, which
// take a few hundred page faults where small pages take thousands.

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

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
  // New elements are left uninitialised; copies and the like construct as usual.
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

using SampleBuffer = std::vector<std::int16_t, SampleAllocator<std::int16_t>>;
