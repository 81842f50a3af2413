#pragma once
// What a screen reader is told about a control: what its class says of
// itself (Control::AccessibleSelf), and what the window adds or puts in its
// place (Control::Accessible; empty fields leave the class's answer).
// Window-free.
#include <functional>
#include <string>
#include <vector>

namespace ui {

class Control;

// The roles in use, numbered as Active Accessibility numbers them.
enum class AccRole : long {
  Default = -1,  // the kind's own role
  None = 0,      // not shown to a screen reader; its children take its place
  Client = 0x0A,
  Link = 0x1E,
  List = 0x21,
  ListItem = 0x22,
  PageTab = 0x25,
  Graphic = 0x28,
  StaticText = 0x29,
  EditableText = 0x2A,
  PushButton = 0x2B,
  Animation = 0x36,
  PageTabList = 0x3C,
  ScrollBar = 0x03,
};

// What a screen reader hears of one element.
struct AccessibleDescription {
  AccRole role = AccRole::None;
  std::string name, value, description, shortcut, actionName;  // UTF-8
};

// The name of the action that a press or a click is.
extern const char kPressAction[];

// What the window says of one of its controls, over what the control says.
struct Accessibility {
  AccRole role = AccRole::Default;
  std::string name;  // UTF-8
  std::string description;
  std::string shortcut;                // a key that does its action, "Ctrl+1"
  std::function<std::string()> value;  // UTF-8
  // Whether it shows anything now, where its being visible does not say.
  std::function<bool()> shown;
  // The default action's name, and what it does; without a function it
  // does what a click does.
  std::string actionName;
  std::function<void()> action;
  // Controls drawn as part of this one (the letters of one word): not
  // shown themselves, their area belongs to this one.
  std::vector<const Control*> joins;
  // For a list: the value and the action name of each item
  // (AccessibleItems.h asks these).
  std::function<std::string(int)> itemValue;
  std::string itemActionName;
};

// A caption as a screen reader says it: without the "&" that marks the
// access key ("&&" stands for one "&").
std::string CaptionText(const std::string& caption);
// The keyboard shortcut that a caption's access key gives ("&WinColors"
// gives "Alt+W"), or "" without one.
std::string AccessKeyText(const std::string& caption);

}  // namespace ui
