#pragma once
// Reference-counted objects and the doubly linked list the game keeps them in.
//
// An object lives as long as something refers to it: a list, a global, a field, or the
// code that is running with it. A walk over a list stands on the next element before its
// body runs, so the body may remove the element it is visiting (or the current element of
// an outer walk over another list) and the walk goes on with the element after it.

#include <list>
#include <memory>

template <class T>
using Ref = std::shared_ptr<T>;

// A new object with every field at its zero value (0, 0.0, null or the empty string).
template <class T>
Ref<T> NewObject() {
  return std::make_shared<T>();
}

template <class T>
class TList {
  using Items = std::list<Ref<T>>;

 public:
  // Walk iterator: holds its own reference to the current element and has already
  // stepped onto the next one, so removing the current element is safe.
  class Walker {
   public:
    Walker() = default;
    Walker(typename Items::iterator next, typename Items::iterator end) : next_(next), end_(end) {
      Advance();
    }
    const Ref<T>& operator*() const { return current_; }
    Walker& operator++() {
      Advance();
      return *this;
    }
    bool operator!=(const Walker& other) const { return current_ != other.current_; }

   private:
    void Advance() {
      if (next_ == end_) {
        current_.reset();
      } else {
        current_ = *next_;
        ++next_;
      }
    }
    typename Items::iterator next_{};
    typename Items::iterator end_{};
    Ref<T> current_;
  };

  Walker begin() { return Walker(items_.begin(), items_.end()); }
  Walker end() { return Walker(); }

  void AddLast(Ref<T> object) { items_.push_back(std::move(object)); }

  // Unlinks the first element that is this very object; nothing when there is none.
  void Remove(const Ref<T>& object) {
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (*it == object) {
        items_.erase(it);
        return;
      }
    }
  }

  void Clear() { items_.clear(); }

 private:
  Items items_;
};

template <class T>
Ref<TList<T>> NewList() {
  return std::make_shared<TList<T>>();
}

template <class T, class U>
void AddLast(const Ref<TList<T>>& list, Ref<U> object) {
  list->AddLast(std::move(object));
}

template <class T, class U>
void Remove(const Ref<TList<T>>& list, const Ref<U>& object) {
  list->Remove(object);
}

template <class T>
void Clear(const Ref<TList<T>>& list) {
  list->Clear();
}
