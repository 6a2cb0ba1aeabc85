/*
 * Forks and re-executes the test program inside namespaces where the only name server is a bound
 * socket that stays silent. The constructor prepares the strings the child needs, forks, then
 * blocks on a pipe: a Failure record means a setup step went wrong, while end of file means the
 * exec succeeded. The socket crosses the exec under a fixed descriptor number, which is how
 * lookupsHeard finds it in the new program. An environment variable tells that program it is the
 * child.
 */
#include "testing/HangingResolver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string_view>

#include "testing/TestEnvironment.h"

extern char** environ;

namespace vyx::testing {
namespace hanging_resolver_cpp {

constexpr const char* kInsideVariable = "VYX_HANGING_RESOLVER";
// Where the child finds the name server's socket; a number no test opens by itself.
constexpr int kNameServerDescriptor = 512;

// What the child could not do, sent to the parent before it gives up.
struct Failure {
    // Used by the parent as an index into kSteps, so the enum and the texts must keep the same
    // order.
    int step;  // a Step
    int error;
};

enum Step { kNamespaces, kUserMap, kPrivateMounts, kResolvConf, kLoopback, kNameServer, kExec };
constexpr const char* kSteps[] = {
    "make user, mount and network namespaces", "map the user into its namespace", "make the mounts private",
    "put the name server into /etc/resolv.conf", "bring the loopback link up", "start the name server",
    "start the test program",
};

// Sends the text in a single write, which the kernel requires for the id maps. There is no
// O_CREAT, so a missing file is a failure.
bool writeAll(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return written;
}

bool bringLoopbackUp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ifreq request{};
    std::memcpy(request.ifr_name, "lo", 3);
    // Reads the current flags first, so that setting IFF_UP leaves the others as they were.
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = short(request.ifr_flags | IFF_UP);
    up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    ::close(fd);
    return up;
}

// A UDP socket on the loopback name server's port that nobody ever answers from.
bool startNameServer() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    // Only a request: the result is ignored, and the system may grant less.
    const int room = 4 << 20;  // every query stays countable
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &room, sizeof room);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 53 is normally reserved; the bind is allowed because the child is root within its own
    // namespaces. The link must be up already, since a new network namespace starts with loopback
    // down.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
    // The copy made by dup2 has no close-on-exec flag, so it stays open in the new program and
    // collects queries from the start.
    return ::dup2(fd, kNameServerDescriptor) == kNameServerDescriptor;
}

// Everything the child needs, made before the fork: after it only system calls are safe.
struct ChildPlan {
    std::string uidMap, gidMap, resolvConf, program;
    std::vector<std::string> arguments, environment;
    // These point into the strings above. Moving the plan keeps them valid, but a copy would still
    // point into the original's strings.
    std::vector<char*> argv, envp;
    int keepDescriptor = -1;
};

[[noreturn]] void giveUp(int report, Step step) {
    // Saves errno before another call can change it.
    const Failure failure{step, errno};
    (void)!::write(report, &failure, sizeof failure);
    ::_exit(127);
}

// Runs between fork and exec, and the order matters: the user namespace gives the rights for the
// mounts, the link and the port, and the maps must be in place before those are used.
[[noreturn]] void runChild(const ChildPlan& plan, int report) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) giveUp(report, kNamespaces);
    // setgroups may be missing on old kernels; the maps say whether it worked.
    writeAll("/proc/self/setgroups", "deny");
    if (!writeAll("/proc/self/uid_map", plan.uidMap) || !writeAll("/proc/self/gid_map", plan.gidMap))
        giveUp(report, kUserMap);
    // Cuts the child's mount tree off from the machine's, so the bind mount below stays private to
    // the child.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) giveUp(report, kPrivateMounts);
    // Without the file the resolver asks 127.0.0.1 anyway, with shorter time-outs.
    if (::mount(plan.resolvConf.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0 && errno != ENOENT)
        giveUp(report, kResolvConf);
    if (!bringLoopbackUp()) giveUp(report, kLoopback);
    if (!startNameServer()) giveUp(report, kNameServer);
    // Clears close-on-exec here in the child, which leaves the parent's own descriptor flags
    // untouched.
    if (plan.keepDescriptor >= 0 && ::fcntl(plan.keepDescriptor, F_SETFD, 0) != 0) giveUp(report, kExec);
    ::execve(plan.program.c_str(), plan.argv.data(), plan.envp.data());
    // Reached only when execve failed, as a successful one does not return.
    giveUp(report, kExec);
}

std::string currentTestName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return test ? std::string(test->test_suite_name()) + "." + test->name() : "";
}

ChildPlan makePlan(const std::vector<std::string>& environment, int keepDescriptor) {
    ChildPlan plan;
    // Maps root inside to the current user outside, one id long: "0 1000 1" for user 1000. The ids
    // are read here because they would no longer show the real user once the namespace is made.
    plan.uidMap = "0 " + std::to_string(::getuid()) + " 1";
    plan.gidMap = "0 " + std::to_string(::getgid()) + " 1";
    plan.resolvConf = (testHome() / "resolv.conf").string();
    std::ofstream(plan.resolvConf) << "nameserver 127.0.0.1\noptions timeout:30 attempts:2\n";
    plan.program = std::filesystem::read_symlink("/proc/self/exe").string();
    plan.keepDescriptor = keepDescriptor;
    plan.arguments = {plan.program, "--gtest_filter=" + currentTestName()};
    // The child runs the one test whole: the parent's share of a sharded run is not its.
    // A variable given replaces the one inherited.
    auto replaced = [&](std::string_view entry) {
        for (const auto& given : environment) {
            // The name keeps its "=", so "STEP=quit" replaces STEP but not STEPS. Entries given
            // must therefore have the form NAME=value.
            const auto name = std::string_view(given).substr(0, given.find('=') + 1);
            if (entry.starts_with(name)) return true;
        }
        return entry.starts_with("GTEST_");
    };
    for (char** entry = environ; *entry; ++entry) {
        if (!replaced(*entry)) plan.environment.emplace_back(*entry);
    }
    plan.environment.push_back(std::string(kInsideVariable) + "=" + std::to_string(kNameServerDescriptor));
    plan.environment.insert(plan.environment.end(), environment.begin(), environment.end());
    // Pointers are taken only once the lists are complete, since growing a list could move its
    // strings.
    for (auto& word : plan.arguments) plan.argv.push_back(word.data());
    plan.argv.push_back(nullptr);
    for (auto& entry : plan.environment) plan.envp.push_back(entry.data());
    plan.envp.push_back(nullptr);
    return plan;
}

}  // namespace hanging_resolver_cpp

namespace detail = hanging_resolver_cpp;

HangingResolver::HangingResolver(const std::vector<std::string>& environment, int keepDescriptor) {
    const auto plan = detail::makePlan(environment, keepDescriptor);
    int report[2];
    // Close-on-exec is what signals success: a working execve closes the child's write end, and
    // the parent reads end of file.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        problem_ = std::string("no pipe: ") + std::strerror(errno);
        return;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        detail::runChild(plan, report[1]);
    }
    ::close(report[1]);
    if (pid < 0) {
        problem_ = std::string("cannot start a child: ") + std::strerror(errno);
        ::close(report[0]);
        return;
    }
    // Waits until the child has reported or executed. The parent has closed its own write end by
    // now; otherwise the read would never end on success.
    detail::Failure failure{};
    ssize_t got;
    do {
        got = ::read(report[0], &failure, sizeof failure);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == sizeof failure) {
        // Reaps the child, which is exiting by itself, and leaves pid_ at -1 so that started() is
        // false.
        problem_ = std::string("the child could not ") + detail::kSteps[failure.step] + ": " + std::strerror(failure.error);
        ::waitpid(pid, nullptr, 0);
        return;
    }
    pid_ = pid;
}

HangingResolver::~HangingResolver() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

int HangingResolver::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Forgets the process once it is reaped, so the destructor cannot signal a reused id, and a
    // second wait() gives -1.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HangingResolver::inside() {
    return std::getenv(detail::kInsideVariable) != nullptr;
}

int HangingResolver::lookupsHeard() {
    // Kept between calls, because reading a query removes it from the socket; the count covers the
    // child's whole life.
    static std::set<unsigned> ports;
    char packet[512];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // Drains what has arrived without waiting. Repeats from one port count once: two queries from
    // port 40001 and one from 40002 make 2.
    while (::recvfrom(detail::kNameServerDescriptor, packet, sizeof packet, MSG_DONTWAIT,
                      reinterpret_cast<sockaddr*>(&from), &length) >= 0) {
        ports.insert(ntohs(from.sin_port));
        // recvfrom overwrites the length with the size it used, so it is reset before the next
        // call.
        length = sizeof from;
    }
    return int(ports.size());
}

}  // namespace vyx::testing
