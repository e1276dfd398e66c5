// Every Z80 opcode of one and two bytes, listed by the disassembler of
// examples/z80.vesk and by z80-unknown-coff-objdump: each byte but the four
// prefixes, CB, DD, ED and FD before every byte, and DD CB and FD CB with a
// displacement before every byte, each followed by operand bytes. Where
// objdump lists an instruction of the subset, ours lists the same; where it
// lists data or an instruction the subset leaves out, ours lists data: never
// another instruction. All of it is one image, listed once by each.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "gnu_listing.h"
#include "object_files.h"
#include "objectfile/section.h"
#include "program.h"

namespace {

using reference::Line;

// Operand bytes (the displacement or low byte first, then the immediate)
// that are one-byte instructions themselves, so that wherever the first
// instruction of a slot ends, both listings are back in step by its end.
struct Operands {
    unsigned char first, second;
};
const Operands kOperands[] = {{0x7F, 0x3C}, {0x00, 0x05}, {0x40, 0x12}, {0x80, 0xFF}, {0xFF, 0x80}, {0x85, 0x7A}};

// A nop closes each slot: the operand bytes after an opcode that the subset
// leaves out may begin an instruction of three bytes.
constexpr unsigned char kFiller = 0x00;

// Relative targets before the image stay above 0, where both listings agree.
constexpr int kImageAddress = 0x100;

std::vector<std::string> Opcodes() {
    std::vector<std::string> opcodes;
    const std::string prefixes = "\xCB\xDD\xED\xFD";
    for (int b = 0; b < 256; ++b)
        if (prefixes.find(static_cast<char>(b)) == std::string::npos) opcodes.push_back(std::string(1, char(b)));
    for (char prefix : prefixes)
        for (int b = 0; b < 256; ++b) opcodes.push_back(std::string{prefix, char(b)});
    return opcodes;
}

struct Slot {
    int address;
    std::string bytes;
};

// The slots of every opcode with each set of operand bytes. DD CB and FD CB
// take their displacement before the opcode byte, which runs through all 256.
std::vector<Slot> Slots() {
    std::vector<Slot> slots;
    int address = kImageAddress;
    auto add = [&](const std::string& bytes) {
        slots.push_back({address, bytes});
        address += static_cast<int>(bytes.size());
    };
    const std::vector<std::string> opcodes = Opcodes();
    for (const Operands& operands : kOperands) {
        const std::string tail{char(operands.first), char(operands.second), char(kFiller)};
        for (const std::string& opcode : opcodes) add(opcode + tail);
        for (char prefix : {'\xDD', '\xFD'})
            for (int b = 0; b < 256; ++b)
                add(std::string{prefix, '\xCB', char(operands.first), char(b), char(operands.second), char(kFiller)});
    }
    return slots;
}

std::string Digits(const std::string& bytes) {
    std::string digits;
    for (unsigned char byte : bytes)
        for (int i = 7; i >= 0; --i) digits += (byte >> i & 1) ? '1' : '0';
    return digits;
}

std::string Hex(const std::string& bytes) {
    std::string text;
    char byte[4];
    for (unsigned char b : bytes) {
        std::snprintf(byte, sizeof byte, "%02x ", b);
        text += byte;
    }
    return text;
}

// What objdump lists that the subset leaves out: the undocumented
// instructions, by their text, and the DD CB and FD CB codings with a
// register in their low three bits (which objdump also names as the
// documented bit tests).
const std::vector<std::regex> kUndocumented = {std::regex("ix[hl]|iy[hl]"), std::regex("^sli "), std::regex("^in f,"),
                                               std::regex("^out \\(c\\),0$")};

bool Matches(const std::vector<std::regex>& patterns, const std::string& text) {
    for (const std::regex& pattern : patterns)
        if (std::regex_search(text, pattern)) return true;
    return false;
}

bool LeftOut(const std::string& bytes, const std::string& gnuText) {
    const bool indexedBitPage = (bytes[0] == '\xDD' || bytes[0] == '\xFD') && bytes[1] == '\xCB';
    if (indexedBitPage && (static_cast<unsigned char>(bytes[3]) & 7) != 6) return true;
    return Matches(kUndocumented, gnuText);
}

std::map<long long, Line> ByAddress(const std::vector<Line>& lines) {
    std::map<long long, Line> byAddress;
    for (const Line& line : lines) byAddress.emplace(line.m_nAddress, line);
    return byAddress;
}

TEST(Z80Decoding, EveryOpcodeListedAsObjdumpListsItOrAsData) {
    if (!Z80_OBJDUMP[0]) GTEST_SKIP() << "GNU binutils for the Z80 are not installed (scripts/deps)";
    const std::vector<Slot> slots = Slots();
    std::string image;
    for (const Slot& slot : slots) image += slot.bytes;
    harness::TempDir dir;
    dir.write("image.bin", image);
    dsm_test::SaveObject(dir.file("image.obj"),
                         {{ObjectFile::CSection::stText, "t", kImageAddress, Digits(image).c_str()}}, 8);

    const harness::Result gnuRun = harness::run(
        Z80_OBJDUMP, {"-D", "-b", "binary", "-m", "z80", "--adjust-vma=" + std::to_string(kImageAddress), "image.bin"},
        dir.path());
    ASSERT_EQ(gnuRun.status, 0) << gnuRun.err;
    const harness::Result ourRun = harness::run(Z80_DSM_PATH, {"-i", "image.obj", "-o", "stdout"}, dir.path());
    ASSERT_EQ(ourRun.status, 0) << ourRun.err;
    const std::map<long long, Line> gnu = ByAddress(reference::ReadGnuListing(gnuRun.out, reference::Target::kZ80));
    const std::map<long long, Line> ours = ByAddress(reference::ReadOurListing(ourRun.out));

    for (const Slot& slot : slots) {
        const auto g = gnu.find(slot.address), o = ours.find(slot.address);
        // Each listing begins a line at every slot, or the image is out of step.
        ASSERT_TRUE(g != gnu.end() && o != ours.end()) << "no line at 0x" << std::hex << slot.address;
        const Line& theirs = g->second;
        const Line& mine = o->second;
        SCOPED_TRACE(Hex(slot.bytes) + "GNU: " + theirs.m_sText + ", ours: " + mine.m_sText);
        if (reference::IsData(theirs) || LeftOut(slot.bytes, theirs.m_sText))
            EXPECT_TRUE(reference::IsData(mine));
        else
            EXPECT_EQ(mine.m_sText, theirs.m_sText);
    }
}

}  // namespace
