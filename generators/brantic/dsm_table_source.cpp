/*
 * Writes the decoding as nine constant C++ arrays, filled table by table. Each table's entry and
 * each form's entry record where their own elements begin in the later arrays. Indices that a
 * decision counts within its own table (node links, list form numbers, index node numbers) are
 * shifted by bases taken before that table is written, so that they index the whole arrays.
 * CArray's counts serve as those bases.
 */
#include "dsm_table_source.h"

#include <sstream>

#include "format.h"

namespace brantic {

namespace {

// So many numbers to a line of an array.
constexpr unsigned kPerLine = 8;

// The elements of one constant array, kPerLine to a line; one zero element
// where it has none, which C++ needs.
class CArray {
public:
    CArray(const char* type, const char* name) : m_sType(type), m_sName(name) {}

    // The count before the increment picks the separator: elements 0, 8, 16… begin a new indented
    // line, the others follow a blank, and every element ends with a comma.
    void Add(const std::string& element) { m_Text << (m_nCount++ % kPerLine ? " " : "\n    ") << element << ','; }
    unsigned Count() const { return m_nCount; }

    std::string Text(const char* none) const {
        // An array with no elements gets the given element instead, since C++ refuses a zero-sized
        // array.
        return "static const " + m_sType + ' ' + m_sName + "[] = {" + (m_nCount ? m_Text.str() : none) + "\n};\n";
    }

private:
    std::string m_sType;
    std::string m_sName;
    std::ostringstream m_Text;
    unsigned m_nCount = 0;
};

std::string Number(uint64_t value) { return std::to_string(value); }
std::string Hex(uint64_t value) { return Format("0x%llXULL", static_cast<unsigned long long>(value)); }

}  // namespace

std::string TableSource(const CDecoding& decoding, const std::function<std::string(const CToken&)>& grammarToken) {
    CArray tables("DsmTable", "kTables"), forms("DsmForm", "kForms"), tokens("DsmToken", "kTokens"),
        masks("std::uint64_t", "kMasks"), values("std::uint64_t", "kValues"), nodes("DsmNode", "kNodes"),
        lists("unsigned", "kLists"), entries("unsigned", "kEntries"), runs("DsmIndexRun", "kRuns");
    for (size_t t = 0; t < decoding.m_vTables.size(); ++t) {
        const CTable& table = decoding.m_vTables[t];
        const CDecision& decision = decoding.m_vDecisions[t];
        // These are read before any of this table's forms, nodes or lists are added, so they are
        // the positions of its first ones in the whole arrays; entries and runs are counted on the
        // next line for the same reason.
        const unsigned formBase = forms.Count(), nodeBase = nodes.Count(), listBase = lists.Count();
        tables.Add(Format("{%zu, %zu, %u, %u, %u, %zu}", decision.m_nShortest, decision.m_nLongest, nodeBase,
                          entries.Count(), runs.Count(), decision.m_vRuns.size()));
        for (const CForm& form : table.m_vForms) {
            forms.Add(Format("{%zu, %u, %u, %zu}", form.m_sBits.size(), masks.Count(), tokens.Count(),
                             form.m_vTokens.size()));
            // The form records only its first word in kMasks; kValues is appended in the same
            // order alongside.
            for (uint64_t word : PackedMask(form.m_sBits)) masks.Add(Hex(word));
            for (uint64_t word : PackedValue(form.m_sBits)) values.Add(Hex(word));
            for (const CToken& token : form.m_vTokens) {
                // An operand choice has no grammar token: it is written with name 0 and the number
                // of the table that decodes it; every other token carries its grammar token and 0.
                const bool operand = token.m_eKind == CToken::tkTable;
                const std::string name = operand ? "0" : grammarToken(token);
                const unsigned inner = operand ? token.m_nValue : 0;
                tokens.Add(Format("{%u, %u, %s, %u}", token.m_nOffset, token.m_nWidth, name.c_str(), inner));
            }
        }
        for (const CDecisionNode& node : decision.m_vNodes) {
            // A leaf links into this table's lists, shifted by listBase; an inner node links to
            // two nodes, shifted by nodeBase. With nodeBase 40, links {1, 2} are written {bit,
            // {41, 42}}.
            if (node.m_nBit == kLeafBit)
                nodes.Add(Format("{kDsmLeaf, {%u, 0}}", listBase + node.m_anNext[0]));
            else
                nodes.Add(
                    Format("{%u, {%u, %u}}", node.m_nBit, nodeBase + node.m_anNext[0], nodeBase + node.m_anNext[1]));
        }
        for (unsigned form : decision.m_vnLists)
            lists.Add(form == kEndOfList ? "kDsmEndOfList" : Number(formBase + form));
        for (unsigned node : decision.m_vnIndex) entries.Add(Number(nodeBase + node));
        for (const CIndexRun& run : decision.m_vRuns)
            runs.Add(Format("{%u, %u, %u}", run.m_nShift, run.m_nWidth, run.m_nTo));
    }
    return tables.Text("{0, 0, 0, 0, 0, 0}") + forms.Text("{0, 0, 0, 0}") + tokens.Text("{0, 0, 0, 0}") +
           masks.Text("0") + values.Text("0") + nodes.Text("{kDsmLeaf, {0, 0}}") + lists.Text("kDsmEndOfList") +
           entries.Text("0") + runs.Text("{0, 0, 0}");
}

}  // namespace brantic
