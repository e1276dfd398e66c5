#include "dsm_decoding.h"

#include <map>

#include "dsm_separation.h"

namespace brantic {

namespace {

// Made once and never freed, so that a grammar destroyed at the end of the
// process still finds it.
std::map<const CGrammar*, CDecoding>& Kept() {
    static auto* kept = new std::map<const CGrammar*, CDecoding>;
    return *kept;
}

}  // namespace

CDecoding Decode(const CGrammarView& view, const COperationMap* operations) {
    CDecoding decoding;
    decoding.m_vTables = DecodingTables(view, operations);
    for (const CTable& table : decoding.m_vTables) {
        CheckSeparation(table, view, operations);
        decoding.m_vDecisions.push_back(Decide(table.m_vForms));
    }
    return decoding;
}

void KeepDecoding(const CGrammar& grammar, CDecoding decoding) { Kept()[&grammar] = std::move(decoding); }

const CDecoding* KeptDecoding(const CGrammar& grammar) {
    auto kept = Kept().find(&grammar);
    return kept == Kept().end() ? nullptr : &kept->second;
}

void ForgetDecoding(const CGrammar& grammar) { Kept().erase(&grammar); }

}  // namespace brantic
