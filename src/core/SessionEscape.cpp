/*
 * Keeps the open escapes as a linked list through the objects themselves, headed by one global
 * pointer: construction pushes, destruction pops, and a run walks from the newest outward.
 */
#include "core/SessionEscape.h"

#include <exception>
#include <utility>

namespace ui {

namespace {

SessionEscape* g_innermost = nullptr;

}  // namespace

SessionEscape::SessionEscape(std::function<void()> escape)
    : escape_(std::move(escape)), outer_(g_innermost) {
  g_innermost = this;
}

SessionEscape::~SessionEscape() {
  // Boxes close in the reverse order of their opening.
  if (g_innermost == this) g_innermost = outer_;
}

void RunSessionEscapes(const std::function<void(const std::exception&)>& onError) {
  for (SessionEscape* open = g_innermost; open; open = open->outer_) {
    std::function<void()> escape = std::move(open->escape_);
    // Emptied before the call, so that a second run, even one started inside escape, does not
    // repeat it.
    open->escape_ = nullptr;
    if (!escape) continue;
    try {
      escape();
    } catch (const std::exception& e) {
      if (onError) onError(e);
    }
  }
}

}  // namespace ui
