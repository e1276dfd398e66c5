#include "statement_tape.h"

#include <cstdlib>
#include <cstring>

#include "vesk/vesk_assert.h"

namespace vesktool {

namespace {

constexpr unsigned kVarintBits = 7;
constexpr std::uint8_t kVarintMore = 0x80;
// The most bytes of a 64-bit number as a varint.
constexpr std::size_t kVarintBytes = 10;
// The first room of a statement's values; a longer statement grows it.
constexpr std::size_t kStatementBytes = 1024;
// A null text is kept as this length; a text's length is kept one above its own.
constexpr std::uint64_t kNullText = 0;

std::uint8_t* PutVarint(std::uint8_t* out, std::uint64_t value) {
    while (value >= kVarintMore) {
        *out++ = static_cast<std::uint8_t>(value | kVarintMore);
        value >>= kVarintBits;
    }
    *out++ = static_cast<std::uint8_t>(value);
    return out;
}

std::uint64_t GetVarint(const std::uint8_t*& in) {
    std::uint64_t value = 0;
    for (unsigned shift = 0;; shift += kVarintBits) {
        const std::uint8_t byte = *in++;
        value |= static_cast<std::uint64_t>(byte & ~kVarintMore) << shift;
        if (!(byte & kVarintMore)) return value;
    }
}

// Room for bytes more behind the used ones.
std::uint8_t* Room(std::string& buffer, std::size_t used, std::size_t bytes) {
    if (buffer.size() - used < bytes) buffer.resize(2 * (used + bytes));
    return reinterpret_cast<std::uint8_t*>(&buffer[used]);
}

std::size_t Used(const std::string& buffer, const std::uint8_t* end) {
    return static_cast<std::size_t>(end - reinterpret_cast<const std::uint8_t*>(buffer.data()));
}

}  // namespace

CStatementTape::CStatementTape() : m_sFixed(kStatementBytes, '\0'), m_sVariable(kStatementBytes, '\0') {}

void CStatementTape::Clear() {
    m_nFixed = m_nVariable = 0;
    m_mKinds.clear();
    m_vKinds.clear();
    m_tape.Clear();
    m_pFixed = m_pFixedEnd = m_pRead = nullptr;
}

void CStatementTape::PutLong(std::string& buffer, std::size_t& used, std::uint64_t value) {
    used = Used(buffer, PutVarint(Room(buffer, used, kVarintBytes), value));
}

std::uint64_t CStatementTape::GetLong(const std::uint8_t*& in) { return GetVarint(in); }

void CStatementTape::Pointer(const void* pointer) {
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(pointer);
    std::memcpy(Room(m_sFixed, m_nFixed, sizeof value), &value, sizeof value);
    m_nFixed += sizeof value;
}

void CStatementTape::Text(const char* text) {
    if (!text) {
        Variable(kNullText);
        return;
    }
    const std::size_t length = std::strlen(text);
    std::uint8_t* out = PutVarint(Room(m_sVariable, m_nVariable, kVarintBytes + length), length + 1);
    std::memcpy(out, text, length);
    m_nVariable = Used(m_sVariable, out + length);
}

void CStatementTape::EndStatement() {
    if (m_nFixed == 0) return;
    m_sKey.assign(m_sFixed, 0, m_nFixed);
    auto kind = m_mKinds.find(m_sKey);
    if (kind == m_mKinds.end()) {
        kind = m_mKinds.emplace(m_sKey, static_cast<std::uint32_t>(m_vKinds.size())).first;
        m_vKinds.push_back(&kind->first);
    }
    std::uint8_t* out = PutVarint(m_tape.Room(kVarintBytes + m_nVariable), kind->second);
    std::memcpy(out, m_sVariable.data(), m_nVariable);
    m_tape.Wrote(out + m_nVariable);
    m_nFixed = m_nVariable = 0;
}

void CStatementTape::Rewind() {
    m_tape.Rewind();
    m_pFixed = m_pFixedEnd = m_pRead = nullptr;
}

bool CStatementTape::NextStatement() {
    if (m_pRead) m_tape.Read(m_pRead);
    m_pRead = m_tape.Record();
    if (!m_pRead) return false;
    const std::uint64_t kind = Get(m_pRead);
    VESK_ASSERT("statementtape", kind < m_vKinds.size());
    const std::string& fixed = *m_vKinds[kind];
    m_pFixed = reinterpret_cast<const std::uint8_t*>(fixed.data());
    m_pFixedEnd = m_pFixed + fixed.size();
    return true;
}

const void* CStatementTape::GetPointer() {
    std::uintptr_t value = 0;
    std::memcpy(&value, m_pFixed, sizeof value);
    m_pFixed += sizeof value;
    return reinterpret_cast<const void*>(value);
}

char* CStatementTape::GetText() {
    const std::uint64_t length = GetVariable();
    if (length == kNullText) return nullptr;
    const std::size_t size = static_cast<std::size_t>(length - 1);
    char* text = static_cast<char*>(std::malloc(size + 1));
    VESK_ASSERT("statementtape", text != NULL);
    std::memcpy(text, m_pRead, size);
    text[size] = '\0';
    m_pRead += size;
    return text;
}

}  // namespace vesktool
