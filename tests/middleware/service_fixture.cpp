/*
 * Starts veskd as a child of /usr/bin/env in a fresh temporary directory, with a PATH whose first
 * entry holds wrappers for the two generators, and reads the system-chosen port from its first
 * output line; the destructor sends SIGTERM and expects exit status 0 within 20 seconds. The other
 * functions read that directory, log clients in, count the program's descriptors and threads, and
 * write plugin files for it.
 */
#include "service_fixture.h"

#include <sys/stat.h>

#include <csignal>

#include <filesystem>
#include <stdexcept>

#include "data_dir.h"
#include "process_counts.h"

namespace {

constexpr int kStopTimeoutMs = 20000;

std::string dirOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

Service::Service(const std::string& pluginFile, const std::vector<std::string>& options) {
    // The generators keep their coding root to the end of the process, which a
    // leak checker would count: they run with it off, through these wrappers.
    if (mkdir(top.file("bin").c_str(), 0700) != 0 || mkdir(top.file("data").c_str(), 0700) != 0)
        throw std::runtime_error("no service directories");
    // Each wrapper appends detect_leaks=0 to ASAN_OPTIONS and execs the real program with all its
    // arguments.
    for (const std::string program : {QUELMAR_PATH, DROVIK_PATH}) {
        const std::string name = std::filesystem::path(program).filename().string();
        top.write("bin/" + name,
                  "#!/bin/sh\nASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" exec " + program + " \"$@\"\n");
        std::filesystem::permissions(top.file("bin/" + name), std::filesystem::perms::owner_all);
    }
    // The wrapper directory comes first, so a program found there wins over any other entry.
    const std::string path = "PATH=" + top.file("bin") + ":" + dirOf(VESKC_PATH) + ":" + dirOf(TINY_ASM_PATH) + ":" +
                             TOOLS_DIR + ":/usr/bin:/bin";
    // env takes the PATH assignment first; -p 0 lets the system choose the port that port() reads
    // back.
    std::vector<std::string> args = {path, VESKD_PATH, "-p", "0", "-c", pluginFile, "-d", "data"};
    // Tools built with a sanitizer reserve far more address space than any limit allows.
    if (kSanitizedBuild) args.insert(args.end(), {"--tool-memory", "0"});
    args.insert(args.end(), options.begin(), options.end());
    veskd = std::make_unique<ServerProcess>("/usr/bin/env", args, top.path());
    if (port() <= 0) throw std::runtime_error("veskd did not start: " + veskd->firstLine());
}

Service::~Service() {
    veskd->signal(SIGTERM);
    // rest and errors are read only when the expectation fails, since gtest streams its message
    // only then.
    EXPECT_EQ(veskd->wait(kStopTimeoutMs), 0) << veskd->rest() << veskd->errors();
}

std::set<std::string> Service::outsideUsers() const {
    std::set<std::string> outside;
    for (const std::string& entry : listTree(top.path()))
        if (entry.rfind("data/", 0) != 0 || entry.find('/', 5) == std::string::npos) outside.insert(entry);
    return outside;
}

std::unique_ptr<running::Client> Service::login(const std::string& id) {
    auto client = std::make_unique<running::Client>(port());
    if (client->exchange("LOGIN_CLIENT", {id.c_str()}).name != "CMD_OK") throw std::runtime_error("no login " + id);
    return client;
}

int Service::descriptors() const { return harness::OpenDescriptors(veskd->id()); }

int Service::threads() const { return harness::Threads(veskd->id()); }

std::string sourceFile(const std::string& path) { return harness::readFile(std::string(SOURCE_DIR) + "/" + path); }

std::string writePlugins(const harness::TempDir& dir, const std::vector<ToolLine>& tools) {
    std::string text = "<EXTENSIONS>\n";
    for (const ToolLine& tool : tools) {
        text += std::string("<PLUGIN><ID>tool</ID><PMLCMDFORMAT>") + tool.command +
                "</PMLCMDFORMAT><EXEXUTABLES><ITEM><COMMAND>set --</COMMAND><ARGUMENTS>" + tool.arguments +
                "</ARGUMENTS><RECARGNUM>" + std::to_string(tool.required) +
                "</RECARGNUM></ITEM></EXEXUTABLES></PLUGIN>\n";
    }
    dir.write("plugins.xml", text + "</EXTENSIONS>\n");
    return dir.file("plugins.xml");
}
