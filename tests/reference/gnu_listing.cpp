#include "gnu_listing.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <sstream>

namespace reference {

namespace {

// What differs between the two listings and nothing else, rule by rule; each
// rule applies to the operands of one side, GNU's (G) or ours (O) or both (B).
//
//   rule                                     side  GNU                    ours
//   blanks between operands                  B     x1,x2                  x1, x2
//   hexadecimal in lower case, no zeros      B     0x0100, 0xFF           0x100, 0xFF
//   a comment after the operands             G     ldi r16, 0xFF ; 255    ldi r16, 0xFF
//                                                  lw x1,-1(x0) # ffff..  lw x1, -1 (x0)
//   AVR relative targets: the comment's      G     rjmp .+4 ; 0x1a <x>    rjmp 0xD
//     address, in words; one before 0                rjmp .-4096 ; 0xfffff02a   rjmp -0x7EB
//     wraps in 32 bits there, not here
//   AVR code addresses: bytes to words       G     jmp 0x7ffffe           jmp 0x3FFFFF
//   AVR an address of 0 without 0x           G     jmp 0                  jmp 0x0

std::string WithoutBlanks(const std::string& text) {
    std::string result;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) result += c;
    return result;
}

// Every hexadecimal number in lower case, without leading zeros.
std::string HexNormalised(const std::string& text) {
    static const std::regex hex("0[xX]([0-9a-fA-F]+)");
    std::string result;
    std::sregex_iterator end;
    std::size_t last = 0;
    for (std::sregex_iterator match(text.begin(), text.end(), hex); match != end; ++match) {
        result += text.substr(last, static_cast<std::size_t>(match->position()) - last);
        std::ostringstream number;
        number << "0x" << std::hex << std::strtoull((*match)[1].str().c_str(), nullptr, 16);
        result += number.str();
        last = static_cast<std::size_t>(match->position() + match->length());
    }
    return result + text.substr(last);
}

std::string Hex(long long value) {
    std::ostringstream text;
    text << (value < 0 ? "-0x" : "0x") << std::hex << (value < 0 ? -value : value);
    return text.str();
}

std::string Text(const std::string& mnemonic, const std::string& operands) {
    const std::string normalised = HexNormalised(WithoutBlanks(operands));
    return normalised.empty() ? mnemonic : mnemonic + " " + normalised;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    return fields;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

std::string Binary(unsigned long long value, int bits) {
    std::string digits;
    for (int i = bits - 1; i >= 0; --i) digits += (value >> i & 1) ? '1' : '0';
    return digits;
}

// AVR's operands as ours: a relative target is the address in its comment,
// code addresses are words, numbers in comments go.
std::string AvrOperands(const std::string& mnemonic, std::string operands, const std::string& comment) {
    const bool relative = operands.compare(0, 1, ".") == 0;
    if (relative) {
        static const std::regex target("0x([0-9a-f]+)");
        std::smatch match;
        if (std::regex_search(comment, match, target))
            operands = Hex(static_cast<int32_t>(std::stoul(match[1].str(), nullptr, 16)) / 2);
    } else if (mnemonic == "jmp" || mnemonic == "call") {
        operands = Hex(std::stoll(operands, nullptr, 0) / 2);
    }
    return operands;
}

}  // namespace

std::vector<Line> ReadGnuListing(const std::string& listing, Target target) {
    static const std::regex instruction(R"(^\s*([0-9a-f]+):\t)");
    std::vector<Line> lines;
    std::istringstream text(listing);
    for (std::string row; std::getline(text, row);) {
        if (!std::regex_search(row, instruction)) continue;
        const std::vector<std::string> fields = Fields(row);
        if (fields.size() < 3) continue;
        Line line;
        line.m_nAddress = std::stoll(fields[0], nullptr, 16);
        std::string mnemonic = Trimmed(fields[2]);
        std::string operands = fields.size() > 3 ? fields[3] : "";
        operands = operands.substr(0, operands.find('#'));
        const std::string comment = fields.size() > 4 ? fields[4] : "";
        std::istringstream words(fields[1]);
        if (target == Target::kZ80) {
            // Bytes; the operands follow the mnemonic after a blank, not a tab.
            for (std::string byte; words >> byte;) line.m_sWords += Binary(std::stoul(byte, nullptr, 16), 8);
            const std::size_t blank = mnemonic.find(' ');
            if (blank != std::string::npos) {
                operands = mnemonic.substr(blank + 1);
                mnemonic.erase(blank);
            }
        } else if (target == Target::kRv32i) {
            std::string word;
            words >> word;
            line.m_sWords = Binary(std::stoull(word, nullptr, 16), static_cast<int>(word.size() * 4));
        } else {
            // Bytes of 16-bit words, low byte first.
            std::vector<unsigned> bytes;
            for (std::string byte; words >> byte;)
                bytes.push_back(static_cast<unsigned>(std::stoul(byte, nullptr, 16)));
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
                line.m_sWords += Binary(bytes[i + 1] << 8 | bytes[i], 16);
            line.m_nAddress /= 2;
            operands = AvrOperands(mnemonic, operands, comment);
        }
        line.m_sText = Text(mnemonic, operands);
        lines.push_back(line);
    }
    return lines;
}

std::vector<Line> ReadOurListing(const std::string& listing) {
    std::vector<Line> lines;
    std::istringstream text(listing);
    for (std::string row; std::getline(text, row);) {
        const std::size_t tab = row.find('\t');
        if (row.compare(0, 2, "0x") != 0 || tab == std::string::npos) continue;
        const std::string instruction = row.substr(tab + 1);
        const std::size_t blank = instruction.find(' ');
        Line line;
        line.m_nAddress = std::stoll(row.substr(0, tab), nullptr, 16);
        line.m_sText =
            Text(instruction.substr(0, blank), blank == std::string::npos ? "" : instruction.substr(blank + 1));
        lines.push_back(line);
    }
    return lines;
}

bool IsData(const Line& line) {
    return line.m_sText.compare(0, 5, "defb ") == 0 || line.m_sText.compare(0, 6, ".word ") == 0;
}

}  // namespace reference
