/*
 * Reads the accessible objects of a window and turns their answers into plain strings, rows and
 * rectangles that tests can compare. A window handle becomes an owned client object, that object
 * is split into children, and each child is an object paired with the ID to pass it, which the
 * query functions use together. A second part records accessibility events in one list shared by
 * the whole process, which fills only as messages are pumped.
 */
#include "AccessibleWalk.h"

#include "GuiTest.h"
#include "ui/Win.h"

namespace gui {

namespace {

// Takes ownership: the BSTR is freed here, so a caller must not use it afterwards. Null gives an
// empty string.
std::string Take(BSTR text) {
  if (!text) return {};
  std::string utf8 = ui::Narrow(std::wstring(text, SysStringLen(text)));
  SysFreeString(text);
  return utf8;
}

// Adds a reference first because the returned AccRef will release one of its own.
AccRef Self(const AccRef& object) {
  object->AddRef();
  return AccRef(object.get());
}

}  // namespace

VARIANT Id(long id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

std::ostream& operator<<(std::ostream& os, const AccRow& row) {
  // Switches back to decimal so that later numbers on the same stream are not printed in hex; role
  // 43 shows as 0x2b.
  return os << "{0x" << std::hex << row.role << std::dec << ", \"" << row.name << "\", \""
            << row.value << "\", \"" << row.shortcut << "\"}";
}

AccRef& AccRef::operator=(AccRef&& o) noexcept {
  // Without this check, moving an object onto itself would release its reference and then null the
  // pointer.
  if (this != &o) {
    if (p_) p_->Release();
    p_ = o.p_;
    o.p_ = nullptr;
  }
  return *this;
}

AccRef::~AccRef() {
  if (p_) p_->Release();
}

AccRef ClientObject(HWND hwnd) {
  IAccessible* acc = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&acc))))
    return AccRef();
  return AccRef(acc);
}

AccRef WindowObject(HWND hwnd) {
  IAccessible* acc = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_WINDOW), IID_IAccessible,
                                        reinterpret_cast<void**>(&acc))))
    return AccRef();
  return AccRef(acc);
}

std::vector<AccChild> ChildrenOf(const AccRef& parent) {
  std::vector<AccChild> out;
  LONG count = 0;
  if (FAILED(parent->get_accChildCount(&count)) || count <= 0) return out;
  std::vector<VARIANT> children(static_cast<size_t>(count));
  LONG got = 0;
  if (FAILED(AccessibleChildren(parent.get(), 0, count, children.data(), &got))) return out;
  // Goes by the number actually filled in, which can be lower than the count asked for.
  for (LONG i = 0; i < got; ++i) {
    VARIANT& v = children[static_cast<size_t>(i)];
    if (v.vt == VT_DISPATCH) {
      IAccessible* acc = nullptr;
      v.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&acc));
      // The array's reference belongs to the caller; QueryInterface has added a separate one for
      // the AccRef.
      v.pdispVal->Release();
      out.push_back({AccRef(acc), CHILDID_SELF});
    } else {
      // A simple element has no object of its own, so it holds its parent's, which stays alive
      // even after the caller drops its AccRef.
      out.push_back({Self(parent), v.vt == VT_I4 ? v.lVal : -1});
    }
  }
  return out;
}

AccRow RowOf(const AccChild& child) {
  AccRow row{0, {}, {}, {}};
  const VARIANT id = Id(child.id);
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(child.object->get_accRole(id, &role)) && role.vt == VT_I4) row.role = role.lVal;
  BSTR text = nullptr;
  if (SUCCEEDED(child.object->get_accName(id, &text))) row.name = Take(text);
  // Take has freed the previous string, so the stale pointer is cleared before reuse.
  text = nullptr;
  if (SUCCEEDED(child.object->get_accValue(id, &text))) row.value = Take(text);
  text = nullptr;
  if (SUCCEEDED(child.object->get_accKeyboardShortcut(id, &text))) row.shortcut = Take(text);
  return row;
}

std::vector<AccRow> Walk(HWND hwnd) {
  std::vector<AccRow> rows;
  AccRef client = ClientObject(hwnd);
  if (!client) return rows;
  for (const AccChild& child : ChildrenOf(client)) rows.push_back(RowOf(child));
  return rows;
}

std::string NameOf(const AccChild& child) {
  BSTR text = nullptr;
  child.object->get_accName(Id(child.id), &text);
  return Take(text);
}

std::string SelfText(const AccRef& object,
                     HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
  BSTR text = nullptr;
  if (FAILED((object.get()->*get)(Id(CHILDID_SELF), &text))) return {};
  return Take(text);
}

std::string DefaultActionOf(const AccChild& child) {
  BSTR text = nullptr;
  child.object->get_accDefaultAction(Id(child.id), &text);
  return Take(text);
}

long StateOf(const AccChild& child) {
  VARIANT state;
  VariantInit(&state);
  // The failure value -1 has every bit set, so any flag tested against it appears present.
  if (FAILED(child.object->get_accState(Id(child.id), &state)) || state.vt != VT_I4) return -1;
  return state.lVal;
}

RECT LocationOf(const AccChild& child) {
  LONG x = 0, y = 0, w = 0, h = 0;
  child.object->accLocation(&x, &y, &w, &h, Id(child.id));
  // accLocation gives a size, not a far corner: x 10 and width 30 make right 40.
  return {x, y, x + w, y + h};
}

AccRow HitAt(const AccRef& parent, POINT screen) {
  VARIANT hit;
  VariantInit(&hit);
  if (FAILED(parent->accHitTest(screen.x, screen.y, &hit))) return {-1, {}, {}, {}};
  // ID 0 here means the parent itself was hit, and its own row is returned.
  if (hit.vt == VT_I4) return RowOf({Self(parent), hit.lVal});
  if (hit.vt == VT_DISPATCH) {
    IAccessible* acc = nullptr;
    hit.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&acc));
    hit.pdispVal->Release();
    return RowOf({AccRef(acc), CHILDID_SELF});
  }
  // Role -1 marks no hit, as when the point lies outside the object and the variant comes back
  // empty.
  return {-1, {}, {}, {}};
}

namespace {
struct Heard {
  DWORD event;
  HWND hwnd;
  LONG object, child;
};
// The hook callback receives no user pointer, so the list has to be reachable without a
// HeardEvents object.
std::vector<Heard>& HeardSoFar() {
  static std::vector<Heard> heard;
  return heard;
}
void CALLBACK Listen(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  HeardSoFar().push_back({event, hwnd, object, child});
}
}  // namespace

HeardEvents::HeardEvents()
    : hook_(SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE, nullptr, &Listen,
                            GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT)) {
  EXPECT_NE(hook_, nullptr) << "no event hook";
  Clear();
}

HeardEvents::~HeardEvents() {
  if (hook_) UnhookWinEvent(hook_);
}

void HeardEvents::Clear() {
  // Pumping first brings in events still waiting, so they are discarded too instead of turning up
  // in a later Heard.
  Pump();
  HeardSoFar().clear();
}

bool HeardEvents::Heard(DWORD event, HWND hwnd, LONG object, LONG child) const {
  Pump();
  for (const auto& h : HeardSoFar())
    if (h.event == event && h.hwnd == hwnd && h.object == object && h.child == child) return true;
  return false;
}

HRESULT DoDefault(const AccChild& child) {
  const HRESULT hr = child.object->accDoDefaultAction(Id(child.id));
  Pump();
  return hr;
}

}  // namespace gui
