// MEMORY_MAP: the map's id (defaultmap for an unnamed map) and one
// MAPING_RANGES element per mapped range.
#include <string>

#include "writer_trees.h"

namespace {

using namespace wt;

node* map(const char* cfg, const char* name, std::initializer_list<node*> specs) {
    // The configuration and the id are each optional children of the head. A missing id is written
    // as defaultmap.
    return N(MEMORY_MAP_NODE, nullptr,
             N(CONFIG_MEMORY_MAP_NODE, nullptr, cfg ? N(CONFIGURATION_NODE, cfg) : nullptr,
               name ? N(MEMORY_MAP_ID_NODE, name) : nullptr),
             elements_first_left(MEMORY_MAP_PARAM_NODE, specs));
}

// Bounds of one bracket in a resource spec, written high first.
struct Bracket {
    const char* high;
    const char* low;
};

// [BUS(bus),] RANGE(lo, hi) [PAGE(page)] -> source[(h..l)][(h2..l2)]
node* spec(const char* bus, const char* lo, const char* hi, const char* page, const char* source, Bracket first,
           const Bracket* second = nullptr) {
    // The bus is the text of the address node and may be null. The range holds the low address,
    // with the high address under it, and the optional page sits on the right.
    node* address =
        N(ADDR_BUS_NODE, bus, N(RANGE_NODE, nullptr, N(ADDRESS_SPEC_NODE, lo, N(ADDRESS_HIGHT_INDEX_NODE, hi))),
          page ? N(PAGE_NODE, page) : nullptr);
    // The low-index node carries the bracket's high value and the high-index node carries the low
    // one; under this pairing {7, 0} is written as 7 then 0.
    node* banks = N(FIRST_NODE, nullptr, N(FIRST_LOW_INDEX_NODE, first.high, N(FIRST_HIGHT_INDEX_NODE, first.low)));
    // With one bracket, the model writes it with the ADDRESS_RANGE tags. With two, the first
    // bracket takes the INDEX_RANGE tags and the second takes the ADDRESS_RANGE tags.
    node* words = second ? N(SECOND_NODE, nullptr,
                             N(SECOND_LOW_INDEX_NODE, second->high, N(SECOND_HIGHT_INDEX_NODE, second->low)))
                         : nullptr;
    return N(MEMORY_MAP_SPEC_NODE, nullptr, address,
             N(RESOURCESPEC_NODE, source, N(MAP_ARRAY_NODE, nullptr, banks, words)));
}

// Expected text for RANGE(0, 255) -> ram[(7..0)], which has no bus, no page and one bracket.
const char* const ONE_RANGE =
    "<MAPING_RANGES>\n<ADDRESS_SPEC>\n<LOW_ADDRESS_RANGE>0</LOW_ADDRESS_RANGE>\n"
    "<HIGH_ADDRESS_RANGE>255</HIGH_ADDRESS_RANGE>\n</ADDRESS_SPEC>\n<RESOURCE_SPEC>\n"
    "<SOURCE>ram</SOURCE>\n<HIGH_ADDRESS_RANGE>7</HIGH_ADDRESS_RANGE>\n"
    "<LOW_ADDRESS_RANGE>0</LOW_ADDRESS_RANGE>\n</RESOURCE_SPEC>\n</MAPING_RANGES>\n";

TEST_F(ModelWriter, MemoryMapHeads) {
    struct Case {
        const char* cfg;
        const char* name;
        std::string head;
    };
    // CNF_ID appears only when a configuration is given. Either way, an unnamed map gets the id
    // defaultmap.
    const Case cases[] = {
        {"c", "m", "<CNF_ID>c</CNF_ID>\n<ID>m</ID>\n"},
        {nullptr, "m", "<ID>m</ID>\n"},
        {nullptr, nullptr, "<ID>defaultmap</ID>\n"},
        {"c", nullptr, "<CNF_ID>c</CNF_ID>\n<ID>defaultmap</ID>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        reset();
        node* tree = resources({map(c.cfg, c.name, {spec(nullptr, "0", "255", nullptr, "ram", {"7", "0"})})});
        EXPECT_EQ(model(tree), resource_model("<MEMORY_MAP>\n" + c.head + ONE_RANGE + "</MEMORY_MAP>\n"));
    }
}

TEST_F(ModelWriter, MemoryMapRangesInSourceOrder) {
    // RANGE(0, 255) -> ram[(7..0)];
    // BUS(sys), RANGE(256, 1279), PAGE(1) -> bank[(3..2)][(15..0)];
    // RANGE(1280, 1535) -> ram[(7..0)];
    const Bracket words{"15", "0"};
    // Only the middle range has a bus, a page and a second bracket. Its expected text shows where
    // BUS and PAGE go inside ADDRESS_SPEC.
    node* tree = resources({map(nullptr, "m",
                                {spec(nullptr, "0", "255", nullptr, "ram", {"7", "0"}),
                                 spec("sys", "256", "1279", "1", "bank", {"3", "2"}, &words),
                                 spec(nullptr, "1280", "1535", nullptr, "ram", {"7", "0"})})});
    EXPECT_EQ(model(tree),
              resource_model(std::string("<MEMORY_MAP>\n<ID>m</ID>\n") + ONE_RANGE +
                             "<MAPING_RANGES>\n<ADDRESS_SPEC>\n<BUS>sys</BUS>\n"
                             "<LOW_ADDRESS_RANGE>256</LOW_ADDRESS_RANGE>\n"
                             "<HIGH_ADDRESS_RANGE>1279</HIGH_ADDRESS_RANGE>\n<PAGE>1</PAGE>\n</ADDRESS_SPEC>\n"
                             "<RESOURCE_SPEC>\n<SOURCE>bank</SOURCE>\n<HIGH_INDEX_RANGE>3</HIGH_INDEX_RANGE>\n"
                             "<LOW_INDEX_RANGE>2</LOW_INDEX_RANGE>\n<HIGH_ADDRESS_RANGE>15</HIGH_ADDRESS_RANGE>\n"
                             "<LOW_ADDRESS_RANGE>0</LOW_ADDRESS_RANGE>\n</RESOURCE_SPEC>\n</MAPING_RANGES>\n"
                             "<MAPING_RANGES>\n<ADDRESS_SPEC>\n<LOW_ADDRESS_RANGE>1280</LOW_ADDRESS_RANGE>\n"
                             "<HIGH_ADDRESS_RANGE>1535</HIGH_ADDRESS_RANGE>\n</ADDRESS_SPEC>\n<RESOURCE_SPEC>\n"
                             "<SOURCE>ram</SOURCE>\n<HIGH_ADDRESS_RANGE>7</HIGH_ADDRESS_RANGE>\n"
                             "<LOW_ADDRESS_RANGE>0</LOW_ADDRESS_RANGE>\n</RESOURCE_SPEC>\n</MAPING_RANGES>\n"
                             "</MEMORY_MAP>\n"));
}

}  // namespace
