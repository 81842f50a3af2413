#include "ui/FontChoice.h"

#include <cstdlib>
#include <map>
#include <vector>

namespace ui {

namespace {

bool Near(int got, int want) { return std::abs(got - want) <= 1; }

LOGFONTW WithFace(LOGFONTW lf, const wchar_t* face) {
  lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
  return lf;
}

// What the system lists of one family: the character heights of its raster
// sizes, and whether it has a scalable member.
struct Family {
  std::vector<int> rasterHeights;
  bool scalable = false;
};

int CALLBACK ListMember(const LOGFONTW*, const TEXTMETRICW* tm, DWORD type, LPARAM out) {
  auto& family = *reinterpret_cast<Family*>(out);
  if (type & RASTER_FONTTYPE)
    family.rasterHeights.push_back(tm->tmHeight - tm->tmInternalLeading);
  else if (!(type & DEVICE_FONTTYPE))
    family.scalable = true;
  return 1;
}

// Listed once per face for the run; fonts are made once per size anyway.
const Family& FamilyOf(const std::wstring& face) {
  static std::map<std::wstring, Family> families;
  auto found = families.find(face);
  if (found != families.end()) return found->second;
  Family& family = families[face];
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(lf.lfFaceName, face.c_str(), LF_FACESIZE);
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  EnumFontFamiliesExW(dc.get(), &lf, ListMember, reinterpret_cast<LPARAM>(&family), 0);
  return family;
}

// The raster size of the family nearest to want, within a pixel; 0 if none.
int NearestRasterHeight(const Family& family, int want) {
  int best = 0;
  for (int h : family.rasterHeights)
    if (Near(h, want) && (!best || std::abs(h - want) < std::abs(best - want))) best = h;
  return best;
}

bool IsOwnSize(const Family& family, int charHeight) {
  for (int h : family.rasterHeights)
    if (h == charHeight) return true;
  return false;
}

// A scalable font of this face at pixelHeight, or none.
UniqueFont Scalable(LOGFONTW lf, int pixelHeight, bool sameFace) {
  lf.lfHeight = -pixelHeight;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  UniqueFont font(CreateFontIndirectW(&lf));
  const RealizedFont got = Realize(font.get());
  // The mapper answers a face it lacks with another: then this is not the
  // face's own scalable form.
  if (!got.scalable || !Near(got.charHeight, pixelHeight)) return {};
  if (sameFace && lstrcmpiW(got.face.c_str(), lf.lfFaceName) != 0) return {};
  return font;
}

}  // namespace

RealizedFont Realize(HFONT font) {
  RealizedFont r;
  if (!font) return r;
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  Selected selected(dc.get(), font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc.get(), &tm);
  wchar_t face[LF_FACESIZE] = L"";
  GetTextFaceW(dc.get(), LF_FACESIZE, face);
  r.face = face;
  r.charHeight = tm.tmHeight - tm.tmInternalLeading;
  r.cellHeight = tm.tmHeight;
  r.scalable = (tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0;
  return r;
}

UniqueFont CreateFontAt(const LOGFONTW& asked) {
  const int pixelHeight = -asked.lfHeight;
  UniqueFont font(CreateFontIndirectW(&asked));
  const RealizedFont got = Realize(font.get());
  if (got.scalable) {
    if (Near(got.charHeight, pixelHeight)) return font;
  } else {
    const Family& family = FamilyOf(got.face);
    if (Near(got.charHeight, pixelHeight) && IsOwnSize(family, got.charHeight)) return font;
    if (const int own = NearestRasterHeight(family, pixelHeight)) {
      LOGFONTW at = asked;
      at.lfHeight = -own;
      UniqueFont sized(CreateFontIndirectW(&at));
      if (Realize(sized.get()).charHeight == own) return sized;
    }
  }
  if (FamilyOf(asked.lfFaceName).scalable)
    if (UniqueFont own = Scalable(asked, pixelHeight, true)) return own;
  // The dialog face is the system's sans serif of the raster face's design.
  if (UniqueFont dialog = Scalable(WithFace(asked, L"MS Shell Dlg"), pixelHeight, false))
    return dialog;
  LOGFONTW swiss = WithFace(asked, L"");
  swiss.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  if (UniqueFont any = Scalable(swiss, pixelHeight, false)) return any;
  return font;
}

}  // namespace ui
