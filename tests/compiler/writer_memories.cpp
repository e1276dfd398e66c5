// MEMORY, RAM, BUS and CACHE: one element per name, the parameter list for
// every name, and the default lines that the resource table flags.
#include <functional>
#include <string>

#include "writer_trees.h"

namespace {

using namespace wt;

// The four node types that tell MEMORY, RAM, BUS and CACHE apart. Each declaration is built in the
// same shape from one of these.
struct Kind {
    int declaration, list, name, parameters;
};
const Kind MEMORY{MEMORY_NODE, MEMORY_LIST_NODE, ID_MEM_NODE, MEM_PARAM_NODE};
const Kind RAM{RAM_NODE, RAM_LIST_NODE, ID_RAM_NODE, RAM_PARAM_NODE};
const Kind BUS{BUS_NODE, BUS_LIST_NODE, ID_BUS_NODE, BUS_PARAM_NODE};
const Kind CACHE{CACHE_NODE, CACHE_LIST_NODE, ID_CACHE_NODE, CACHE_PARAM_NODE};

// The head holds the configuration and the width. The list node holds the names on its left and
// the parameter elements on its right. The model gives each name its own element, which repeats
// CNF_ID, SIZE_OF_BITS and every parameter.
node* declaration(const Kind& k, const char* cfg, const char* width, std::initializer_list<Name> names,
                  std::initializer_list<node*> parameters) {
    return N(k.declaration, nullptr, head(cfg, width),
             N(k.list, nullptr, indexed_names(k.name, names), elements(k.parameters, parameters)));
}

node* flags(std::initializer_list<const char*> letters) {
    // Each letter becomes one FLAG element, in the given order.
    return N(MEM_PARAM_FLAGS_NODE, nullptr, wt::names(FLAGS_NODE, letters));
}
// Builds a parameter node with two text children. BLOCKSIZE and LATENCY both use this shape.
node* pair(int type, int first, const char* a, int second, const char* b) {
    return N(type, nullptr, N(first, a), N(second, b));
}
node* blocksize(const char* a, const char* b) {
    // MEMORY and CACHE declarations use their own block-size node types; all of them are written
    // as BLOCK_SIZE and SUBBLOCK_SIZE.
    return pair(MEM_PARAM_BLOCKSIZE_NODE, BLOCK_SIZE_NODE, a, SUBBLOCK_SIZE_NODE, b);
}

// A resource table entry with the defaults its declaration left flagged.
void entry(const char* name, int letter, const char* defaults = "") {
    // Enters the name into the symbol table list with the given letter.
    InsertInSymbolTable(&list, name, letter);
    // Flags one default per character. The empty default adds none. In the cases, 'l' gives the
    // two latencies of 1 and 'e' gives LITTLE endianness.
    for (const char* d = defaults; *d; ++d) InsertImplParametrInST(&list, name, *d);
}

// What ram()'s parameters write: SIZE 16 as COUNT_OF_BLOCKS, the flags R and W, and BLOCKSIZE 8
// and 4.
const std::string RAM_PARAMETERS =
    "<COUNT_OF_BLOCKS>16</COUNT_OF_BLOCKS>\n<FLAGS>\n<FLAG>R</FLAG>\n<FLAG>W</FLAG>\n</FLAGS>\n"
    "<BLOCK_SIZE>8</BLOCK_SIZE>\n<SUBBLOCK_SIZE>4</SUBBLOCK_SIZE>\n";
// Default lines for a RAM flagged with both 'e' and 'l'. They come out in this order whether the
// flags were given as "el" or "le".
const std::string RAM_DEFAULTS = "<LATENCY_1>1</LATENCY_1>\n<LATENCY_2>1</LATENCY_2>\n<ENDIANESS>LITTLE</ENDIANESS>\n";

node* ram(const char* cfg, std::initializer_list<Name> names) {
    return declaration(RAM, cfg, "8", names, {N(MEM_PARAM_SIZE_NODE, "16"), flags({"R", "W"}), blocksize("8", "4")});
}

struct Case {
    const char* what;
    std::function<node*()> element;  // also enters the table entries
    std::string model;
};

TEST_F(ModelWriter, StorageDeclarations) {
    const Case cases[] = {
        {"MEMORY (prog) bit[16] rom { SIZE(256); FLAGS(R, X); BLOCKSIZE(16, 16); ; }",
         [] {
             // The entry has no defaults, so only the written parameters appear.
             entry("rom", 'm');
             return declaration(
                 MEMORY, "prog", "16", {{"rom"}},
                 {N(MEM_PARAM_SIZE_NODE, "256"), flags({"R", "X"}),
                  pair(MEM_PARAM_BLOCKSIZE_NODE, MEM_BLOCK_SIZE_NODE, "16", MEM_SUBBLOCK_SIZE_NODE, "16"), nullptr});
         },
         "<MEMORY>\n<CNF_ID>prog</CNF_ID>\n<SIZE_OF_BITS>16</SIZE_OF_BITS>\n<ID>rom</ID>\n"
         "<COUNT_OF_BLOCKS>256</COUNT_OF_BLOCKS>\n<FLAGS>\n<FLAG>R</FLAG>\n<FLAG>X</FLAG>\n"
         "</FLAGS>\n<BLOCK_SIZE>16</BLOCK_SIZE>\n<SUBBLOCK_SIZE>16</SUBBLOCK_SIZE>\n</MEMORY>\n"},
        {"MEMORY (c) bit[8] a, b[4] { SIZE(2); }",
         [] {
             // Neither name has an entry. For b[4] the count 4 becomes LOW_INDEX 0 and HIGH_INDEX
             // 3, that is 0 to count-1, and the trailing null parameter writes nothing.
             return declaration(MEMORY, "c", "8", {{"a"}, {"b", count("4", ARRAY_MEM_NODE)}},
                                {N(MEM_PARAM_SIZE_NODE, "2")});
         },
         "<MEMORY>\n<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>a</ID>\n"
         "<COUNT_OF_BLOCKS>2</COUNT_OF_BLOCKS>\n</MEMORY>\n<MEMORY>\n<CNF_ID>c</CNF_ID>\n"
         "<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>b</ID>\n<LOW_INDEX>0</LOW_INDEX>\n"
         "<HIGH_INDEX>3</HIGH_INDEX>\n<COUNT_OF_BLOCKS>2</COUNT_OF_BLOCKS>\n</MEMORY>\n"},
        {"RAM with one name: defaults before the parameters",
         [] {
             // The bounds 1 and 2 are written as given. With a single name, the default lines come
             // before the parameters.
             entry("r", 'a', "el");
             return ram(nullptr, {{"r", bounds("1", "2", ARRAY_MEM_NODE)}});
         },
         "<RAM>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>r</ID>\n<LOW_INDEX>1</LOW_INDEX>\n"
         "<HIGH_INDEX>2</HIGH_INDEX>\n" +
             RAM_DEFAULTS + RAM_PARAMETERS + "</RAM>\n"},
        {"RAM with two names: parameters, then defaults",
         [] {
             // With two names, every name gets its parameters first and its defaults after.
             entry("r", 'a', "le");
             entry("s", 'a', "le");
             return ram("c", {{"r"}, {"s", count("2", ARRAY_MEM_NODE)}});
         },
         "<RAM>\n<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>r</ID>\n" + RAM_PARAMETERS + RAM_DEFAULTS +
             "</RAM>\n<RAM>\n<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>s</ID>\n"
             "<LOW_INDEX>0</LOW_INDEX>\n<HIGH_INDEX>1</HIGH_INDEX>\n" +
             RAM_PARAMETERS + RAM_DEFAULTS + "</RAM>\n"},
        {"RAM names without flags or without an entry get no defaults",
         [] {
             // q is flagged with 'e' only: its latencies come from its own parameter, and LITTLE
             // follows after them. The name gone has no entry and gets no defaults.
             entry("q", 'a', "e");
             return declaration(RAM, nullptr, "8", {{"q"}, {"gone"}},
                                {pair(MEM_PARAM_LATENCY_NODE, LATENCY_SIZE1_NODE, "2", LATENCY_SIZE2_NODE, "3")});
         },
         "<RAM>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>q</ID>\n<LATENCY_1>2</LATENCY_1>\n"
         "<LATENCY_2>3</LATENCY_2>\n<ENDIANESS>LITTLE</ENDIANESS>\n</RAM>\n<RAM>\n"
         "<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>gone</ID>\n<LATENCY_1>2</LATENCY_1>\n"
         "<LATENCY_2>3</LATENCY_2>\n</RAM>\n"},
        {"BUS bit[32] b { BLOCKSIZE(32, 32); }: only the defaults a BUS has",
         [] {
             // The latency flag is set, but a BUS writes only the endianness default, before its
             // block sizes.
             entry("b", 'b', "le");
             return declaration(BUS, nullptr, "32", {{"b"}}, {blocksize("32", "32")});
         },
         "<BUS>\n<SIZE_OF_BITS>32</SIZE_OF_BITS>\n<ID>b</ID>\n<ENDIANESS>LITTLE</ENDIANESS>\n"
         "<BLOCK_SIZE>32</BLOCK_SIZE>\n<SUBBLOCK_SIZE>32</SUBBLOCK_SIZE>\n</BUS>\n"},
        {"CACHE with every parameter",
         [] {
             entry("c1", 'c');
             return declaration(CACHE, nullptr, "32", {{"c1"}},
                                {N(MEM_PARAM_SIZE_NODE, "64"), flags({"R", "W"}),
                                 pair(MEM_PARAM_BLOCKSIZE_NODE, CACHE_BLOCK_SIZE_NODE, "32", SUBBLOCK_SIZE_NODE, "8"),
                                 pair(MEM_PARAM_LATENCY_NODE, LATENCY_SIZE1_NODE, "2", LATENCY_SIZE2_NODE, "3"),
                                 N(MEM_PARAM_ENDIANESS_NODE, "BIG"), N(MEM_PARAM_LINESIZE_NODE, "4"),
                                 N(MEM_PARAM_NUM_WAYS_NODE, "2"), N(MEM_PARAM_WA_POLICY_NODE, "ALWAYS"),
                                 N(MEM_PARAM_CONNECT_NODE, "ram"), N(MEM_PARAM_WRITEBUFSIZE_NODE, "8"),
                                 N(MEM_PARAM_WB_POLICY_NODE, "ALWAYS"), N(MEM_PARAM_RPL_POLICY_NODE, "LRU")});
         },
         "<CACHE>\n<SIZE_OF_BITS>32</SIZE_OF_BITS>\n<ID>c1</ID>\n"
         "<COUNT_OF_BLOCKS>64</COUNT_OF_BLOCKS>\n<FLAGS>\n<FLAG>R</FLAG>\n<FLAG>W</FLAG>\n"
         "</FLAGS>\n<BLOCK_SIZE>32</BLOCK_SIZE>\n<SUBBLOCK_SIZE>8</SUBBLOCK_SIZE>\n"
         "<LATENCY_1>2</LATENCY_1>\n<LATENCY_2>3</LATENCY_2>\n<ENDIANESS>BIG</ENDIANESS>\n"
         "<LINESIZE>4</LINESIZE>\n<NUM_WAYS>2</NUM_WAYS>\n<WA_POLICY>ALWAYS</WA_POLICY>\n"
         "<CONNECT>ram</CONNECT>\n<WRITEBUFSIZE>8</WRITEBUFSIZE>\n<WB_POLICY>ALWAYS</WB_POLICY>\n"
         "<RPL_POLICY>LRU</RPL_POLICY>\n</CACHE>\n"},
        {"CACHE with every default",
         [] {
             // With one name, the defaults come before the explicit WRITEBUFSIZE, in a fixed
             // order, no matter how the letters are ordered.
             entry("c2", 'c', "bansrel");
             return declaration(CACHE, nullptr, "32", {{"c2"}}, {N(MEM_PARAM_WRITEBUFSIZE_NODE, "2")});
         },
         "<CACHE>\n<SIZE_OF_BITS>32</SIZE_OF_BITS>\n<ID>c2</ID>\n<LATENCY_1>1</LATENCY_1>\n"
         "<LATENCY_2>1</LATENCY_2>\n<ENDIANESS>LITTLE</ENDIANESS>\n<LINESIZE>1</LINESIZE>\n"
         "<NUM_WAYS>1</NUM_WAYS>\n<RPL_POLICY>LRU</RPL_POLICY>\n<WA_POLICY>NEVER</WA_POLICY>\n"
         "<WB_POLICY>NEVER</WB_POLICY>\n<WRITEBUFSIZE>2</WRITEBUFSIZE>\n</CACHE>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // The element is built after reset, so the entries it enters are in place when model runs.
        EXPECT_EQ(model(resources({c.element()})), resource_model(c.model));
    }
}

TEST_F(ModelWriter, ConfigurationOfAStorageDeclarationEndsWithIt) {
    // Only the first declaration has a configuration. The second declaration's names must show no
    // CNF_ID.
    node* tree = resources({
        declaration(MEMORY, "c", "8", {{"m"}}, {}),
        declaration(MEMORY, nullptr, "8", {{"n"}, {"o"}}, {}),
    });
    EXPECT_EQ(model(tree),
              resource_model("<MEMORY>\n<CNF_ID>c</CNF_ID>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>m</ID>\n</MEMORY>\n"
                             "<MEMORY>\n<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>n</ID>\n</MEMORY>\n<MEMORY>\n"
                             "<SIZE_OF_BITS>8</SIZE_OF_BITS>\n<ID>o</ID>\n</MEMORY>\n"));
}

}  // namespace
