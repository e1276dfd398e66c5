#include "data_dir.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

DataDir::DataDir() : previous(std::filesystem::current_path().string()) {
    if (chdir(temp.path().c_str()) != 0) throw std::runtime_error("cannot enter " + temp.path());
}

DataDir::~DataDir() {
    if (chdir(previous.c_str()) != 0) std::terminate();
}

std::set<std::string> listTree(const std::string& root) {
    std::set<std::string> entries;
    // Cut off as given rather than made relative, which would resolve root
    // (a /proc/PID/root path leads elsewhere once resolved).
    const std::string from = std::filesystem::path(root).string() + "/";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        entries.insert(entry.path().string().substr(from.size()));
    return entries;
}
