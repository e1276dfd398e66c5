// veskd serving veskc over loopback with the shipped plugin file: one and
// ten clients compiling at once beside as many workers running veskc locally
// on the same descriptions, directly and through the shell line the plugin
// file gives it, each printing requests per second and p50/p99 latency, and
// what the service adds at p50 (goal: at most 2 ms over veskc). Then the eleventh
// client, which waits while ten sessions run and is served when one ends
// (goal: at most 5 ms after the end), beside ten idle clients and beside ten
// that never read their replies,
// and misbehaving clients beside five that keep compiling: veskd's
// descriptors, threads and resident memory before and after, and whether
// anything outside the users' directories changed.
// Usage: bench_service [compiles per client] (default 100).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "description.h"
#include "processes.h"
#include "sordane/document.h"
#include "sordane/socket.h"

namespace {

constexpr int kDefaultCompiles = 100;
constexpr int kClients = 10;
constexpr int kSteadyClients = 5;  // beside the misbehaving ones
constexpr double kGoalAddedMs = 2;
constexpr int kContainerSize = 16 << 20;  // as large as the server's
constexpr int kEleventhWaitMs = 300;
constexpr int kEleventhRounds = 20;
constexpr double kGoalEleventhMs = 5;
// A download address so long that a few wrong-version replies are more than
// a connection buffers, and how many of them a client that never reads asks for.
constexpr int kLongAddressBytes = 100000;
constexpr int kUnreadChecks = 200;
constexpr int kTrickleBytes = 40;
constexpr int kTrickleGapMs = 25;
constexpr int kSettleMs = 20000;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// veskd, which is stopped when the benchmark fails.
pid_t veskdPid = -1;

void fail(const std::string& why) {
    std::fprintf(stderr, "bench_service: %s\n", why.c_str());
    if (veskdPid > 0) kill(veskdPid, SIGTERM);
    std::exit(1);
}

struct TInput {
    std::string name;  // file name of the description
    std::string text;
    std::string model;  // what veskc writes for it here
};

std::string readWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A client of the service, over its own connection.
class Client {
public:
    explicit Client(int port) {
        allocShContainer(&out, kContainerSize);
        allocShContainer(&in, kContainerSize);
        if (!socket.create() || !socket.connect("127.0.0.1", port)) fail("no connection");
    }
    ~Client() {
        releaseShContainer(&out);
        releaseShContainer(&in);
    }
    void send(const char* command, const std::vector<const char*>& params) {
        if (!createCmdXMLDocument(command, &out, static_cast<int>(params.size()), params.data()) ||
            socket.send(&out) != 1)
            fail(std::string("cannot send ") + command);
    }
    // The name and parameters of the reply, a blank before each; empty when
    // none came in time.
    std::string reply(int timeoutMs = -1) {
        pollfd ready = {socket.get_fd(), POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) != 1 || socket.recv(&in) == 0) return "";
        char* name = nullptr;
        char* params[kMaxCmdParams];
        int count = 0;
        if (!getCmdXMLDocument(&name, &in, &count, params)) return "";
        std::string text = name;
        for (int i = 0; i < count; ++i) text += std::string(" ") + params[i];
        return text;
    }
    std::string exchange(const char* command, const std::vector<const char*>& params) {
        send(command, params);
        return reply();
    }
    void login(const std::string& id) {
        if (exchange("LOGIN_CLIENT", {id.c_str()}) != "CMD_OK") fail("no login for " + id);
    }
    // Asks for replies that are never read, until the session waits to send them.
    void neverRead() {
        std::vector<const char*> check = {"9.9"};
        for (int i = 0; i < kUnreadChecks; ++i) send("PML_CHECK_CLIENT_VERSION", check);
        pollfd begun = {socket.get_fd(), POLLIN, 0};
        if (poll(&begun, 1, -1) != 1) fail("no reply begun");
    }
    // One compile; its latency in milliseconds.
    double compile(const TInput& input) {
        const std::string output = input.name + ".xml";
        const Clock::time_point start = Clock::now();
        const std::string answer = exchange("PML_COMPILE", {input.name.c_str(), output.c_str(), input.text.c_str()});
        const double ms = msSince(start);
        if (answer != "CMD_OK " + output + " " + input.model) fail("compile of " + input.name + " answered " + answer);
        return ms;
    }
    int fd() { return socket.get_fd(); }

private:
    Socket socket;
    TShContainer out, in;
};

struct TFigures {
    double perSecond, p50, p99;
};

// Runs work(worker, round) for every round in kClients threads at once, each
// timing its own rounds.
TFigures measure(int workers, int rounds, const std::function<double(int, int)>& work) {
    std::vector<std::vector<double>> times(static_cast<size_t>(workers));
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            for (int r = 0; r < rounds; ++r) times[static_cast<size_t>(w)].push_back(work(w, r));
        });
    for (std::thread& t : threads) t.join();
    const double seconds = msSince(start) / 1000;
    std::vector<double> all;
    for (const auto& some : times) all.insert(all.end(), some.begin(), some.end());
    std::sort(all.begin(), all.end());
    auto at = [&](double q) { return all[std::min(all.size() - 1, static_cast<size_t>(q * all.size()))]; };
    return {all.size() / seconds, at(0.5), at(0.99)};
}

void printFigures(const char* what, int workers, int rounds, const TFigures& f) {
    std::printf("%-8s %2d x %4d: %8.1f requests/s, p50 %6.2f ms, p99 %6.2f ms\n", what, workers, rounds, f.perSecond,
                f.p50, f.p99);
}

// veskd in the background, with the shipped plugin and the built veskc.
class Veskd {
public:
    explicit Veskd(const std::string& root) {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) fail("no pipe");
        const std::string path = "PATH=" + std::filesystem::path(VESKC_PATH).parent_path().string() + ":/usr/bin:/bin";
        const std::string address = "http://" + std::string(kLongAddressBytes, 'u');
        pid = startProgram({VESKD_PATH, "-p", "0", "-c", PLUGIN_FILE, "-d", "data", "-u", address}, root, {path},
                           pipeFds[1]);
        veskdPid = pid;
        close(pipeFds[1]);
        std::string line;
        for (char c; read(pipeFds[0], &c, 1) == 1 && c != '\n';) line += c;
        close(pipeFds[0]);
        const size_t at = line.rfind("port ");
        if (at == std::string::npos) fail("veskd did not start: " + line);
        port = std::stoi(line.substr(at + 5));
        start = processState(pid);
    }
    ~Veskd() {
        kill(pid, SIGTERM);
        waitProgram(pid);
    }
    // Waits until veskd has as many descriptors and threads as in state.
    bool settlesTo(const TProcessState& state) {
        const Clock::time_point since = Clock::now();
        for (;;) {
            const TProcessState now = processState(pid);
            if (now.descriptors == state.descriptors && now.threads == state.threads) return true;
            if (msSince(since) > kSettleMs) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    pid_t pid;
    int port;
    TProcessState start;  // before the first client
};

// The descriptions compiled, the example and two generated ones, with their
// models as veskc writes them locally in dir.
std::vector<TInput> inputs(const std::string& dir) {
    std::vector<TInput> all = {{"accumulator.vesk", readWhole(EXAMPLE), ""},
                               {"small.vesk", generate_resources(10), ""},
                               {"medium.vesk", generate_resources(100), ""}};
    std::filesystem::create_directories(dir);
    for (TInput& input : all) {
        std::ofstream(dir + "/" + input.name) << input.text;
        if (waitProgram(startProgram({VESKC_PATH, "-i", input.name, "-o", "model.xml"}, dir, {}, -1)) != 0)
            fail("veskc refuses " + input.name);
        input.model = readWhole(dir + "/model.xml");
    }
    return all;
}

void compileLoadAgainstLocal(const Veskd& veskd, const std::string& root, const std::vector<TInput>& descriptions,
                             int compiles) {
    std::vector<std::string> dirs;
    for (int w = 0; w < kClients; ++w) {
        dirs.push_back(root + "/local" + std::to_string(w));
        std::filesystem::create_directories(dirs.back());
        for (const TInput& input : descriptions) std::ofstream(dirs.back() + "/" + input.name) << input.text;
    }
    // veskc itself, and the line the shipped plugin has the shell run for it.
    const std::string path = "PATH=" + std::filesystem::path(VESKC_PATH).parent_path().string() + ":/usr/bin:/bin";
    auto local = [&](bool throughShell) {
        return [&, throughShell](int w, int r) {
            const TInput& input = descriptions[static_cast<size_t>(r) % descriptions.size()];
            const std::string output = input.name + ".xml";
            const std::vector<std::string> direct = {VESKC_PATH, "-i", input.name, "-o", output};
            const std::vector<std::string> shell = {
                "/bin/sh", "-c",
                "set -- 'user' '" + input.name + "' '" + output + "'; exec veskc -i \"$2\" -o \"$3\" 2>&1"};
            const Clock::time_point start = Clock::now();
            const pid_t pid = startProgram(throughShell ? shell : direct, dirs[static_cast<size_t>(w)], {path}, -1);
            if (waitProgram(pid) != 0) fail("local veskc failed on " + input.name);
            return msSince(start);
        };
    };
    for (int workers : {1, kClients}) {
        std::vector<std::unique_ptr<Client>> clients;
        for (int w = 0; w < workers; ++w) {
            clients.push_back(std::make_unique<Client>(veskd.port));
            clients.back()->login("user" + std::to_string(w));
        }
        const TFigures service = measure(workers, compiles, [&](int w, int r) {
            return clients[static_cast<size_t>(w)]->compile(descriptions[static_cast<size_t>(r) % descriptions.size()]);
        });
        const TFigures direct = measure(workers, compiles, local(false));
        const TFigures shell = measure(workers, compiles, local(true));
        printFigures("service", workers, compiles, service);
        printFigures("veskc", workers, compiles, direct);
        printFigures("sh line", workers, compiles, shell);
        std::printf(
            "added by the service at p50: %.2f ms over veskc (goal: at most %.0f ms), %.2f ms over the\n"
            "plugin's shell line run locally\n\n",
            service.p50 - direct.p50, kGoalAddedMs, service.p50 - shell.p50);
    }
}

// Round after round, an eleventh client that waits while ten sessions run is
// served when one of them ends, and then holds that slot itself, idle or
// asking for replies that it never reads.
void eleventhClient(const Veskd& veskd, bool neverReading) {
    const std::string kind = neverReading ? "unread" : "idle";
    const auto hold = [&](Client& holder) {
        if (neverReading) holder.neverRead();
    };
    std::vector<std::unique_ptr<Client>> ten;
    for (int i = 0; i < kClients; ++i) {
        ten.push_back(std::make_unique<Client>(veskd.port));
        ten.back()->login(kind + std::to_string(i));
        hold(*ten.back());
    }
    std::vector<double> waits;
    int keptWaiting = 0;
    for (int round = 0; round < kEleventhRounds; ++round) {
        auto eleventh = std::make_unique<Client>(veskd.port);
        eleventh->send("PML_CHECK_CLIENT_VERSION", {"0.2"});
        if (eleventh->reply(kEleventhWaitMs).empty()) ++keptWaiting;
        auto& leaving = ten[static_cast<size_t>(round % kClients)];
        const Clock::time_point freed = Clock::now();
        leaving.reset();
        if (eleventh->reply() != "CMD_OK") fail("the eleventh client was not served");
        waits.push_back(msSince(freed));
        eleventh->login(kind + std::to_string(kClients + round));
        hold(*eleventh);
        leaving = std::move(eleventh);
    }
    std::sort(waits.begin(), waits.end());
    std::printf(
        "eleventh client beside ten %s:\nkept waiting for %d ms while they held the slots in %d of %d rounds; "
        "served after one left\nat p50 %.2f ms, at most %.2f ms (goal: at most %.0f ms)\n\n",
        neverReading ? "clients that never read their replies" : "idle clients", kEleventhWaitMs, keptWaiting,
        kEleventhRounds, waits[waits.size() / 2], waits.back(), kGoalEleventhMs);
}

void send(int fd, const std::string& bytes) {
    if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size())) fail("raw send");
}

std::string prefix(int32_t n) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<uint32_t>(n) >> (8 * i)) & 0xff);
    return bytes;
}

void misbehavingClients(Veskd& veskd, const std::string& root, const std::vector<TInput>& descriptions) {
    const bool warmSettled = veskd.settlesTo(veskd.start);
    const TProcessState before = processState(veskd.pid);
    const std::set<std::string> filesBefore = listTree(root);
    const TInput large{"large.vesk", generate_resources(3000), ""};
    const std::vector<std::function<void()>> faults = {
        [&] {
            Client c(veskd.port);
            send(c.fd(), prefix(100) + "<COMMAND><ID>");
        },
        [&] {
            Client c(veskd.port);
            c.login("leaver");
            c.send("PML_COMPILE", {large.name.c_str(), "large.xml", large.text.c_str()});
        },
        [&] {
            for (int32_t declared : {INT32_MAX, -5}) {
                Client c(veskd.port);
                send(c.fd(), prefix(declared));
                c.reply();
            }
        },
        [&] {
            Client c(veskd.port);
            const std::string text = "<COMMAND><ID>LOGIN_CLIENT</ID><PARAMS><ITEM>slow</ITEM></PARAMS></COMMAND>";
            const std::string whole = prefix(static_cast<int32_t>(text.size())) + text;
            for (int i = 0; i < kTrickleBytes; ++i) {
                send(c.fd(), whole.substr(static_cast<size_t>(i), 1));
                std::this_thread::sleep_for(std::chrono::milliseconds(kTrickleGapMs));
            }
        },
        [&] { Client c(veskd.port); },
    };
    std::atomic<bool> faulting{true};
    std::atomic<int> served{0};
    std::vector<std::thread> steady;
    for (int i = 0; i < kSteadyClients; ++i)
        steady.emplace_back([&, i] {
            Client c(veskd.port);
            c.login("steady" + std::to_string(i));
            for (size_t r = 0; faulting; ++r, ++served) c.compile(descriptions[r % descriptions.size()]);
        });
    std::vector<std::thread> bad;
    for (const auto& fault : faults) bad.emplace_back(fault);
    for (std::thread& t : bad) t.join();
    faulting = false;
    for (std::thread& t : steady) t.join();
    const bool settled = warmSettled && veskd.settlesTo(veskd.start);
    const TProcessState after = processState(veskd.pid);
    std::set<std::string> changed;
    const std::set<std::string> filesAfter = listTree(root);
    for (const std::set<std::string>* side : {&filesBefore, &filesAfter})
        for (const std::string& path : *side)
            if ((filesBefore.count(path) == 0) != (filesAfter.count(path) == 0) && path.rfind("data/", 0) != 0)
                changed.insert(path);
    std::set<std::string> users;
    for (const std::string& path : filesAfter)
        if (path.rfind("data/", 0) == 0 && path.find('/', 5) == std::string::npos) users.insert(path.substr(5));
    std::printf(
        "misbehaving clients (mid-message, while the tool ran, oversized and negative lengths, a trickle,\n"
        "connect and close) beside %d steady ones: %d compiles served meanwhile, every one correct\n",
        kSteadyClients, served.load());
    const auto state = [](const char* when, const TProcessState& s) {
        std::printf("veskd %-22s %3d descriptors, %2d threads, %6ld KiB resident\n", when, s.descriptors, s.threads,
                    s.residentKiB);
    };
    state("before any client:", veskd.start);
    state("after the load:", before);
    state("after the faults:", after);
    std::printf("descriptors and threads %s\n", settled ? "back at the start" : "NOT back at the start");
    std::printf("entries outside data/ changed: %zu; entries in data/: %zu, all of them users' directories\n",
                changed.size(), users.size());
    for (const std::string& path : changed) std::printf("  changed: %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int compiles = argc > 1 ? std::atoi(argv[1]) : kDefaultCompiles;
    if (compiles <= 0) fail("usage: bench_service [compiles per client]");
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-service-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fail("no temporary directory");
    const std::string root = pattern;
    std::filesystem::create_directories(root + "/data");
    const std::vector<TInput> descriptions = inputs(root + "/models");
    {
        Veskd veskd(root);
        compileLoadAgainstLocal(veskd, root, descriptions, compiles);
        eleventhClient(veskd, false);
        eleventhClient(veskd, true);
        misbehavingClients(veskd, root, descriptions);
    }
    std::filesystem::remove_all(root);
    return 0;
}
