#include "markdown.h"

#include <sstream>

#include "program.h"

std::vector<FencedBlock> fenced_blocks(const std::string& document) {
    std::vector<FencedBlock> blocks;
    std::istringstream in(document);
    std::string line;
    int number = 0;
    FencedBlock* open = nullptr;
    while (std::getline(in, line)) {
        ++number;
        bool fence = line.compare(0, 3, "```") == 0;
        if (open && fence) {
            open = nullptr;
        } else if (open) {
            open->body += line + "\n";
        } else if (fence) {
            blocks.push_back({line.substr(3), "", number});
            open = &blocks.back();
        }
    }
    return blocks;
}

std::string source_file(const std::string& relative) { return harness::readFile(std::string(SOURCE_DIR) + "/" + relative); }
