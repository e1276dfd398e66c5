// The debug dump of the syntax tree and the catalogue names it prints.
#include <cstdio>
#include <vector>

#include "state.h"
#include "tree.h"

namespace {

struct type_name {
    int type;
    const char* name;
};

// The dump has always written these two names with a trailing blank.
constexpr type_name NAMES[] = {
#define VESKC_NODE_NAME(name, number) {number, number == SECOND_NODE || number == CACHE_NODE ? #name " " : #name},
    VESKC_NODE_TYPES(VESKC_NODE_NAME)
#undef VESKC_NODE_NAME
};

constexpr const char* UNKNOWN_NAME = "NEIDENTIFIKOVANY UZEL";
constexpr const char* SEPARATOR = "***********************************";

void dump_one(const node* n) {
    const char* name = node_type_name(n->type);
    std::fprintf(fw, "ID: %i\n", n->type);
    std::fprintf(fw, "%s\n", name != nullptr ? name : UNKNOWN_NAME);
    if (n->data != nullptr) std::fprintf(fw, "DATA: %s\n", n->data);
    std::fprintf(fw, "%s\n", SEPARATOR);
}

}  // namespace

const char* node_type_name(int type) {
    for (const type_name& entry : NAMES)
        if (entry.type == type) return entry.name;
    return nullptr;
}

void preorder(node* n) {
    // Node, then its left subtree, then its right one; the right children wait
    // on a heap stack so that long left chains cost no call depth.
    std::vector<const node*> pending;
    if (n != nullptr) pending.push_back(n);
    while (!pending.empty()) {
        const node* cur = pending.back();
        pending.pop_back();
        dump_one(cur);
        if (cur->right != nullptr) pending.push_back(cur->right);
        if (cur->left != nullptr) pending.push_back(cur->left);
    }
}

void print_preorder() { preorder(root); }
