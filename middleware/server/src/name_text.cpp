#include "name_text.h"

#include <cstdint>

namespace {

struct TRange {
    char32_t first, last;
};

// The controls, the format characters (general category Cf, Unicode 15.1)
// and the two separators (Zl, Zp), in order.
constexpr TRange kRefused[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool isRefused(char32_t c) {
    for (const TRange& range : kRefused)
        if (c >= range.first && c <= range.last) return true;
    return false;
}

constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// The lead bytes of the sequences of two, three and four bytes: how many
// follow, the lead's own bits, and the least character each may encode.
struct TLead {
    uint8_t first, last;
    size_t following;
    uint8_t bits;
    char32_t lowest;
};
constexpr TLead kLeads[] = {{0xC2, 0xDF, 1, 0x1F, 0x80}, {0xE0, 0xEF, 2, 0x0F, 0x800}, {0xF0, 0xF4, 3, 0x07, 0x10000}};

// The character that begins at text[*at], moving *at past it; kNoCharacter
// where no valid UTF-8 sequence begins.
char32_t nextCharacter(std::string_view text, size_t* at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(*at);
    if (lead < 0x80) {
        ++*at;
        return lead;
    }
    for (const TLead& kind : kLeads) {
        if (lead < kind.first || lead > kind.last) continue;
        if (*at + kind.following >= text.size()) return kNoCharacter;
        char32_t c = lead & kind.bits;
        for (size_t i = 1; i <= kind.following; ++i) {
            const uint8_t next = byte(*at + i);
            if ((next & 0xC0) != 0x80) return kNoCharacter;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < kind.lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kNoCharacter;
        *at += kind.following + 1;
        return c;
    }
    return kNoCharacter;
}

}  // namespace

bool isPrintableText(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const char32_t c = nextCharacter(text, &at);
        if (c == kNoCharacter || isRefused(c)) return false;
    }
    return true;
}
