#ifndef VESKTOOL_DSM_DECODER_H
#define VESKTOOL_DSM_DECODER_H
// Finds the form of a table that bits begin with: the first, in the order of
// the table, whose fixed bits they match, through the table's index and
// decision tree as drovik wrote them, which lead to the few forms that can
// match; those are compared whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vesktool/disassembler.h"

namespace vesktool {

class Decoder {
public:
    explicit Decoder(const DsmTool& tool);

    // The form (its index in the tool's forms) of the table that the bits
    // ('0' and '1') begin with; -1 for none.
    int Find(unsigned table, const char* bits, std::size_t count);
    std::size_t Length(int form) const { return m_Tool.m_pForms[form].m_nLength; }
    // Of the instructions' table: the bits of its longest and shortest form.
    std::size_t Longest() const { return m_Tool.m_pTables[0].m_nLongest; }
    std::size_t Shortest() const { return m_Tool.m_pTables[0].m_nShortest; }

private:
    static constexpr std::size_t kWordBits = 64;

    // The first count bits, at most the longest form's, into m_vnPacked as
    // the forms' masks are packed; zeros after them.
    void Pack(const char* bits, std::size_t count, std::size_t longest);
    bool Matches(const DsmForm& form, std::size_t count) const;

    const DsmTool& m_Tool;
    std::vector<std::uint64_t> m_vnPacked;  // room for the longest form of any table
};

}  // namespace vesktool

#endif
