/*
 * Keeps a stack of durations, one entry for each open transaction with the innermost last.
 * Beginning and committing push and pop, while the duration calls read or change the last entry.
 */
#include "platform/ui/Transaction.h"

#include <vector>

#include "platform/core/MainThread.h"
#include "platform/core/SharedInstances.h"

namespace vyx::ui {
namespace transaction_cpp {

// The durations of the open transactions, innermost last.
std::vector<double>& openTransactions() {
    static std::vector<double> stack;
    static std::vector<double>& enrolled = core::enrolShared(stack);
    return enrolled;
}

}  // namespace transaction_cpp

void Transaction::begin() {
    core::checkMainThread("a transaction");
    // A nested transaction starts at 0 rather than taking over the outer one's duration.
    transaction_cpp::openTransactions().push_back(0);
}

void Transaction::commit() {
    core::checkMainThread("a transaction");
    auto& open = transaction_cpp::openTransactions();
    if (!open.empty()) open.pop_back();
}

double Transaction::animationDuration() {
    const auto& open = transaction_cpp::openTransactions();
    return open.empty() ? 0 : open.back();
}

void Transaction::setAnimationDuration(double seconds) {
    auto& open = transaction_cpp::openTransactions();
    // Without an open transaction the duration is dropped.
    if (!open.empty()) open.back() = seconds;
}

}  // namespace vyx::ui
