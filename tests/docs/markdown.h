#ifndef VESK_TEST_MARKDOWN_H
#define VESK_TEST_MARKDOWN_H
// The pieces of a Markdown document that the document tests read.
#include <string>
#include <vector>

struct FencedBlock {
    std::string info;  // the word after the opening fence: "vesk", "text", ...
    std::string body;  // the lines between the fences, each with its newline
    int line = 0;      // the line of the opening fence
};

// Every block fenced with ``` in the document, in order.
std::vector<FencedBlock> fenced_blocks(const std::string& document);

// A step of a worked example: the paragraph that begins "**Step N:" and the
// blocks up to the next step. The description is the step's first "vesk"
// block; a step that shows a listing has an "asm" block, the source, and the
// "text" block after it, what the disassembler lists for it. The commands
// are the lines of the step's "sh" block, or of the last step before it that
// has one, as the guide says "as in step N".
struct WorkedStep {
    int number = 0;
    int line = 0;  // the line of the step's paragraph
    std::string description;
    std::string commands;
    std::string source;  // empty when the step shows no listing
    std::string listing;
};

// Every step of the document, in order.
std::vector<WorkedStep> worked_steps(const std::string& document);

// The file under the source tree, whole.
std::string source_file(const std::string& relative);

#endif
