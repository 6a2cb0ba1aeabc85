// Runs the vyxlive program as a person does, against the devserver on loopback: the demo
// script end to end, and a script that names no file.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/AppServer.h"
#include "devserver/DemoStandIns.h"
#include "devserver/PhotoLibrary.h"
#include "testing/TestEnvironment.h"

extern char** environ;

namespace vyx::program_test {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

class ProgramTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(devserver::PhotoLibrary::write(home() / "library"));
    }

    // The program in `folder` (its working folder and a fresh VYX_HOME) with the arguments,
    // reading `input` on standard input, against stand-ins of its own, so that runs side by
    // side meet the fixtures' state each; `finishProgram` collects its end. -1 when it cannot start.
    pid_t startProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                       const std::string& input = "") {
        std::filesystem::create_directories(folder / "home");
        writeFile(folder / "in.txt", input);
        std::vector<std::string> words = {VYX_PROGRAM, "--settings", startServers(folder).string()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = {"VYX_HOME=" + (folder / "home").string()};
        for (char** e = environ; *e; ++e) {
            std::string_view entry(*e);
            if (!entry.starts_with("VYX_HOME=") && !entry.starts_with("VYX_SETTINGS=")) environment.emplace_back(entry);
        }
        std::vector<char*> envp;
        for (auto& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, (folder / "in.txt").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (folder / "out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = -1;
        if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child = -1;
        posix_spawn_file_actions_destroy(&actions);
        return child;
    }

    ProgramRun finishProgram(pid_t child, const std::filesystem::path& folder) {
        ProgramRun run;
        int wstatus = 0;
        if (child > 0 && waitpid(child, &wstatus, 0) == child)
            run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        run.out = readFile(folder / "out.txt");
        run.err = readFile(folder / "err.txt");
        return run;
    }

    ProgramRun runProgram(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                          const std::string& input = "") {
        return finishProgram(startProgram(folder, arguments, input), folder);
    }

private:
    // An app server with the demo's stand-ins, serving files from `folder`, and the settings
    // file there that points the program at them.
    std::filesystem::path startServers(const std::filesystem::path& folder) {
        devserver::AppServer::Options options;
        options.files = folder / "served";
        auto& server = servers_.emplace_back(std::make_unique<devserver::AppServer>(options));
        EXPECT_TRUE(server->start());
        std::string problem;
        auto& standIns = standIns_.emplace_back(devserver::DemoStandIns::start(*server, options, 0, problem));
        EXPECT_TRUE(standIns) << problem;
        const auto settings = folder / "settings.json";
        writeFile(settings, "{\"appServerBaseURL\": \"" + server->baseURL() + "\", \"roomServiceBaseURL\": \"" +
                                (standIns ? standIns->roomServiceURL() : "") + "\", \"photoLibraryFolder\": \"" +
                                (home() / "library").string() + "\"}");
        return settings;
    }

    std::vector<std::unique_ptr<devserver::AppServer>> servers_;
    std::vector<std::unique_ptr<devserver::DemoStandIns>> standIns_;
};

// The last screen printed with this root line (a dump runs from its window line to the next
// dump), "" when none was.
std::string lastScreenWithRoot(const std::string& out, const std::string& rootLine) {
    const std::string window = "window level=0 key";
    for (auto start = out.rfind(window); start != std::string::npos;
         start = start == 0 ? std::string::npos : out.rfind(window, start - 1)) {
        auto end = out.find(window, start + 1);
        std::string dump = out.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (dump.find("\n" + rootLine + "\n") != std::string::npos) return dump;
    }
    return "";
}

// The dump with the random-colour placeholders ("colors1" to "colors7") of pictures still
// loading named alike: which colour a placeholder draws is chance.
std::string withoutPlaceholderColours(const std::string& dump) {
    return std::regex_replace(dump, std::regex("image=colors[0-9]"), "image=colors");
}

// The dump without what the carousels show inside them: they move on by the clock, so
// which page or line a print catches is chance.
std::string withoutCarouselPages(const std::string& dump) {
    std::istringstream lines(dump);
    std::string line, kept;
    std::size_t carouselIndent = std::string::npos;
    while (std::getline(lines, line)) {
        const std::size_t indent = line.find_first_not_of(' ');
        if (carouselIndent != std::string::npos && indent > carouselIndent) continue;
        carouselIndent = line.find("Carousel {") != std::string::npos ? indent : std::string::npos;
        kept += line + "\n";
    }
    return kept;
}

// The walkthrough's lines from the launch to the home screen's picture; "" when it takes none.
std::string launchToHome(const std::string& walkthrough) {
    const std::string last = "\nshot 03-home.png\n";
    const auto at = walkthrough.find(last);
    return at == std::string::npos ? "" : walkthrough.substr(0, at + last.size());
}

// The whole walkthrough ends well; beside it, two runs of its way from the launch to the home
// screen, each from a fresh home, show the same screens. All three run at once.
TEST_F(ProgramTest, TheDemoLogsInAndEntersTheDefaultRoomTheSameWayEveryTime) {
    const std::string toHome = launchToHome(readFile(VYX_DEMO_SCRIPT));
    ASSERT_NE(toHome, "") << "the walkthrough takes no picture of the home screen";
    const std::vector<std::string> names = {"whole", "first", "second"};
    std::vector<pid_t> children;
    for (const auto& name : names) {
        auto script = std::string(VYX_DEMO_SCRIPT);
        if (name != "whole") {
            script = (home() / name / "to-home.txt").string();
            writeFile(script, toHome);
        }
        children.push_back(startProgram(home() / name, {"--script", script}));
    }
    std::map<std::string, ProgramRun> runs;
    for (std::size_t i = 0; i < names.size(); ++i) runs[names[i]] = finishProgram(children[i], home() / names[i]);

    const std::string homeRoot = "root: BasisNavigationVC [HomePageVC]";
    for (const auto& [name, run] : runs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(lastScreenWithRoot(run.out, homeRoot), "") << run.out;
    }
    // The room screen prints by itself once it has appeared over the home screen.
    const auto& whole = runs["whole"];
    EXPECT_NE(lastScreenWithRoot(whole.out, "root: BasisNavigationVC [HomePageVC > AudienceTerVC]"), "") << whole.out;
    // A room's picture follows its live frames, so it is only looked for.
    EXPECT_FALSE(readFile(home() / "whole" / "04-room.png").empty());

    EXPECT_EQ(withoutCarouselPages(withoutPlaceholderColours(lastScreenWithRoot(runs["first"].out, homeRoot))),
              withoutCarouselPages(withoutPlaceholderColours(lastScreenWithRoot(runs["second"].out, homeRoot))));
    for (const char* picture : {"01-login-way.png", "02-phone-login.png", "03-home.png"}) {
        std::string first = readFile(home() / "first" / picture);
        EXPECT_FALSE(first.empty()) << picture;
        EXPECT_EQ(first, readFile(home() / "second" / picture)) << picture;
    }
}

// Not a terminal: no prompt, and the first error ends the run as in a script.
TEST_F(ProgramTest, CommandsOnStandardInputRunWithoutAPromptUntilTheFirstError) {
    ProgramRun run = runProgram(home() / "piped", {}, "screen\ntap \"没有这个\"\nscreen\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2: no touchable view shows \"没有这个\""), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("vyx>"), std::string::npos) << run.out;
    // The launch prints the screen once and the first `screen` once more; the second never runs.
    std::size_t dumps = 0;
    for (auto at = run.out.find("root: "); at != std::string::npos; at = run.out.find("root: ", at + 1)) ++dumps;
    EXPECT_EQ(dumps, 2u) << run.out;
}

TEST_F(ProgramTest, AMissingScriptFileIsAnErrorBeforeAnythingRuns) {
    ProgramRun run = runProgram(home() / "missing", {"--script", (home() / "no-such-script.txt").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 0: cannot read the script"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no-such-script.txt"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("window"), std::string::npos) << run.out;
}

}  // namespace vyx::program_test
