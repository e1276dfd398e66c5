#ifndef VESKC_TREE_H
#define VESKC_TREE_H
// The syntax tree that the grammar actions build and the model writer walks.
// A node owns its text and both subtrees; nothing is shared between nodes.
// Lists hang to the left (one level per element), so every walk over the tree
// uses an explicit stack instead of recursion.
#include <cstddef>

// One record per tree node.
struct node {
    int type;     // a node_type number
    char* data;   // owned text, or null
    node* left;   // owned first child, or null
    node* right;  // owned second child, or null
};

// The catalogue of node types: the numbers the writer dispatches on.
#define VESKC_NODE_TYPES(X)               \
    X(GROUP_NODE, 0)                      \
    X(GROUP_ID_LIST_NODE, 1)              \
    X(OP_NODE, 2)                         \
    X(OP_BODY_NODE, 3)                    \
    X(OP_INSTANCE_NODE, 4)                \
    X(OP_INST_ID_LIST_NODE, 5)            \
    X(OP_ALIAS_ID_LIST_NODE, 6)           \
    X(OP_CODE_NODE, 7)                    \
    X(SWITCH_NODE, 8)                     \
    X(SWITCH_CASE_NODE, 9)                \
    X(SWITCH_CASE_DEF_NODE, 10)           \
    X(IF_NODE, 11)                        \
    X(IF_SECTION_NODE, 12)                \
    X(EXPR_NODE, 13)                      \
    X(EXPR_CONST_NODE, 14)                \
    X(EXPR_ID_NODE, 15)                   \
    X(COD_SECTION_NODE, 16)               \
    X(COD_NONT_NODE, 17)                  \
    X(COD_CONST_NODE, 18)                 \
    X(COD_USGN_BITFLD_NODE, 19)           \
    X(COD_SGN_BITFLD_NODE, 20)            \
    X(COD_ATTR_NODE, 21)                  \
    X(ASM_SECTION_NODE, 22)               \
    X(ASM_NONT_NODE, 23)                  \
    X(ASM_TEXT_NODE, 24)                  \
    X(ASM_USGN_ATTR_NODE, 25)             \
    X(ASM_HEX_ATTR_NODE, 26)              \
    X(ASM_SGNPOS_ATTR_NODE, 27)           \
    X(ASM_ATTR_ID_NODE, 28)               \
    X(BEH_SECTION_NODE, 29)               \
    X(EXP_SECTION_NODE, 30)               \
    X(OPT_OPERATION_NODE, 33)             \
    X(OP_INSTANCE_SEC_NODE, 34)           \
    X(UNIT_NODE, 35)                      \
    X(INCLUDE_C_NODE, 36)                 \
    X(INCLUDE_SEC_NODE, 37)               \
    X(ACTIVATION_SEC_NODE, 46)            \
    X(ALIAS_NODE, 51)                     \
    X(ALIAS_ELEMENT_NODE, 52)             \
    X(ALIAS_CORRESP_NODE, 53)             \
    X(ALIAS_CORRESP_ID_NODE, 54)          \
    X(ALIAS_STATEMENT_NODE, 55)           \
    X(SWITCH_NAME_NODE, 56)               \
    X(OP_INST_LIST_NODE, 57)              \
    X(CODROOT_SECTION_NODE, 58)           \
    X(IF_SECTION_CODROOT_NODE, 59)        \
    X(SWITCH_CASE_CODROOT_NODE, 62)       \
    X(CODROOT_SOURCE_NODE, 64)            \
    X(STATEMENT_CODROOT_SECTION_NODE, 65) \
    X(CODROOT_STATEMENT_NODE, 66)         \
    X(CODROOT_EXPR_NODE, 68)              \
    X(CODROOT_EXPR_CONST_NODE, 69)        \
    X(CODROOT_EXPR_ID_NODE, 70)           \
    X(SELECTION_CODROOT_NODE, 71)         \
    X(SEMICOLON_NODE, 72)                 \
    X(PARENTHESES_NODE, 73)               \
    X(SWITCH_CODROOT_NODE, 74)            \
    X(CASE_CODROOT_DEF_NODE, 75)          \
    X(CASE_CODROOT_NODE, 76)              \
    X(CASE_NODE, 77)                      \
    X(CODROOT_SOURCE_INDEX_NODE, 79)      \
    X(SOURCE_INDEX_ID_NODE, 80)           \
    X(SOURCE_INDEX_CONST_NODE, 81)        \
    X(SYNTAX_C_NODE, 100)                 \
    X(RESOURCE_NODE, 101)                 \
    X(RESOURCE_LIST_NODE, 102)            \
    X(REGISTER_NODE, 103)                 \
    X(MEMORY_NODE, 104)                   \
    X(MEMORY_MAP_NODE, 105)               \
    X(PIPELINE_NODE, 106)                 \
    X(REGISTER_LIST_NODE, 107)            \
    X(ARRAY_REG_NODE, 108)                \
    X(ARRAY_REG, 109)                     \
    X(CDECLARATION_NODE, 110)             \
    X(LOW_INDEX_NODE, 111)                \
    X(MEMORY_LIST_NODE, 112)              \
    X(ID_MEM_NODE, 113)                   \
    X(ARRAY_MEM_NODE, 114)                \
    X(MEM_PARAM_NODE, 115)                \
    X(MEM_PARAM_SIZE_NODE, 116)           \
    X(MEM_PARAM_FLAGS_NODE, 117)          \
    X(MEM_PARAM_BLOCKSIZE_NODE, 118)      \
    X(MEM_PARAM_ENDIANESS_NODE, 119)      \
    X(MEM_PARAM_LINESIZE_NODE, 120)       \
    X(MEM_PARAM_NUM_WAYS_NODE, 121)       \
    X(MEM_PARAM_WA_POLICY_NODE, 122)      \
    X(MEM_PARAM_CONNECT_NODE, 123)        \
    X(MEM_PARAM_WRITEBUFSIZE_NODE, 124)   \
    X(MEM_PARAM_WB_POLICY_NODE, 125)      \
    X(MEM_PARAM_RPL_POLICY_NODE, 126)     \
    X(MEM_PARAM_LATENCY_NODE, 127)        \
    X(LATENCY_SIZE1_NODE, 128)            \
    X(LATENCY_SIZE2_NODE, 129)            \
    X(FLAGS_NODE, 130)                    \
    X(MEM_BLOCK_SIZE_NODE, 131)           \
    X(ADDR_BUS_NODE, 132)                 \
    X(PAGE_NODE, 133)                     \
    X(RESOURCESPEC_NODE, 134)             \
    X(MAP_ARRAY_NODE, 135)                \
    X(FIRST_NODE, 136)                    \
    X(SECOND_NODE, 137)                   \
    X(MEMORY_MAP_PARAM_NODE, 138)         \
    X(MEMORY_MAP_SPEC_NODE, 139)          \
    X(ADDRESS_SPEC_NODE, 140)             \
    X(HIGHT_INDEX_NODE, 141)              \
    X(RANGE_NODE, 142)                    \
    X(PIPELINE_LIST_NODE, 143)            \
    X(PIPELINE_PARAMETR_NODE, 144)        \
    X(PIPELINE_SPEC_NODE, 145)            \
    X(PIPELINE_REG_NODE, 146)             \
    X(PIPELINE_STATES_NODE, 147)          \
    X(FIRST_HIGHT_INDEX_NODE, 148)        \
    X(SECOND_HIGHT_INDEX_NODE, 149)       \
    X(FIRST_LOW_INDEX_NODE, 150)          \
    X(SECOND_LOW_INDEX_NODE, 151)         \
    X(RAM_NODE, 152)                      \
    X(CACHE_NODE, 153)                    \
    X(BUS_NODE, 154)                      \
    X(RAM_PARAM_NODE, 155)                \
    X(RAM_LIST_NODE, 156)                 \
    X(BUS_PARAM_NODE, 157)                \
    X(BUS_LIST_NODE, 158)                 \
    X(CACHE_PARAM_NODE, 159)              \
    X(CACHE_LIST_NODE, 160)               \
    X(C_DEC_ARRAY_NODE, 161)              \
    X(ID_RAM_NODE, 162)                   \
    X(ID_BUS_NODE, 163)                   \
    X(ID_CACHE_NODE, 164)                 \
    X(BLOCK_SIZE_NODE, 165)               \
    X(SUBBLOCK_SIZE_NODE, 166)            \
    X(MEM_SUBBLOCK_SIZE_NODE, 167)        \
    X(PROGRAM_COUNTER_NODE, 168)          \
    X(PROGRAM_COUNTER_LIST_NODE, 169)     \
    X(MEMORY_MAP_ID_NODE, 170)            \
    X(CACHE_BLOCK_SIZE_NODE, 171)         \
    X(PIPELINE_REG_LETCH_NODE, 172)       \
    X(CONTROL_REGISTER_NODE, 173)         \
    X(CONTROL_REGISTER_LIST_NODE, 174)    \
    X(ADDRESS_HIGHT_INDEX_NODE, 175)      \
    X(PIPELINE_REGISTERS_NODE, 176)       \
    X(PIPE_REG_NODE, 177)                 \
    X(PIPE_LETCH_NODE, 178)               \
    X(IN_STATE_NODE, 180)                 \
    X(DISP_NODE, 181)                     \
    X(RELADDR_ATTR_NODE, 182)             \
    X(ATTR_RELADDR_NODE, 183)             \
    X(RELADDR_NODE, 184)                  \
    X(RELATIVE_ADDRESS_NODE, 185)         \
    X(DISP_MINUS_NODE, 186)               \
    X(DISP_PLUS_NODE, 187)                \
    X(ASM_RELADDR_NODE, 188)              \
    X(COD_RELADDR_NODE, 189)              \
    X(BEH_SYNTAX_NODE, 190)               \
    X(BEH_HEAD_NODE, 191)                 \
    X(BEH_OUTPUT_NODE, 192)               \
    X(BEH_INPUT_NODE, 193)                \
    X(BEH_HEAD_SECTION_NODE, 194)         \
    X(BEH_INPUT_OUTPUT_NODE, 195)         \
    X(BEH_ID_LIST_NODE, 196)              \
    X(LC_NODE, 197)                       \
    X(LC_LIST_NODE, 198)                  \
    X(START_SECTION_NODE, 199)            \
    X(MAP_SECTION_NODE, 200)              \
    X(CONFIG_DEC_NODE, 201)               \
    X(CONFIGURATION_NODE, 202)            \
    X(CONFIG_PIPE_NODE, 203)              \
    X(IN_SECTION_NODE, 204)               \
    X(CONFIG_MEMORY_MAP_NODE, 205)        \
    X(VHDL_DECLARATION_NODE, 206)         \
    X(VHDL_BODY_NODE, 207)                \
    X(VHDL_PROCBODY_NODE, 209)            \
    X(CODING_NODE, 210)                   \
    X(COD_HEAD_SECTION_NODE, 211)         \
    X(COD_HEAD_NODE, 212)                 \
    X(COD_BIT_FIELD_NODE, 213)            \
    X(COD_SET_IDS_NODE, 214)              \
    X(ASM_SYMBOL_ATTR_NODE, 280)

enum node_type {
#define VESKC_NODE_ENUM(name, number) name = number,
    VESKC_NODE_TYPES(VESKC_NODE_ENUM)
#undef VESKC_NODE_ENUM
};

// Nodes and their texts live in the tree's storage (tree_storage) until
// delete_tree releases it at once.
//
// A new node that takes ownership of data (a text of the tree's storage, or
// null), left and right.
node* Create_node(int type, char* data, node* left, node* right);
// Gives up a subtree: left subtree, right subtree, text, node. Nothing for
// null. Its storage goes with the whole tree.
void Delete_node(node* n);
// A copy of a text (or of n bytes) in the tree's storage.
char* tree_text(const char* text);
char* tree_text(const char* bytes, size_t n);
// A copy of an operator text (stored already escaped for the model).
char* create_oper(const char* text);
// The decimal text of a constant expression's value.
char* number_text(int value);
// Deletes the whole tree held in root with every node and text of the
// tree's storage, and sets root to null.
void delete_tree();

// The catalogue name of a node type as the dump prints it, or null when the
// number has none.
const char* node_type_name(int type);
// Debug dump of a subtree to fw, node before left before right.
void preorder(node* n);
// Debug dump of the whole tree.
void print_preorder();

#endif
