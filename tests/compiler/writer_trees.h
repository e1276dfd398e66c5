#ifndef VESKC_TEST_WRITER_TREES_H
#define VESKC_TEST_WRITER_TREES_H
// Syntax trees built node by node as the grammar builds them, and the model
// that generate_xml writes for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "session.h"
#include "state.h"
#include "symtab.h"
#include "tree.h"
#include "writer/writer.h"

namespace wt {

inline node* N(int type, const char* text = nullptr, node* left = nullptr, node* right = nullptr) {
    return Create_node(type, text ? tree_text(text) : nullptr, left, right);
}

// [(cfg)] bit[width]
inline node* head(const char* cfg, const char* width) {
    return N(CONFIG_DEC_NODE, nullptr, cfg ? N(CONFIGURATION_NODE, cfg) : nullptr,
             N(CDECLARATION_NODE, nullptr, N(C_DEC_ARRAY_NODE, width)));
}

// [n] and [a..b] after a register name.
inline node* count(const char* n) { return N(ARRAY_REG_NODE, nullptr, N(ARRAY_REG, n)); }
inline node* bounds(const char* a, const char* b) {
    return N(ARRAY_REG_NODE, nullptr, N(LOW_INDEX_NODE, a, N(HIGHT_INDEX_NODE, b)));
}

struct Name {
    const char* name;
    node* index = nullptr;
};

// Name list with an index: the first name holds its index on the left, a
// later one the earlier list on the left and its index on the right.
inline node* indexed_names(int type, std::initializer_list<Name> names) {
    node* l = nullptr;
    for (const Name& n : names) l = l ? N(type, n.name, l, n.index) : N(type, n.name, n.index);
    return l;
}

// Name list: a later name holds the earlier list on the left.
inline node* names(int type, std::initializer_list<const char*> names) {
    node* l = nullptr;
    for (const char* n : names) l = N(type, n, l);
    return l;
}

// Element list that starts empty: every element on the right.
inline node* elements(int type, std::initializer_list<node*> elems) {
    node* l = nullptr;
    for (node* e : elems) l = N(type, nullptr, l, e);
    return l;
}

// RESOURCE { elements } and no operations.
inline node* resources(std::initializer_list<node*> elems) {
    return N(UNIT_NODE, nullptr, N(RESOURCE_NODE, nullptr, elements(RESOURCE_LIST_NODE, elems)));
}

// The model of a RESOURCE section with the given body.
inline std::string resource_model(const std::string& body) {
    return "<CODE>\n<RESOURCE>\n" + body + "</RESOURCE>\n</CODE>\n";
}

}  // namespace wt

// A session on an empty input for each test, whose tree the test builds by
// hand; the model goes to memory.
class ModelWriter : public ::testing::Test {
protected:
    void SetUp() override {
        input = std::tmpfile();
        ASSERT_NE(input, nullptr);
        session_begin(input, session_options());
    }
    void TearDown() override {
        session_end();
        if (input) std::fclose(input);
        input = nullptr;
    }
    // Between the cases of a table.
    void reset() {
        TearDown();
        SetUp();
    }
    // The whole model of a tree, which root then holds until the test ends.
    std::string model(node* tree) {
        char* text = nullptr;
        size_t length = 0;
        fw = open_memstream(&text, &length);
        EXPECT_NE(fw, nullptr);
        root = tree;
        generate_xml();
        std::fclose(fw);
        fw = nullptr;
        std::string out(text, length);
        std::free(text);
        return out;
    }

private:
    FILE* input = nullptr;
};

#endif
