#pragma once
// Runs a function when the scope ends, however it ends: for the undoing
// that no handle owner covers (a flag, a pointer that is only valid inside).
#include <utility>

namespace ui {

template <typename F>
class Finally {
 public:
  explicit Finally(F undo) : undo_(std::move(undo)) {}
  ~Finally() { undo_(); }
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;

 private:
  F undo_;
};

}  // namespace ui
