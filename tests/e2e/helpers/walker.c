#define COBJMACROS
#include <windows.h>
#include <oleacc.h>
#include <stdio.h>
#include <stdlib.h>

/* walker TITLE walk           every child of the window's client object, and
                               theirs, one line each, indented by depth:
                               role|name|value|shortcut|action|state|x,y,w,h
   walker TITLE do PATH        the default action of the child at PATH
                               (indices from 1, dots between the levels)
   walker TITLE hit X Y        the element at a screen point, one line
   walker TITLE focus          the element with the keyboard focus, one line
   walker TITLE windows X Y    the windows that WindowFromAccessibleObject gives for
                               the window object, the client object and the object
                               at a screen point (as its top-level window), and the
                               window found by title: four numbers
   walker TITLE nav ID DIR     accNavigate from the client's child ID (0: itself)
                               in direction DIR, one line, or "none" */

static void out(BSTR text) {
  char buf[1024];
  int n = text ? WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof buf, NULL, NULL) : 0;
  fputs(n > 0 ? buf : "", stdout);
  SysFreeString(text);
}

static void line(IAccessible *acc, long id, int depth) {
  VARIANT v, r;
  BSTR s;
  LONG x = 0, y = 0, w = 0, h = 0;
  int i;
  v.vt = VT_I4;
  v.lVal = id;
  for (i = 0; i < depth; i++) fputs("  ", stdout);
  VariantInit(&r);
  IAccessible_get_accRole(acc, v, &r);
  printf("%ld|", r.vt == VT_I4 ? r.lVal : -1L);
  s = NULL; IAccessible_get_accName(acc, v, &s); out(s); fputs("|", stdout);
  s = NULL; IAccessible_get_accValue(acc, v, &s); out(s); fputs("|", stdout);
  s = NULL; IAccessible_get_accKeyboardShortcut(acc, v, &s); out(s); fputs("|", stdout);
  s = NULL; IAccessible_get_accDefaultAction(acc, v, &s); out(s); fputs("|", stdout);
  VariantInit(&r);
  IAccessible_get_accState(acc, v, &r);
  IAccessible_accLocation(acc, &x, &y, &w, &h, v);
  printf("%ld|%ld,%ld,%ld,%ld\n", r.vt == VT_I4 ? r.lVal : -1L, x, y, w, h);
}

static IAccessible *as_acc(IDispatch *d) {
  IAccessible *acc = NULL;
  IDispatch_QueryInterface(d, &IID_IAccessible, (void **)&acc);
  IDispatch_Release(d);
  return acc;
}

static void walk(IAccessible *acc, int depth) {
  LONG n = 0, got = 0, i;
  VARIANT *kids;
  IAccessible_get_accChildCount(acc, &n);
  if (n <= 0) return;
  kids = calloc(n, sizeof *kids);
  AccessibleChildren(acc, 0, n, kids, &got);
  for (i = 0; i < got; i++) {
    if (kids[i].vt == VT_DISPATCH) {
      IAccessible *child = as_acc(kids[i].pdispVal);
      line(child, CHILDID_SELF, depth);
      walk(child, depth + 1);
      IAccessible_Release(child);
    } else {
      line(acc, kids[i].lVal, depth);
    }
  }
  free(kids);
}

int main(int argc, char **argv) {
  wchar_t title[256];
  HWND hwnd;
  IAccessible *acc = NULL;
  VARIANT v;
  if (argc < 3) return 2;
  /* Aware of each monitor's DPI, as screen readers are: the places the
     program's objects tell are in pixels of the display, and a process that
     is not aware gets and gives points scaled to 96 dpi (Wine 10 does so
     too), so that WindowFromPoint would look elsewhere. */
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, title, 256);
  CoInitialize(NULL);
  hwnd = FindWindowW(NULL, title);
  if (!hwnd || FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, &IID_IAccessible,
                                                 (void **)&acc)))
    return 3;
  if (!strcmp(argv[2], "walk")) {
    walk(acc, 0);
  } else if (!strcmp(argv[2], "do") && argc > 3) {
    char *p = argv[3];
    for (;;) {
      long index = strtol(p, &p, 10);
      if (*p == '.') {
        IDispatch *d = NULL;
        v.vt = VT_I4;
        v.lVal = index;
        if (IAccessible_get_accChild(acc, v, &d) != S_OK || !d) return 4;
        acc = as_acc(d);
        p++;
        continue;
      }
      v.vt = VT_I4;
      v.lVal = index;
      return FAILED(IAccessible_accDoDefaultAction(acc, v)) ? 5 : 0;
    }
  } else if (!strcmp(argv[2], "hit") && argc > 4) {
    VariantInit(&v);
    if (FAILED(IAccessible_accHitTest(acc, atol(argv[3]), atol(argv[4]), &v))) return 6;
    if (v.vt == VT_DISPATCH) line(as_acc(v.pdispVal), CHILDID_SELF, 0);
    else if (v.vt == VT_I4) line(acc, v.lVal, 0);
    else return 7;
  } else if (!strcmp(argv[2], "focus")) {
    VariantInit(&v);
    if (FAILED(IAccessible_get_accFocus(acc, &v))) return 8;
    if (v.vt == VT_DISPATCH) line(as_acc(v.pdispVal), CHILDID_SELF, 0);
    else if (v.vt == VT_I4) line(acc, v.lVal, 0);
    else return 9;
  } else if (!strcmp(argv[2], "windows") && argc > 4) {
    IAccessible *window = NULL, *at = NULL;
    HWND a = NULL, b = NULL, c = NULL;
    POINT pt;
    pt.x = atol(argv[3]);
    pt.y = atol(argv[4]);
    if (SUCCEEDED(AccessibleObjectFromWindow(hwnd, OBJID_WINDOW, &IID_IAccessible,
                                             (void **)&window)))
      WindowFromAccessibleObject(window, &a);
    WindowFromAccessibleObject(acc, &b);
    VariantInit(&v);
    if (SUCCEEDED(AccessibleObjectFromPoint(pt, &at, &v)) && at)
      WindowFromAccessibleObject(at, &c);
    printf("%lu %lu %lu %lu\n", (unsigned long)(ULONG_PTR)a, (unsigned long)(ULONG_PTR)b,
           (unsigned long)(ULONG_PTR)(c ? GetAncestor(c, GA_ROOT) : NULL),
           (unsigned long)(ULONG_PTR)hwnd);
  } else if (!strcmp(argv[2], "nav") && argc > 4) {
    VARIANT end;
    v.vt = VT_I4;
    v.lVal = atol(argv[3]);
    VariantInit(&end);
    if (IAccessible_accNavigate(acc, atol(argv[4]), v, &end) != S_OK) puts("none");
    else if (end.vt == VT_DISPATCH) line(as_acc(end.pdispVal), CHILDID_SELF, 0);
    else if (end.vt == VT_I4) line(acc, end.lVal, 0);
    else return 10;
  } else {
    return 2;
  }
  fflush(stdout);
  return 0;
}
