#pragma once
// Views, layers, timers and screens belong to the main thread. Debug builds (and so the
// sanitizer build the tests run in) stop the program with a message naming what was touched
// when one of them is used from another thread, at the call rather than as a corrupted tree
// later; release builds check nothing.
//
//   void View::setAlpha(double alpha) {
//       core::checkMainThread("a view");
//       ...
//
// Notifications keep the platform's rule and are delivered on the posting thread, so an
// observer that touches the UI from a background post is caught here too.

namespace vyx::core {

#ifdef NDEBUG
inline void checkMainThread(const char* /*what*/) {}
#else
void checkMainThread(const char* what);
#endif

}  // namespace vyx::core
