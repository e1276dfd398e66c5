#ifndef VESK_TEST_PROGRAM_H
#define VESK_TEST_PROGRAM_H
// Runs a built program as a user would and captures what it leaves behind.
#include <sys/types.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace harness {

struct Result {
    int status = -1;  // exit status, or 128 + signal number when it was killed
    std::string out;  // everything written to standard output
    std::string err;  // everything written to standard error
};

// A fresh directory under the system's temporary folder, removed with all it holds.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::set<std::string> names() const;  // of the entries directly in it

private:
    std::string m_path;
};

// Starts exe with args (argv[0] is exe itself unless argv0 is given) in
// directory cwd and in a process group of its own, so that it can be ended
// with all it started. streams are its standard input, output and error (-1
// keeps the test's own); the child closes the descriptors in closed after
// taking its streams. Returns its process id.
pid_t start(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
            const std::array<int, 3>& streams, const std::vector<int>& closed, const std::string& argv0 = "");

// Runs exe with args (argv[0] is exe itself unless argv0 is given) in directory cwd,
// feeding stdinText to its standard input. A program still running (or leaving
// its output open) after the time limit is killed with its process group, and
// run throws, which fails the test.
Result run(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd,
           const std::string& stdinText = "", const std::string& argv0 = "");

// As run, with every file the program writes limited to one block of 512
// bytes and the signal for a write past the limit ignored: such a write fails
// as on a full disk, on a regular file.
Result runWithFileLimit(const std::string& exe, const std::vector<std::string>& args, const std::string& cwd);

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::string readFile(const std::string& path);

}  // namespace harness

#endif
