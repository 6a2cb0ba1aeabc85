#pragma once
// Runs the current test again in a child process where no name lookup is ever answered, so
// that a test can show what a host that never resolves does to the code under test.
//
// The child has user, mount and network namespaces of its own: only its loopback link is
// up, and its /etc/resolv.conf names a name server on the loopback address that reads every
// query and never replies. A lookup of any name that /etc/hosts does not hold waits for the
// system resolver's own time-outs (a minute). The child inherits the test's standard output
// and error; it runs with HangingResolver::inside() true and the environment given (each
// variable replacing one of the same name).
//
//   TEST(Suite, AHostThatNeverResolves) {
//       if (!testing::HangingResolver::inside()) {
//           testing::HangingResolver child({"STEP=quit"});
//           if (!child.started()) GTEST_SKIP() << child.problem();
//           EXPECT_EQ(child.wait(), 0);
//           return;
//       }
//       ... in the child: lookups hang; HangingResolver::lookupsHeard() counts them ...
//   }
//
// Machines that let no process make those namespaces (some containers) leave started()
// false with the reason in problem(): such a test cannot be run there, and skips saying why.
//
// Threading: main thread only.

#include <sys/types.h>

#include <string>
#include <vector>

namespace vyx::testing {

class HangingResolver {
public:
    // Starts the child. `keepDescriptor` (when not -1) stays open in it under the same number.
    explicit HangingResolver(const std::vector<std::string>& environment, int keepDescriptor = -1);
    ~HangingResolver();  // ends a child still running
    HangingResolver(const HangingResolver&) = delete;
    HangingResolver& operator=(const HangingResolver&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& problem() const { return problem_; }
    // The child's exit status once it has ended; -1 when it did not end normally.
    int wait();

    // Whether this process is such a child.
    static bool inside();
    // Inside: how many lookups have asked the name server so far, told apart by the port
    // each asked from (a lookup asks from a port of its own).
    static int lookupsHeard();

private:
    pid_t pid_ = -1;
    std::string problem_;
};

}  // namespace vyx::testing
