#pragma once
// The events that controls raise, each with the component that raised it.
#include <cstdint>
#include <functional>
#include <variant>

#include "ui/Win.h"

namespace ui {

class Component;

enum class MouseButton { Left, Right, Middle };

// Keys and buttons held during an event.
using ShiftState = unsigned;
constexpr ShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32,
                     ssDouble = 64;

// Owner-draw item state.
constexpr unsigned odSelected = 1, odFocused = 2, odDisabled = 4;

using NotifyEvent = std::function<void(Component& sender)>;
using MouseEvent =
    std::function<void(Component& sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Component& sender, ShiftState shift, int x, int y)>;
// key is the virtual key code; a handler may set it to 0 to swallow the key.
using KeyEvent = std::function<void(Component& sender, uint16_t& key, ShiftState shift)>;
// An owner-drawn item to paint: its index, its rectangle and its od* state.
using DrawItemEvent =
    std::function<void(Component& sender, int index, const RECT& rect, unsigned state)>;

// A form's handler as the loader finds it by name: one of the event kinds.
using HandlerRef = std::variant<NotifyEvent, MouseEvent, MouseMoveEvent, KeyEvent, DrawItemEvent>;

}  // namespace ui
