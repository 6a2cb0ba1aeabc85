#pragma once
// Groups changes of standalone compositing layers (Layer.h) the way the platform's implicit
// transactions do: while a transaction with an animation duration above 0 is open, every
// change of such a layer's bounds, position, transform, opacity, background colour or
// contents is recorded on that layer as an animation under its key path ("bounds",
// "position", "transform", "opacity", "backgroundColor", "contents"), from the old value to
// the new, ending on the run loop's clock after the duration. The new value applies at once.
// Outside a transaction, or with duration 0, nothing is recorded.
//
//   Transaction::begin();
//   Transaction::setAnimationDuration(0.04);
//   imageLayer->setOpacity(0.5);   // recorded under "opacity" for 0.04 s
//   Transaction::commit();
//
// Transactions nest; the innermost one's duration counts. A view's own layer is not such a
// layer: its geometry follows the view, whose changes animate through ui::animate.
//
// Threading: main thread only.

namespace vyx::ui {

class Transaction {
public:
    static void begin();
    static void commit();  // closes the innermost open transaction; without one, nothing
    // The innermost open transaction's; 0 when none is open.
    static double animationDuration();
    static void setAnimationDuration(double seconds);
};

}  // namespace vyx::ui
