/*
 * A reference holds a bound symbol, or a positive line number with an address. When copied with a
 * table, a symbol-naming reference is rebound by name. GetSymbolID gives -1 for references
 * IsSymbolName rejects, otherwise the symbol's ID, or m_nPlace when none is bound.
 */
#include "objectfile/reference.h"

#include "model_texts.h"
#include "objectfile/exceptions.h"
#include "objectfile/symbol.h"
#include "rebind.h"
#include "vesk/vesk_assert.h"

namespace ObjectFile {

CReference::CReference(CSymbol* symbol) : m_pSymbol(symbol) {}

CReference::CReference(int lineNumber, int address) : m_nLineNumber(lineNumber), m_nPlace(address) {
    if (lineNumber <= 0) throw general_error(ModelTexts::kLineNumber);
}

CReference::CReference(const CReference& source, CSymbolTable* table)
    : m_nLineNumber(source.m_nLineNumber), m_nPlace(source.m_nPlace), m_pSymbol(source.m_pSymbol) {
    if (!table || !IsSymbolName()) return;
    VESK_ASSERT("linenumber", m_pSymbol != 0);
    m_pSymbol = RebindByName(*m_pSymbol, *table);
}

int CReference::GetSymbolID() const {
    if (!IsSymbolName()) return -1;
    return m_pSymbol ? m_pSymbol->ID() : m_nPlace;
}

}  // namespace ObjectFile
