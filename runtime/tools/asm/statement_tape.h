#ifndef VESKTOOL_ASM_STATEMENT_TAPE_H
#define VESKTOOL_ASM_STATEMENT_TAPE_H
// The statements of the first pass, as the calls that the grammar's actions
// made for each, so that the second pass makes them again without scanning
// and parsing the source. A statement is split into what is the same
// wherever it stands (which calls, their nonterminals, widths, holdings and
// constant texts: its kind, kept once) and what is its own (numbers, names,
// messages, which symbol: kept in its order on a tape). A million lines of a
// few dozen kinds take a few bytes a line.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "byte_tape.h"

namespace vesktool {

class CStatementTape {
public:
    CStatementTape();

    // Empty, for a new first pass.
    void Clear();

    // The values of one call of the statement being recorded, put between
    // BeginCall and EndCall: room for kCallBytes is made once a call, so
    // that each value is a store or two. A value of its kind is the same
    // wherever the statement stands (which call, a nonterminal, a width, a
    // constant text that lives as long as the program); a value of its own
    // is not (a number, a name, which symbol); a text of its own may be null.
    class CCall {
    public:
        // The most values of a call beside its texts.
        static constexpr std::size_t kValues = 8;

        void KindValue(std::uint64_t value) { m_pKind = Put(m_pKind, value); }
        void KindPointer(const void* pointer);
        void OwnValue(std::uint64_t value) { m_pOwn = Put(m_pOwn, value); }
        // A text makes room for itself and for the call's values after it.
        void OwnText(const char* text);

    private:
        friend class CStatementTape;
        CCall(CStatementTape& tape, bool own)
            : m_pTape(&tape),
              m_pKind(Room(tape.m_sKind, tape.m_nKind, kCallBytes)),
              m_pOwn(own ? Room(tape.m_sOwn, tape.m_nOwn, kCallBytes) : nullptr) {}

        CStatementTape* m_pTape;
        std::uint8_t* m_pKind;
        std::uint8_t* m_pOwn;
    };
    // The most bytes of a value, and of the values of a call beside its texts.
    static constexpr std::size_t kValueBytes = 10;
    static constexpr std::size_t kCallBytes = CCall::kValues * kValueBytes;
    // A call that puts no value of its own (nor a text) says so: it makes
    // room in one buffer only.
    CCall BeginCall(bool own = true) { return CCall(*this, own); }
    void EndCall(const CCall& call) {
        m_nKind = Used(m_sKind, call.m_pKind);
        if (call.m_pOwn) m_nOwn = Used(m_sOwn, call.m_pOwn);
    }
    // Ends the statement recorded so far; nothing when it made no call.
    void EndStatement();

    // Reading starts at the first statement.
    void Rewind();
    // Begins the next statement; false after the last.
    bool NextStatement();
    // The statement read has no more values of its kind: no more calls.
    bool StatementDone() const { return m_pKind == m_pKindEnd; }
    // The values of the statement read, in the order they were recorded:
    // each kind as it was put. A text comes as a new heap text, or null.
    std::uint64_t GetKindValue() { return Get(m_pKind); }
    const void* GetKindPointer();
    std::uint64_t GetOwnValue() { return Get(m_pRead); }
    char* GetOwnText();

private:
    // Values below this take one byte; others a varint.
    static constexpr std::uint64_t kOneByte = 0x80;

    // A value at a writing place with room for it, and the value at a
    // reading place: the values of a call come one after the other and by
    // the million, so one that takes a byte is written and read here, in a
    // few instructions.
    static std::uint8_t* Put(std::uint8_t* out, std::uint64_t value) {
        if (value >= kOneByte) return PutLong(out, value);
        *out = static_cast<std::uint8_t>(value);
        return out + 1;
    }
    static std::uint64_t Get(const std::uint8_t*& in) { return *in < kOneByte ? *in++ : GetLong(in); }
    static std::uint8_t* PutLong(std::uint8_t* out, std::uint64_t value);
    static std::uint64_t GetLong(const std::uint8_t*& in);
    // Room for bytes more behind the used ones of a buffer, which grows to
    // twice what it must hold when it lacks them; and how many are used up
    // to a writing place.
    static std::uint8_t* Room(std::string& buffer, std::size_t used, std::size_t bytes) {
        if (buffer.size() - used < bytes) Grow(buffer, used + bytes);
        return reinterpret_cast<std::uint8_t*>(buffer.data()) + used;
    }
    static void Grow(std::string& buffer, std::size_t bytes);
    static std::size_t Used(const std::string& buffer, const std::uint8_t* end) {
        return static_cast<std::size_t>(end - reinterpret_cast<const std::uint8_t*>(buffer.data()));
    }
    // The kind of the statement recorded, a new one when its bytes are new:
    // the one that followed the last kind before, else by their hash.
    std::uint32_t KindRecorded();
    std::uint32_t KindByHash();
    // Whether the kind bytes recorded are that kind's.
    bool IsKind(std::uint32_t kind) const;

    // The statement being recorded: its first bytes in use of buffers that grow.
    std::string m_sKind;
    std::size_t m_nKind = 0;
    std::string m_sOwn;
    std::size_t m_nOwn = 0;
    // The bytes of the kinds and their hashes, in the order of their
    // numbers; and the numbers by hash, open addressed: a slot holds a
    // kind's number plus one, 0 when empty, at most half of them used.
    std::deque<std::string> m_dKinds;
    std::vector<std::uint64_t> m_vKindHashes;
    std::vector<std::uint32_t> m_vSlots;
    // For each kind, the kind of the statement that followed it last: a
    // program's statements come in runs and patterns, so that is most often
    // the next one's kind, found by comparing its bytes alone.
    std::vector<std::uint32_t> m_vFollowing;
    std::uint32_t m_nLastKind = kNoKind;
    static constexpr std::uint32_t kNoKind = ~std::uint32_t{0};
    // For each statement: its kind's number and its own values.
    CByteTape m_tape;
    // The statement being read.
    const std::uint8_t* m_pKind = nullptr;
    const std::uint8_t* m_pKindEnd = nullptr;
    const std::uint8_t* m_pRead = nullptr;
};

}  // namespace vesktool

#endif
