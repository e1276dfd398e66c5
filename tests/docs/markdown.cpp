/*
 * Splits a Markdown document into its ``` fenced blocks and groups those blocks into the numbered
 * steps of a worked example. worked_steps runs fenced_blocks over the same document and uses each
 * block's opening line to assign it to the step whose paragraph comes before it. source_file reads
 * a file under SOURCE_DIR whole.
 */
#include "markdown.h"

#include <sstream>

#include "program.h"

// A fence line opens a block when none is open and closes the open one otherwise, so the info on a
// closing fence is ignored. A block left unclosed keeps the lines read so far.
std::vector<FencedBlock> fenced_blocks(const std::string& document) {
    std::vector<FencedBlock> blocks;
    std::istringstream in(document);
    std::string line;
    int number = 0;
    FencedBlock* open = nullptr;
    while (std::getline(in, line)) {
        ++number;
        // A line shorter than three characters compares unequal, so it is never a fence.
        bool fence = line.compare(0, 3, "```") == 0;
        if (open && fence) {
            open = nullptr;
        } else if (open) {
            open->body += line + "\n";
        } else if (fence) {
            blocks.push_back({line.substr(3), "", number});
            // No push_back happens while a block is open, so this pointer into blocks stays valid.
            open = &blocks.back();
        }
    }
    return blocks;
}

std::vector<WorkedStep> worked_steps(const std::string& document) {
    std::vector<WorkedStep> steps;
    std::istringstream in(document);
    const std::string mark = "**Step ";
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.compare(0, mark.size(), mark) != 0) continue;
        WorkedStep step;
        // std::stoi reads the leading digits: "**Step 3:" gives 3.
        step.number = std::stoi(line.substr(mark.size()));
        step.line = number;
        steps.push_back(step);
    }
    const std::vector<FencedBlock> blocks = fenced_blocks(document);
    size_t next = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        WorkedStep& step = steps[i];
        // For the last step, end is one past the document's last line.
        const int end = i + 1 < steps.size() ? steps[i + 1].line : number + 1;
        // The step first inherits the previous step's commands; only its own first "sh" block
        // replaces them.
        if (i > 0) step.commands = steps[i - 1].commands;
        bool own_commands = false;
        // next is shared across the steps. Blocks are in line order, so each block is seen once,
        // and the check below only skips blocks that come before the first step.
        for (; next < blocks.size() && blocks[next].line < end; ++next) {
            const FencedBlock& b = blocks[next];
            if (b.line < step.line) continue;
            if (b.info == "vesk" && step.description.empty()) step.description = b.body;
            if (b.info == "sh" && !own_commands) {
                step.commands = b.body;
                own_commands = true;
            }
            if (b.info == "asm") step.source = b.body;
            // The listing is the first "text" block after an "asm" block. A text block before the
            // asm block is ignored.
            if (b.info == "text" && !step.source.empty() && step.listing.empty()) step.listing = b.body;
        }
    }
    return steps;
}

std::string source_file(const std::string& relative) {
    return harness::readFile(std::string(SOURCE_DIR) + "/" + relative);
}
