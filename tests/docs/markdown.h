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

// The file under the source tree, whole.
std::string source_file(const std::string& relative);

#endif
