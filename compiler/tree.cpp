// Building and freeing syntax-tree nodes.
#include "tree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "state.h"
#include "vesk_assert.h"

namespace {

// Room for the decimal text of any 32-bit value, as the model has always had.
constexpr size_t NUMBER_TEXT_CAPACITY = 50;

}  // namespace

node* Create_node(int type, char* data, node* left, node* right) {
    node* n = static_cast<node*>(std::malloc(sizeof(node)));
    VESK_ASSERT("veskc", n != nullptr);
    n->type = type;
    n->data = data;
    n->left = left;
    n->right = right;
    return n;
}

void Delete_node(node* n) {
    // Post-order (left subtree, right subtree, text, node) with the pending
    // nodes on the heap: a list of n elements is a left chain n levels deep.
    struct frame {
        node* n;
        bool right_done;
    };
    std::vector<frame> pending;
    for (node* cur = n; cur != nullptr; cur = cur->left) pending.push_back({cur, false});
    while (!pending.empty()) {
        frame& top = pending.back();
        if (!top.right_done) {
            top.right_done = true;
            for (node* cur = top.n->right; cur != nullptr; cur = cur->left) pending.push_back({cur, false});
            continue;
        }
        node* done = top.n;
        pending.pop_back();
        std::free(done->data);
        std::free(done);
    }
}

char* create_oper(const char* text) {
    char* copy = strdup(text);
    VESK_ASSERT("veskc", copy != nullptr);
    return copy;
}

char* number_text(int value) {
    char* text = static_cast<char*>(std::malloc(NUMBER_TEXT_CAPACITY));
    VESK_ASSERT("veskc", text != nullptr);
    std::snprintf(text, NUMBER_TEXT_CAPACITY, "%d", value);
    return text;
}

void delete_tree() {
    Delete_node(root);
    root = nullptr;
}
