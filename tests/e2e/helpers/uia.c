#include <windows.h>
#include <ole2.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* uia TITLE probe         "ok", or why UI Automation cannot read the window
   uia TITLE walk          the window's element and every descendant, found by
                           a tree walker (TrueCondition), one line each, indented by
                           depth: type|name|value|focusable,focused,offscreen|
                           invoke,value patterns available|x,y,w,h ("-": none)
   uia TITLE all           FindAll(TreeScope_Descendants, TrueCondition), the
                           same lines without indentation
   uia TITLE frame         the window's rectangle: x y w h
   uia TITLE invoke PATH   the Invoke pattern of the element at PATH (indices
                           from 1 under the window, dots between levels)
   uia TITLE set PATH TEXT the Value pattern's SetValue on the element at PATH

   The headers of older toolchains declare none of the client interfaces, so
   the few methods used are called by their places in the vtables. Properties
   and patterns are asked for with GetCurrentPropertyValueEx and
   GetCurrentPatternAs: Wine 10 leaves the plain forms as stubs. */

static const GUID CLSID_CUIAutomation_ = {0xff48dba4, 0x60ef, 0x4201,
                                          {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
static const GUID IID_IUIAutomation_ = {0x30cbe57d, 0xd9d0, 0x452a,
                                        {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
static const GUID IID_InvokePattern = {0xfb377fbe, 0x8ea6, 0x46d5,
                                       {0x9c, 0x73, 0x64, 0x99, 0x64, 0x2d, 0x30, 0x59}};
static const GUID IID_ValuePattern = {0xa94cd8b1, 0x0844, 0x4cd6,
                                      {0x9d, 0x2d, 0x64, 0x05, 0x37, 0xab, 0x39, 0xe9}};

enum { TRUE_CONDITION = 21, ELEMENT_FROM_HANDLE = 6, CREATE_WALKER = 13 };
enum { FIRST_CHILD = 4, NEXT_SIBLING = 6 };
enum { FIND_ALL = 6, GET_PROPERTY = 11, GET_PATTERN = 14 };
enum { ARRAY_LENGTH = 3, ARRAY_ELEMENT = 4 };
enum { INVOKE = 3, SET_VALUE = 3, CURRENT_VALUE = 4 };
enum { CHILDREN = 2, DESCENDANTS = 4 };

typedef void *obj;
#define SLOT(o, n) (((void **)*(void **)(o))[n])
typedef HRESULT(WINAPI *fn_p)(obj, obj *);
typedef HRESULT(WINAPI *fn_hp)(obj, HWND, obj *);
typedef HRESULT(WINAPI *fn_ip)(obj, int, obj *);
typedef HRESULT(WINAPI *fn_iop)(obj, int, obj, obj *);
typedef HRESULT(WINAPI *fn_iv)(obj, int, BOOL, VARIANT *);
typedef HRESULT(WINAPI *fn_igp)(obj, int, const GUID *, obj *);
typedef HRESULT(WINAPI *fn_pi)(obj, int *);
typedef HRESULT(WINAPI *fn_b)(obj, BSTR);
typedef HRESULT(WINAPI *fn_op)(obj, obj, obj *);
typedef HRESULT(WINAPI *fn_pb)(obj, BSTR *);
typedef HRESULT(WINAPI *fn)(obj);

static void release(obj o) {
  if (o) ((ULONG(WINAPI *)(obj))SLOT(o, 2))(o);
}

static obj automation, condition, walker;

static void out(BSTR text) {
  char buf[1024];
  int n = text ? WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof buf, NULL, NULL) : 0;
  fputs(n > 0 ? buf : "", stdout);
}

static long number(obj e, int id) {
  VARIANT v;
  long n = -1;
  VariantInit(&v);
  if (SUCCEEDED(((fn_iv)SLOT(e, GET_PROPERTY))(e, id, FALSE, &v))) {
    if (v.vt == VT_I4) n = v.lVal;
    else if (v.vt == VT_BOOL) n = v.boolVal ? 1 : 0;
  }
  VariantClear(&v);
  return n;
}

static void line(obj e, int depth) {
  VARIANT v;
  obj pattern = NULL;
  BSTR value = NULL;
  int i;
  for (i = 0; i < depth; i++) fputs("  ", stdout);
  printf("%ld|", number(e, 30003)); /* ControlType */
  VariantInit(&v);
  if (SUCCEEDED(((fn_iv)SLOT(e, GET_PROPERTY))(e, 30005, FALSE, &v)) && v.vt == VT_BSTR)
    out(v.bstrVal); /* Name */
  VariantClear(&v);
  fputs("|", stdout);
  /* The value through the pattern, as a reader asks for it. */
  if (SUCCEEDED(((fn_igp)SLOT(e, GET_PATTERN))(e, 10002, &IID_ValuePattern, &pattern)) && pattern) {
    if (SUCCEEDED(((fn_pb)SLOT(pattern, CURRENT_VALUE))(pattern, &value))) out(value);
    SysFreeString(value);
    release(pattern);
  }
  /* IsKeyboardFocusable, HasKeyboardFocus, IsOffscreen; IsInvokePatternAvailable,
     IsValuePatternAvailable */
  printf("|%ld,%ld,%ld|%ld,%ld|", number(e, 30009), number(e, 30008), number(e, 30022),
         number(e, 30031), number(e, 30043));
  VariantInit(&v);
  if (SUCCEEDED(((fn_iv)SLOT(e, GET_PROPERTY))(e, 30001, FALSE, &v)) && /* BoundingRectangle */
      v.vt == (VT_ARRAY | VT_R8) &&
      v.parray->rgsabound[0].cElements == 4) {
    double *r = v.parray->pvData;
    printf("%.0f,%.0f,%.0f,%.0f\n", r[0], r[1], r[2], r[3]);
  } else {
    printf("-\n");
  }
  VariantClear(&v);
}

/* The elements of FindAll at SCOPE; their count in *count. */
static obj find(obj e, int scope, int *count) {
  obj all = NULL;
  *count = 0;
  if (FAILED(((fn_iop)SLOT(e, FIND_ALL))(e, scope, condition, &all)) || !all) return NULL;
  ((fn_pi)SLOT(all, ARRAY_LENGTH))(all, count);
  return all;
}

static obj item(obj all, int i) {
  obj e = NULL;
  ((fn_ip)SLOT(all, ARRAY_ELEMENT))(all, i, &e);
  return e;
}

/* The tree through a walker over every element: FindAll over an element's children
   runs on past it into its siblings under Wine 10 when it has none. */
static obj first_child(obj e) {
  obj child = NULL;
  ((fn_op)SLOT(walker, FIRST_CHILD))(walker, e, &child);
  return child;
}

static obj next_sibling(obj e) {
  obj next = NULL;
  ((fn_op)SLOT(walker, NEXT_SIBLING))(walker, e, &next);
  return next;
}

static void walk(obj e, int depth) {
  obj child = first_child(e);
  while (child) {
    obj next;
    line(child, depth);
    walk(child, depth + 1);
    next = next_sibling(child);
    release(child);
    child = next;
  }
}

static obj at(obj e, char *path) {
  while (*path) {
    long index = strtol(path, &path, 10);
    obj child = first_child(e);
    while (child && --index > 0) {
      obj next = next_sibling(child);
      release(child);
      child = next;
    }
    if (!child) return NULL;
    e = child;
    if (*path == '.') path++;
  }
  return e;
}

int main(int argc, char **argv) {
  wchar_t title[256];
  HWND hwnd;
  obj root = NULL;
  HRESULT hr;
  if (argc < 3) return 2;
  setvbuf(stdout, NULL, _IONBF, 0);
  /* Aware of each monitor's DPI, as screen readers are. */
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, title, 256);
  CoInitializeEx(NULL, COINIT_MULTITHREADED);
  hwnd = FindWindowW(NULL, title);
  if (!hwnd) return 3;
  hr = CoCreateInstance(&CLSID_CUIAutomation_, NULL, CLSCTX_INPROC_SERVER, &IID_IUIAutomation_,
                        &automation);
  if (FAILED(hr) || !automation) {
    printf("CoCreateInstance(CLSID_CUIAutomation) failed: 0x%08lx\n", (unsigned long)hr);
    return 0;
  }
  hr = ((fn_p)SLOT(automation, TRUE_CONDITION))(automation, &condition);
  if (FAILED(hr) || !condition) {
    printf("CreateTrueCondition failed: 0x%08lx\n", (unsigned long)hr);
    return 0;
  }
  hr = ((fn_op)SLOT(automation, CREATE_WALKER))(automation, condition, &walker);
  if (FAILED(hr) || !walker) {
    printf("CreateTreeWalker failed: 0x%08lx\n", (unsigned long)hr);
    return 0;
  }
  hr = ((fn_hp)SLOT(automation, ELEMENT_FROM_HANDLE))(automation, hwnd, &root);
  if (FAILED(hr) || !root) {
    printf("ElementFromHandle failed: 0x%08lx\n", (unsigned long)hr);
    return 0;
  }
  if (!strcmp(argv[2], "frame")) {
    RECT r;
    GetWindowRect(hwnd, &r);
    printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  } else if (!strcmp(argv[2], "probe")) {
    int n;
    obj all = find(root, DESCENDANTS, &n);
    if (n > 0) puts("ok");
    else printf("FindAll(TreeScope_Descendants) found %d elements\n", n);
    release(all);
  } else if (!strcmp(argv[2], "walk")) {
    line(root, 0);
    walk(root, 1);
  } else if (!strcmp(argv[2], "all")) {
    int n, i;
    obj all = find(root, DESCENDANTS, &n);
    for (i = 0; i < n; i++) {
      obj e = item(all, i);
      if (e) line(e, 0);
      release(e);
    }
    release(all);
  } else if (!strcmp(argv[2], "invoke") && argc > 3) {
    obj e = at(root, argv[3]), pattern = NULL;
    if (!e || FAILED(((fn_igp)SLOT(e, GET_PATTERN))(e, 10000, &IID_InvokePattern, &pattern)) ||
        !pattern)
      return 5;
    if (FAILED(((fn)SLOT(pattern, INVOKE))(pattern))) return 6;
  } else if (!strcmp(argv[2], "set") && argc > 4) {
    obj e = at(root, argv[3]), pattern = NULL;
    wchar_t text[256];
    BSTR b;
    if (!e || FAILED(((fn_igp)SLOT(e, GET_PATTERN))(e, 10002, &IID_ValuePattern, &pattern)) ||
        !pattern)
      return 5;
    MultiByteToWideChar(CP_UTF8, 0, argv[4], -1, text, 256);
    b = SysAllocString(text);
    if (FAILED(((fn_b)SLOT(pattern, SET_VALUE))(pattern, b))) return 6;
  } else {
    return 2;
  }
  fflush(stdout);
  return 0;
}
