// Building and freeing syntax-tree nodes.
#include "tree.h"

#include <cstring>
#include <vector>

#include "arena.h"
#include "constants.h"
#include "state.h"
#include "vesk/vesk_assert.h"

node* Create_node(int type, char* data, node* left, node* right) {
    node* n = arena_new<node>(tree_storage);
    VESK_ASSERT("veskc", n != nullptr);
    n->type = type;
    n->data = data;
    n->left = left;
    n->right = right;
    return n;
}

void Delete_node(node* n) {
    // The storage goes back with the whole tree; here the subtree is only
    // marked unused, for the sanitizer. Post-order (left subtree, right
    // subtree, text, node) with the pending nodes on the heap: a list of n
    // elements is a left chain n levels deep.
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
        if (done->data) arena_forget(done->data, std::strlen(done->data) + 1);
        arena_forget(done, sizeof(node));
    }
}

char* tree_text(const char* bytes, size_t n) {
    char* copy = arena_copy(tree_storage, bytes, n);
    VESK_ASSERT("veskc", copy != nullptr);
    return copy;
}

char* tree_text(const char* text) { return tree_text(text, std::strlen(text)); }

char* create_oper(const char* text) { return tree_text(text); }

char* number_text(int value) {
    char text[DECIMAL_CAPACITY];
    return tree_text(text, decimal_text(value, text));
}

void delete_tree() {
    // Nothing observable happens as nodes go, so the whole storage goes at
    // once; nothing may refer to the tree afterwards.
    root = nullptr;
    arena_release(tree_storage);
}
