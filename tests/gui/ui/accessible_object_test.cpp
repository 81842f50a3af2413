// Our objects as the system's own clients use them: each tells its window
// (WindowFromAccessibleObject, for every element a point finds too), lists
// its children through an enumerator, and moves in every direction a
// screen reader asks for, in reading order.
#include <oleidl.h>

#include "AccessibleWalk.h"
#include "MainFixture.h"

namespace gui {
namespace {

HWND WindowOf(IAccessible* object) {
  HWND hwnd = nullptr;
  if (FAILED(WindowFromAccessibleObject(object, &hwnd))) return nullptr;
  return hwnd;
}

// The element a navigation lands on, as a row; role 0 for none.
AccRow Navigate(const AccRef& parent, long from, long direction) {
  VARIANT end;
  VariantInit(&end);
  const HRESULT hr = parent->accNavigate(direction, Id(from), &end);
  if (hr != S_OK) return {0, {}, {}, {}};
  if (end.vt == VT_I4) {
    parent->AddRef();
    return RowOf({AccRef(parent.get()), end.lVal});
  }
  if (end.vt != VT_DISPATCH) return {-1, {}, {}, {}};
  IAccessible* acc = nullptr;
  end.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&acc));
  end.pdispVal->Release();
  return RowOf({AccRef(acc), CHILDID_SELF});
}

class SystemAccessibilityTest : public MainWindowTest {
 protected:
  // Row by name among the main window's children (1-based id).
  long IdOf(const std::string& name) {
    const std::vector<AccRow> rows = Walk(form->Handle());
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == name) return static_cast<long>(i + 1);
    ADD_FAILURE() << "no " << name;
    return 0;
  }
};

TEST_F(SystemAccessibilityTest, EveryObjectAndEveryPointTellsItsWindow) {
  const HWND main = form->Handle();
  const AccRef window = WindowObject(main), client = ClientObject(main);
  ASSERT_TRUE(window);
  ASSERT_TRUE(client);
  EXPECT_EQ(WindowOf(window.get()), main);
  EXPECT_EQ(WindowOf(client.get()), main);
  // A windowless element is found only through the object a point gives.
  int windowless = 0;
  for (const AccChild& child : ChildrenOf(client)) {
    if (StateOf(child) & STATE_SYSTEM_INVISIBLE) continue;
    const RECT r = LocationOf(child);
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    IAccessible* found = nullptr;
    VARIANT id;
    VariantInit(&id);
    ASSERT_EQ(AccessibleObjectFromPoint(middle, &found, &id), S_OK) << NameOf(child);
    const AccRef at(found);
    const HWND own = WindowOf(at.get());
    if (child.id == CHILDID_SELF) {
      EXPECT_EQ(own, WindowOf(child.object.get())) << NameOf(child);
      EXPECT_EQ(GetAncestor(own, GA_ROOT), main) << NameOf(child);
    } else {
      ++windowless;
      EXPECT_EQ(own, main) << NameOf(child);
    }
  }
  EXPECT_EQ(windowless, 13);  // the big swatch, the marks, the small swatches, the notations
}

TEST_F(SystemAccessibilityTest, ChildrenThroughTheEnumeratorAsThroughEachChild) {
  const AccRef client = ClientObject(form->Handle());
  IEnumVARIANT* raw = nullptr;
  ASSERT_EQ(client->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&raw)), S_OK);
  LONG count = 0;
  ASSERT_EQ(client->get_accChildCount(&count), S_OK);
  std::vector<VARIANT> all(static_cast<size_t>(count) + 1);
  ULONG got = 0;
  ASSERT_EQ(raw->Reset(), S_OK);
  EXPECT_EQ(raw->Next(static_cast<ULONG>(count) + 1, all.data(), &got), S_FALSE);
  ASSERT_EQ(got, static_cast<ULONG>(count));
  for (LONG i = 0; i < count; ++i) {
    SCOPED_TRACE(i + 1);
    VARIANT& v = all[static_cast<size_t>(i)];
    IDispatch* own = nullptr;
    const HRESULT hr = client->get_accChild(Id(i + 1), &own);
    if (hr == S_OK) {
      ASSERT_EQ(v.vt, VT_DISPATCH);
      IAccessible *a = nullptr, *b = nullptr;
      own->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&a));
      v.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&b));
      EXPECT_EQ(WindowOf(a), WindowOf(b));
      a->Release();
      b->Release();
      own->Release();
    } else {
      EXPECT_EQ(v.vt, VT_I4);
      EXPECT_EQ(v.lVal, i + 1);
    }
    VariantClear(&v);
  }
  // Skip and a clone keep the place.
  ASSERT_EQ(raw->Reset(), S_OK);
  EXPECT_EQ(raw->Skip(2), S_OK);
  IEnumVARIANT* copy = nullptr;
  ASSERT_EQ(raw->Clone(&copy), S_OK);
  VARIANT third;
  VariantInit(&third);
  EXPECT_EQ(copy->Next(1, &third, nullptr), S_OK);
  EXPECT_EQ(third.vt, VT_I4);
  EXPECT_EQ(third.lVal, 3);
  EXPECT_EQ(raw->Skip(static_cast<ULONG>(count)), S_FALSE);
  copy->Release();
  raw->Release();
}

TEST_F(SystemAccessibilityTest, NavigationInEveryDirectionFollowsTheReadingOrder) {
  const AccRef client = ClientObject(form->Handle());
  const std::vector<AccChild> children = ChildrenOf(client);
  const std::vector<AccRow> rows = Walk(form->Handle());
  const long n = static_cast<long>(rows.size());
  ASSERT_GT(n, 2);
  EXPECT_EQ(Navigate(client, CHILDID_SELF, NAVDIR_FIRSTCHILD), rows.front());
  EXPECT_EQ(Navigate(client, CHILDID_SELF, NAVDIR_LASTCHILD), rows.back());
  const AccRow none{0, {}, {}, {}};
  for (long i = 1; i <= n; ++i) {
    SCOPED_TRACE(rows[static_cast<size_t>(i - 1)].name);
    EXPECT_EQ(Navigate(client, i, NAVDIR_NEXT), i < n ? rows[static_cast<size_t>(i)] : none);
    EXPECT_EQ(Navigate(client, i, NAVDIR_PREVIOUS),
              i > 1 ? rows[static_cast<size_t>(i - 2)] : none);
  }
  // The arrows: across a line and from line to line, as the window shows them.
  struct {
    const char* from;
    long direction;
    const char* to;
  } cases[] = {
      {"Red", NAVDIR_RIGHT, "Copy Red value"},
      {"Copy Red value", NAVDIR_LEFT, "Red"},
      {"Red", NAVDIR_DOWN, "Green"},
      {"Green", NAVDIR_DOWN, "Blue"},
      {"Copy Blue value", NAVDIR_UP, "Copy Green value"},
      {"Gray 0", NAVDIR_RIGHT, "Gray 64"},
      {"Gray 255", NAVDIR_LEFT, "Gray 192"},
      {"Red", NAVDIR_LEFT, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(Navigate(client, IdOf(c.from), c.direction).name, c.to);
  }
}

}  // namespace
}  // namespace gui
