// The library's part of the grammar classes.
#include "brantic/grammar.h"

#include <stdexcept>
#include <tuple>
#include <utility>

#include "dsm_decoding.h"

// Orders symbols by kind first and then by index, so symbols of one kind sort together in index
// order; the SID-keyed maps use this order.
bool operator<(const SID& a, const SID& b) { return std::tie(a.m_nKind, a.m_nIndex) < std::tie(b.m_nKind, b.m_nIndex); }

bool operator==(const SID& a, const SID& b) { return a.m_nKind == b.m_nKind && a.m_nIndex == b.m_nIndex; }

bool CSymbolTable::MyStrLess::operator()(const std::string& a, const std::string& b) const { return a < b; }

void CSymbolTable::Clear() {
    m_mSymbols.clear();
    m_mNames.clear();
    m_itLayout6 = {};
}

// A known name returns its existing SID and adds nothing. A new name takes the count of names so
// far as its index, so indices run 0, 1, 2 in order of first insertion; the third new name gets
// index 2.
SID CSymbolTable::Insert(const std::string& name) {
    auto found = m_mSymbols.find(name);
    if (found != m_mSymbols.end()) return found->second;
    SID sid(m_nKind, static_cast<unsigned>(m_mNames.size()));
    m_mSymbols.emplace(name, sid);
    m_mNames.emplace(sid, name);
    return sid;
}

bool CSymbolTable::Find(const std::string& name, SID* sid) const {
    auto found = m_mSymbols.find(name);
    if (found == m_mSymbols.end()) return false;
    if (sid) *sid = found->second;
    return true;
}

// An unknown SID throws std::out_of_range, and so does a SID whose kind differs from this table's.
const std::string& CSymbolTable::GetName(const SID& sid) const {
    auto found = m_mNames.find(sid);
    if (found == m_mNames.end()) throw std::out_of_range("Symbol is not in this table");
    return found->second;
}

void CGrammar::Clear() {
    m_Terminals.Clear();
    m_Nonterminals.Clear();
    m_Attributes.Clear();
    m_mmRules.clear();
    // Rule numbers restart at 1 after Clear and grow by one per AddRule across all left-hand
    // sides.
    m_nNextRule = 1;
    // The decoding kept for this grammar is dropped too, so a decoding does not outlive the rules
    // it was made from.
    brantic::ForgetDecoding(*this);
}

void CGrammar::AddRule(CRule rule) {
    rule.m_nNumber = static_cast<uint32_t>(m_nNextRule++);
    SID lhs = rule.m_Lhs;
    // The multimap keeps rules with the same left-hand side in insertion order.
    m_mmRules.emplace(lhs, std::move(rule));
}
