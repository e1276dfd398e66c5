#ifndef OBJECTFILE_REBIND_H
#define OBJECTFILE_REBIND_H
// Finding the symbol of a copied entry again in another symbol table.
#include "objectfile/symbol.h"
#include "objectfile/symbol_table.h"

namespace ObjectFile {

// The symbol of table that has the name of symbol; general_error
// "Symbol <name> does not exist" when there is none.
CSymbol* RebindByName(const CSymbol& symbol, const CSymbolTable& table);

}  // namespace ObjectFile

#endif
