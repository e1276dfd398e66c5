#ifndef VESK_FUZZ_TEMP_FILES_H
#define VESK_FUZZ_TEMP_FILES_H
// The files a target writes an input to and saves it as: named after the
// process under $TMPDIR and removed after every input, so that none stays
// behind when a later input ends the run (scripts/fuzz points $TMPDIR at the
// run's folder, kept for the report when a run fails).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

class CFuzzTempFiles {
public:
    CFuzzTempFiles(const char* target, std::initializer_list<const char*> tags) {
        const char* dir = std::getenv("TMPDIR");
        for (const char* tag : tags)
            m_paths.push_back(std::string(dir ? dir : "/tmp") + "/" + target + "." + std::to_string(getpid()) + "." +
                              tag);
    }
    ~CFuzzTempFiles() {
        for (const std::string& path : m_paths) std::remove(path.c_str());
    }
    CFuzzTempFiles(const CFuzzTempFiles&) = delete;
    CFuzzTempFiles& operator=(const CFuzzTempFiles&) = delete;

    const std::string& operator[](size_t i) const { return m_paths[i]; }

private:
    std::vector<std::string> m_paths;
};

#endif
