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
    // Starts it with its standard output closed, waiting for nothing.
    static ServerProcess withoutStandardOutput(const std::string& exe, const std::vector<std::string>& args,
                                               const std::string& cwd);
    // Kills the program when it still runs.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::string& firstLine() const { return line; }
    pid_t id() const { return pid; }
    // The port named by the first line, -1 when it names none.
    int port() const;
    // Sends the signal while the program has not been seen to end.
    void signal(int number);
    // The exit status once the program ended within timeoutMs; -1 while it runs.
    int wait(int timeoutMs);
    // True once it has written text to standard output after the first
    // line, looking for up to timeoutMs.
    bool printed(const std::string& text, int timeoutMs = 10000);
    // What it wrote to standard output after the first line, once it ended.
    std::string rest();
    // What it wrote to standard error, once it ended.
    std::string errors();
    // The reading end of its standard output, -1 once closed.
    int output() const { return out; }
    // Leaves its standard output without a reader.
    void closeOutput();

private:
    ServerProcess(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
                  bool standardOutput);

    pid_t pid;
    int out;
    int err;
    std::string line;
    std::string seen;  // read by printed
    int status;
};

#endif
