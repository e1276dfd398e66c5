#ifndef REFERENCE_GNU_LISTING_H
#define REFERENCE_GNU_LISTING_H
// The listings of GNU objdump and of a generated disassembler, each read into
// the same lines, and brought to one form by the rules of one table.
#include <string>
#include <vector>

namespace reference {

struct Line {
    long long m_nAddress;  // in the disassembler's units: words of its program memory
    std::string m_sWords;  // the instruction's code as binary digits, in the order the words follow
    std::string m_sText;   // the mnemonic, one blank, and the operands without blanks
};

// The target's listing conventions: how GNU counts addresses and shows words.
enum class Target { kRv32i, kAvr, kZ80 };

// The instructions of objdump -d's listing of the target.
std::vector<Line> ReadGnuListing(const std::string& listing, Target target);

// The instructions of a generated disassembler's listing (no words).
std::vector<Line> ReadOurListing(const std::string& listing);

// A line of data rather than an instruction: GNU's `defb` or `.word`, ours `.word`.
bool IsData(const Line& line);

}  // namespace reference

#endif
