#ifndef MIDDLEWARE_TEST_SERVER_PROCESS_H
#define MIDDLEWARE_TEST_SERVER_PROCESS_H
// The host program running in the background, as a user would start it.
#include <sys/types.h>

#include <string>
#include <vector>

class ServerProcess {
public:
    // Starts the program with args in cwd and waits for its first line on
    // standard output (empty when it ended without one).
    ServerProcess(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd);
    // Kills the program when it still runs.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& firstLine() const { return line; }
    pid_t id() const { return pid; }
    // The port named by the first line, -1 when it names none.
    int port() const;
    void signal(int number);
    // The exit status once the program ended within timeoutMs; -1 while it runs.
    int wait(int timeoutMs);
    // What it wrote to standard output after the first line, once it ended.
    std::string rest();
    // What it wrote to standard error, once it ended.
    std::string errors();
    // The reading end of its standard output, -1 once closed.
    int output() const { return out; }
    // Leaves its standard output without a reader.
    void closeOutput();

private:
    pid_t pid;
    int out;
    int err;
    std::string line;
    int status;
};

#endif
