// The syntax-tree record: building, the shapes of the start of a description,
// freeing and dumping without call depth, and the dump's format and order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "final_checks.h"
#include "grammar_inprocess.h"
#include "program.h"
#include "state.h"
#include "tree.h"

namespace {

char* text(const char* s) { return tree_text(s); }

// The dump of a subtree, as print_preorder writes it to fw.
std::string dump(node* n) {
    FILE* saved = fw;
    fw = std::tmpfile();
    preorder(n);
    std::string out;
    std::rewind(fw);
    for (int c; (c = std::fgetc(fw)) != EOF;) out += static_cast<char>(c);
    std::fclose(fw);
    fw = saved;
    return out;
}

const std::string kStars = "***********************************\n";

TEST(TreeNodes, DumpOrderAndFormat) {
    // a(b(d, -), c(-, e)) with an unnamed number at e.
    node* d = Create_node(MAP_SECTION_NODE, text("\"m\""), nullptr, nullptr);
    node* b = Create_node(SECOND_NODE, nullptr, d, nullptr);
    node* e = Create_node(31, nullptr, nullptr, nullptr);
    node* c = Create_node(CACHE_NODE, text("x"), nullptr, e);
    node* a = Create_node(UNIT_NODE, nullptr, b, c);
    EXPECT_EQ(dump(a), "ID: 35\nUNIT_NODE\n" + kStars + "ID: 137\nSECOND_NODE \n" + kStars +
                           "ID: 200\nMAP_SECTION_NODE\nDATA: \"m\"\n" + kStars + "ID: 153\nCACHE_NODE \nDATA: x\n" +
                           kStars + "ID: 31\nNEIDENTIFIKOVANY UZEL\n" + kStars);
    EXPECT_EQ(dump(nullptr), "");
    Delete_node(a);
    Delete_node(nullptr);
}

TEST(TreeNodes, CatalogueNames) {
    const struct {
        int type;
        const char* name;
    } cases[] = {{GROUP_NODE, "GROUP_NODE"},
                 {SYNTAX_C_NODE, "SYNTAX_C_NODE"},
                 {VHDL_PROCBODY_NODE, "VHDL_PROCBODY_NODE"},
                 {ASM_SYMBOL_ATTR_NODE, "ASM_SYMBOL_ATTR_NODE"},
                 {31, nullptr},
                 {208, nullptr},
                 {-1, nullptr}};
    for (const auto& c : cases) {
        if (c.name == nullptr) {
            EXPECT_EQ(node_type_name(c.type), nullptr) << c.type;
        } else {
            EXPECT_STREQ(node_type_name(c.type), c.name);
        }
    }
}

// Long lists nest one level per element; freeing and dumping them must not
// use one call frame per level.
TEST(TreeNodes, DeepChainsFreeAndDump) {
    const int depth = 200000;
    node* left = nullptr;
    node* right = nullptr;
    node* zigzag = nullptr;
    node* comb = nullptr;
    for (int i = 0; i < depth; ++i) {
        left = Create_node(INCLUDE_SEC_NODE, text("l"), left, nullptr);
        right = Create_node(OP_CODE_NODE, nullptr, nullptr, right);
        zigzag = i % 2 ? Create_node(OP_CODE_NODE, nullptr, zigzag, nullptr)
                       : Create_node(OP_CODE_NODE, nullptr, nullptr, zigzag);
        comb = Create_node(OP_CODE_NODE, nullptr, comb, Create_node(ID_MEM_NODE, text("r"), nullptr, nullptr));
    }
    EXPECT_EQ(dump(left).size(), depth * (std::strlen("ID: 37\nINCLUDE_SEC_NODE\nDATA: l\n") + kStars.size()));
    Delete_node(left);
    Delete_node(right);
    Delete_node(zigzag);
    Delete_node(comb);
}

TEST(TreeNodes, StartOfADescription) {
    {
        Parse parse("");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->type, UNIT_NODE);
        EXPECT_EQ(root->left, nullptr);
        EXPECT_EQ(root->right, nullptr);
    }
    {
        Parse parse("map \"m\";");
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->left, nullptr);
        EXPECT_EQ(root->left->type, START_SECTION_NODE);
        EXPECT_EQ(root->right, nullptr);
        ASSERT_NE(root->left->left, nullptr);
        EXPECT_EQ(root->left->left->type, MAP_SECTION_NODE);
        EXPECT_STREQ(root->left->left->data, "\"m\"");
    }
    {
        Parse parse("map \"m\";\n#include \"a\"\n#include L\"b\"\nRESOURCE { }");
        EXPECT_EQ(dump(root),
                  "ID: 35\nUNIT_NODE\n" + kStars + "ID: 199\nSTART_SECTION_NODE\n" + kStars +
                      "ID: 200\nMAP_SECTION_NODE\nDATA: \"m\"\n" + kStars + "ID: 37\nINCLUDE_SEC_NODE\n" + kStars +
                      "ID: 37\nINCLUDE_SEC_NODE\n" + kStars + "ID: 36\nINCLUDE_C_NODE\nDATA: \"a\"\n" + kStars +
                      "ID: 36\nINCLUDE_C_NODE\nDATA: L\"b\"\n" + kStars + "ID: 101\nRESOURCE_NODE\n" + kStars);
    }
    {
        Parse parse("map \"m\";\n#include");
        EXPECT_EQ(root, nullptr) << "no half-built tree after a syntax error";
    }
}

// veskc compiles the description (with main and reset after it) within a
// stack of 1 MiB, without errors.
void compiles_under_a_small_stack(const std::string& description) {
    harness::TempDir dir;
    dir.write("in.vesk", with_main_and_reset(description));
    harness::Result r =
        harness::run("/bin/sh", {"-c", "ulimit -s 1024 && exec \"$0\" -i in.vesk -o out.xml", VESKC_PATH}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, main_warning_after(description));
}

// 200,000 include lines and as many register names make chains as deep:
// veskc writes and frees them all the same.
TEST(TreeNodes, LongListUnderASmallStack) {
    std::string description;
    for (int i = 0; i < 200000; ++i) description += "#include \"f" + std::to_string(i) + ".h\"\n";
    description += "RESOURCE { PC REGISTER bit[8] pc; REGISTER bit[8] r0";
    for (int i = 1; i < 200000; ++i) description += ", r" + std::to_string(i);
    description += "; }\n";
    compiles_under_a_small_stack(description);
}

// The same for operations, one group of them all, the code elements of one
// body and the operands of one condition.
TEST(TreeNodes, LongOperationListsUnderASmallStack) {
    constexpr int LONG = 50000;
    std::string description = "RESOURCE { PC REGISTER bit[8] pc; }\n";
    for (int i = 0; i < LONG; ++i) description += "OPERATION o" + std::to_string(i) + " { }\n";
    description += "GROUP all = o0";
    for (int i = 1; i < LONG; ++i) description += ", o" + std::to_string(i);
    description += ";\nOPERATION body {\n";
    for (int i = 0; i < LONG; ++i) description += " IF (c) { }";
    description += "\n IF (a";
    for (int i = 0; i < LONG; ++i) description += " + a";
    description += ") { }\n}\n";
    compiles_under_a_small_stack(description);
}

// The statements of one CODINGROOT section and the operands of one
// ACTIVATION condition.
TEST(TreeNodes, LongDecoderSectionsUnderASmallStack) {
    constexpr int LONG = 50000;
    std::string description =
        "RESOURCE { PC REGISTER bit[8] pc; }\nOPERATION a { CODING { 0b1 }; ASSEMBLER { \"a\" }; }\n"
        "OPERATION body {\n INSTANCE a;\n CODINGROOT {";
    for (int i = 0; i < LONG; ++i) description += " a(pc[0]);";
    description += " };\n ACTIVATION { IF (a";
    for (int i = 0; i < LONG; ++i) description += " + a";
    description += ") a; };\n}\n";
    compiles_under_a_small_stack(description);
}

}  // namespace
