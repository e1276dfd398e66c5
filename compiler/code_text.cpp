// The code text of a section body, cut from the scanner's capture.
#include "code_text.h"

#include <cstring>

#include "scanner.h"
#include "tree.h"

namespace {

// The digraph of '{' as the capture holds it, escaped.
constexpr const char* OPEN_DIGRAPH = "&lt;%";

// The first character of the body: after the first '{' or "<%" of the
// capture (the section head holds neither), or the end when there is none.
const char* body_start(const char* capture) {
    const char* brace = std::strchr(capture, '{');
    const char* digraph = std::strstr(capture, OPEN_DIGRAPH);
    if (digraph != nullptr && (brace == nullptr || digraph < brace)) return digraph + std::strlen(OPEN_DIGRAPH);
    if (brace != nullptr) return brace + 1;
    return capture + std::strlen(capture);
}

}  // namespace

node* syntax_c_node() {
    behavSectionStop();
    const char* capture = getBehavCode();
    return Create_node(SYNTAX_C_NODE, tree_text(capture != nullptr ? body_start(capture) : ""), nullptr, nullptr);
}
