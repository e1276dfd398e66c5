#ifndef VESK_DIGITS_H
#define VESK_DIGITS_H
// Eight binary digits ('0' and '1') turned into the eight bits they spell in
// one read and one multiplication, shared by the object file library's
// section data and the disassemblers' decoder. Each digit less '0' is a byte
// of 0 or 1; the multiplication gathers the eight bytes, the first digit's
// highest, into the top byte. That needs the first digit in the lowest byte
// of the read, which a big-endian host gives in the highest: there the read
// is turned round first, and a host of any other order stops the build.
// Used inside the build only: no deliverable installs or exports it.
#include <cstdint>
#include <cstring>

namespace VeskDigits {

constexpr unsigned kGathered = 8;

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline std::uint64_t FirstDigitLowest(std::uint64_t read) { return read; }
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
inline std::uint64_t FirstDigitLowest(std::uint64_t read) { return __builtin_bswap64(read); }
#else
#error "The eight-digit gather knows little-endian and big-endian hosts only"
#endif

// The eight digits from there, each less '0', the first in the lowest byte.
inline std::uint64_t Bytes(const char* digits) {
    constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
    std::uint64_t read;
    std::memcpy(&read, digits, sizeof read);
    return FirstDigitLowest(read) - kZeros;
}

// The bits of Bytes that no binary digit has: none when every byte is 0 or
// 1, as it is for eight binary digits.
inline std::uint64_t Stray(std::uint64_t bytes) {
    constexpr std::uint64_t kAboveOne = 0xFEFEFEFEFEFEFEFEULL;
    return bytes & kAboveOne;
}

// The bits of the bytes of eight digits, the first digit the highest.
inline unsigned Gathered(std::uint64_t bytes) {
    constexpr std::uint64_t kGather = 0x8040201008040201ULL;
    constexpr unsigned kTopByte = 56;
    return static_cast<unsigned>((bytes * kGather) >> kTopByte);
}

// The bits of the eight digits from there, which must be binary digits.
inline unsigned Gather(const char* digits) { return Gathered(Bytes(digits)); }

}  // namespace VeskDigits

#endif
