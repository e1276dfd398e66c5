// The disassemblers' decoder finds, for any bits, the first form in the order
// of the table whose fixed bits they begin with, as trying every form in turn
// would, whether the forms fit in 64 bits or not: through the index and the
// tree that drovik works out, in the arrays it writes them into.
#include "../../runtime/tools/dsm/decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dsm_decision.h"

namespace {

int FirstMatch(const std::vector<std::string>& forms, const std::string& bits) {
    for (std::size_t f = 0; f < forms.size(); ++f) {
        if (forms[f].size() > bits.size()) continue;
        bool match = true;
        for (std::size_t i = 0; i < forms[f].size() && match; ++i) match = forms[f][i] == 'x' || forms[f][i] == bits[i];
        if (match) return static_cast<int>(f);
    }
    return -1;
}

// One table of the forms, as the generated source holds it.
struct Arrays {
    std::vector<DsmForm> forms;
    std::vector<std::uint64_t> masks, values;
    std::vector<DsmNode> nodes;
    std::vector<unsigned> lists, entries;
    std::vector<DsmIndexRun> runs;
    DsmTable table{};
    DsmTool tool{};
};

void Fill(const std::vector<std::string>& bits, Arrays& a) {
    std::vector<brantic::CForm> forms;
    for (const std::string& form : bits) forms.push_back({form, {}, 0});
    const brantic::CDecision decision = brantic::Decide(forms);
    for (const std::string& form : bits) {
        a.forms.push_back({static_cast<unsigned>(form.size()), static_cast<unsigned>(a.masks.size()), 0, 0});
        for (std::uint64_t word : brantic::PackedMask(form)) a.masks.push_back(word);
        for (std::uint64_t word : brantic::PackedValue(form)) a.values.push_back(word);
    }
    for (const brantic::CDecisionNode& node : decision.m_vNodes)
        a.nodes.push_back(
            {node.m_nBit == brantic::kLeafBit ? kDsmLeaf : node.m_nBit, {node.m_anNext[0], node.m_anNext[1]}});
    a.lists = decision.m_vnLists;
    a.entries = decision.m_vnIndex;
    for (const brantic::CIndexRun& run : decision.m_vRuns) a.runs.push_back({run.m_nShift, run.m_nWidth, run.m_nTo});
    a.table = {static_cast<unsigned>(decision.m_nShortest), static_cast<unsigned>(decision.m_nLongest), 0, 0, 0,
               static_cast<unsigned>(a.runs.size())};
    a.tool = {0,
              0,
              nullptr,
              &a.table,
              1,
              a.forms.data(),
              nullptr,
              a.masks.data(),
              a.values.data(),
              a.nodes.data(),
              a.lists.data(),
              a.entries.data(),
              a.runs.data()};
}

void ExpectFirstMatches(const std::vector<std::string>& forms) {
    Arrays arrays;
    Fill(forms, arrays);
    vesktool::Decoder decoder(arrays.tool);
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        // Mostly bits that begin with a form, some of them cut short.
        std::string bits = forms[random() % forms.size()];
        for (char& bit : bits)
            if (bit == 'x' || random() % 16 == 0) bit = random() % 2 ? '1' : '0';
        bits.resize(random() % 8 == 0 ? random() % (bits.size() + 1) : bits.size() + random() % 3, '0');
        SCOPED_TRACE(bits);
        ASSERT_EQ(decoder.Find(0, bits.data(), bits.size()), FirstMatch(forms, bits));
    }
}

TEST(Decoder, TheFirstFormWhoseFixedBitsMatch) {
    ExpectFirstMatches({
        "0000000000000000",
        "1001010xxxxx0011",
        "1001010xxxxx1010",
        "0000011xxxxxxxxx",
        "0000111xxxxxxxxx",
        "0001xxxxxxxxxxxx",
        "1100xxxxxxxxxxxx",
        "111100xxxxxxx001",
        "111101xxxxxxx001",
        "1001010xxxxx110xxxxxxxxxxxxxxxxx",
        "xxxxxxxxxxxxxxxxxxxxxxxxx0110011",
        "0000000xxxxxxxxxx000xxxxx0110011",
        "0100000xxxxxxxxxx000xxxxx0110011",
        "xxxxxxxxxxxxxxxxx010xxxxx0000011",
        "1111",
        "0101",
    });
}

TEST(Decoder, FormsLongerThanSixtyFourBits) {
    ExpectFirstMatches({
        std::string(70, '0'),
        "1" + std::string(69, 'x'),
        std::string(64, 'x') + "101",
        "0110",
        "01xx",
        std::string(65, '1'),
    });
}

// Forms that fix bits here and there: more bits tell them apart than the
// index takes, the forms of an entry go on to a tree, and with thousands of
// forms the index takes fewer bits.
std::vector<std::string> ScatteredForms(unsigned count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> forms;
    for (unsigned f = 0; f < count; ++f) {
        std::string form(16 + random() % 49, 'x');
        for (char& bit : form)
            if (random() % 4 == 0) bit = random() % 2 ? '1' : '0';
        forms.push_back(form);
    }
    return forms;
}

TEST(Decoder, FormsWithFixedBitsScatteredOverSixtyFourBits) {
    ExpectFirstMatches(ScatteredForms(300, 1));
    ExpectFirstMatches(ScatteredForms(1000, 2));
}

}  // namespace
