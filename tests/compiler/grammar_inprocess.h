#ifndef VESKC_TEST_GRAMMAR_INPROCESS_H
#define VESKC_TEST_GRAMMAR_INPROCESS_H
// One in-process parse of a text with fresh compiler state, its streams
// captured; the tree and the tables stay until the parse object goes.
#include <string>
#include <vector>

#include "diagnostics_capture.h"
#include "scanner_input.h"
#include "session.h"
#include "state.h"
#include "tree.h"

class Parse {
public:
    explicit Parse(const std::string& text, int warning = 0) : input_(text, warning) {
        out = captured(stdout, [&] { err = captured_stderr([&] { result = session_parse(); }); });
    }
    Parse(const Parse&) = delete;
    Parse& operator=(const Parse&) = delete;

    int result = -1;
    std::string out;  // syntax errors
    std::string err;  // diagnostics

private:
    ScanInput input_;  // the session, until the parse object goes
};

// The first node of the type in the tree, node before left before right, or
// null.
inline node* find_node(node* tree, int type) {
    std::vector<node*> pending{tree};
    while (!pending.empty()) {
        node* n = pending.back();
        pending.pop_back();
        if (!n) continue;
        if (n->type == type) return n;
        pending.push_back(n->right);
        pending.push_back(n->left);
    }
    return nullptr;
}

#endif
