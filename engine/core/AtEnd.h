#pragma once
// What a routine shows for a moment, put away however the routine ends:
//
//   Routine boostManager::Flikker() {
//     nOMONEY->setEnabled(true);
//     auto hide = atEnd([notice = nOMONEY] { if (notice.live()) notice->setEnabled(false); });
//     co_await wait::seconds(1);
//   }   // `hide` runs here, when the wait is over ...
//
// ... or when the routine is ended before that: its object hidden, its component destroyed,
// stopCoroutine. The world destroys an ended routine (and with it its locals) at the end of
// that frame, so the function runs then. The routine's component may be gone by that time:
// the function reaches what it puts away through weak references captured by value (Ref),
// never through `this`. It must not throw. `dismiss()` keeps what was shown.
#include <utility>

namespace engine {

template <class F>
class [[nodiscard]] AtEnd {
 public:
  explicit AtEnd(F f) : f_(std::move(f)) {}
  AtEnd(AtEnd&& o) noexcept : f_(std::move(o.f_)), armed_(std::exchange(o.armed_, false)) {}
  AtEnd(const AtEnd&) = delete;
  AtEnd& operator=(const AtEnd&) = delete;
  AtEnd& operator=(AtEnd&&) = delete;
  ~AtEnd() {
    if (armed_) f_();
  }
  void dismiss() { armed_ = false; }

 private:
  F f_;
  bool armed_ = true;
};

template <class F>
AtEnd<F> atEnd(F f) {
  return AtEnd<F>(std::move(f));
}

}  // namespace engine
