#pragma once
// Hook slots with owners. A lower module that must reach one above it (the block game asking
// for a panel, an advert, the clock's view) calls a slot; the upper module fills the slot
// with Connect() and keeps the returned connection as a member. When the connection goes
// (its component is destroyed) the slot is back to its default by itself, so no filler keeps
// a list of slots to put back.
//
// A later filler takes the slot over: the earlier connection then leaves it alone when it
// goes, so a panel of the next scene built before the last one's is destroyed keeps its slot.
// Assigning a function (the program's wiring, a test's recorder) replaces what is called but
// keeps the owner: when the owner goes, the slot is back to its default all the same.
//
// Slots live in process-wide tables that outlive every component. Main thread only.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// Releases what it holds when it goes away; move-only.
class HookConnection {
 public:
  HookConnection() = default;
  explicit HookConnection(std::function<void()> release) : release_(std::move(release)) {}
  HookConnection(HookConnection&& other) noexcept : release_(std::exchange(other.release_, {})) {}
  HookConnection& operator=(HookConnection&& other) noexcept {
    if (this != &other) {
      Release();
      release_ = std::exchange(other.release_, {});
    }
    return *this;
  }
  HookConnection(const HookConnection&) = delete;
  HookConnection& operator=(const HookConnection&) = delete;
  ~HookConnection() { Release(); }

  void Release() {
    if (auto release = std::exchange(release_, {})) release();
  }
  bool Connected() const { return static_cast<bool>(release_); }

 private:
  std::function<void()> release_;
};

// The connections one component holds; they all go with it.
class HookConnections {
 public:
  HookConnections& operator+=(HookConnection connection) {
    connections_.push_back(std::move(connection));
    return *this;
  }
  void ReleaseAll() { connections_.clear(); }
  bool Empty() const { return connections_.empty(); }

 private:
  std::vector<HookConnection> connections_;
};

template <class Signature>
class HookSlot;

template <class R, class... Args>
class HookSlot<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  explicit HookSlot(Function byDefault) : default_(std::move(byDefault)), current_(default_) {}
  // A copy is a snapshot of what the slot calls now (a test's recorder wraps it) and has no
  // owner. A table assigned from a fresh one (a hook table's Reset) gets the defaults; live
  // connections then find the slot no longer theirs and leave it alone.
  HookSlot(const HookSlot& other) : default_(other.default_), current_(other.current_) {}
  HookSlot& operator=(const HookSlot& other) {
    if (this == &other) return *this;
    default_ = other.default_;
    current_ = other.current_;
    owner_ = 0;
    return *this;
  }
  HookSlot& operator=(Function fn) {
    current_ = fn ? std::move(fn) : default_;
    return *this;
  }

  R operator()(Args... args) const { return current_(std::forward<Args>(args)...); }

  // Fills the slot until the connection goes away.
  [[nodiscard]] HookConnection Connect(Function fn) {
    current_ = fn ? std::move(fn) : default_;
    const uint64_t id = ++Generation();
    owner_ = id;
    return HookConnection([this, id] {
      if (owner_ != id) return;
      current_ = default_;
      owner_ = 0;
    });
  }

  bool Filled() const { return owner_ != 0; }

 private:
  static uint64_t& Generation() {
    static uint64_t generation = 0;
    return generation;
  }

  Function default_;
  Function current_;
  uint64_t owner_ = 0;  // the connection filling the slot, 0 when none
};

}  // namespace eng
