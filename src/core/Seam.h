#pragma once
// The one way a test replaces a part of the program: the part is an
// interface, the program asks seam::Current for it, and a test installs its
// own for as long as a seam::Install object lives. The one before comes
// back when that object ends, on every path out of the test, so one test's
// fake never reaches the next. Window-free.

namespace seam {

namespace detail {
template <class Part>
Part*& Installed() {
  static Part* part = nullptr;
  return part;
}
}  // namespace detail

// The part in use: the one installed last, or real when none is.
template <class Part>
Part& Current(Part& real) {
  Part* installed = detail::Installed<Part>();
  return installed ? *installed : real;
}

// Puts replacement in place of the part in use while this object lives.
// Installs nest: the innermost one counts.
template <class Part>
class Install {
 public:
  explicit Install(Part& replacement) : before_(detail::Installed<Part>()) {
    detail::Installed<Part>() = &replacement;
  }
  ~Install() { detail::Installed<Part>() = before_; }
  Install(const Install&) = delete;
  Install& operator=(const Install&) = delete;

 private:
  Part* before_;
};

}  // namespace seam
