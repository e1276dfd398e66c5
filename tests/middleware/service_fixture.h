#ifndef MIDDLEWARE_TEST_SERVICE_FIXTURE_H
#define MIDDLEWARE_TEST_SERVICE_FIXTURE_H
// The host program serving the real tools as a user starts it: in a fresh
// directory whose data/ holds the users' directories, with a plugin file
// and the built programs on its PATH.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "program.h"
#include "running_server.h"
#include "server_process.h"

// True in a build with a sanitizer, whose runtime veskd and the tools carry.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

class Service {
public:
    // The shipped plugin file, or another one, and further options.
    explicit Service(const std::string& pluginFile = SHIPPED_PLUGIN_FILE, const std::vector<std::string>& options = {});
    // Stops the program as a user would, once the clients have gone, and
    // expects it to end cleanly.
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    int port() const { return veskd->port(); }
    ServerProcess& process() { return *veskd; }
    const harness::TempDir& root() const { return top; }
    std::string data(const std::string& path) const { return top.file("data/" + path); }
    // Everything in the directory that holds data/, data/'s own entries below
    // the users' directories left out: what no session may change.
    std::set<std::string> outsideUsers() const;
    // A client logged in as id.
    std::unique_ptr<running::Client> login(const std::string& id);
    // The program's descriptors and threads, from /proc.
    int descriptors() const;
    int threads() const;

private:
    harness::TempDir top;
    std::unique_ptr<ServerProcess> veskd;
};

// The text of a file of the source tree.
std::string sourceFile(const std::string& path);

// One plugin of a plugin file: the command it serves and the argument format
// that follows "set --", so that the values are $1, $2, ... of the shell
// line that comes after them ("%s %s; tool \"$2\"").
struct ToolLine {
    const char* command;
    std::string arguments;
    int required;
};

// A plugin file of these plugins, written into dir; its path.
std::string writePlugins(const harness::TempDir& dir, const std::vector<ToolLine>& tools);

#endif
