/*
 * Finds a copied entry's symbol again, by name, in another table, throwing general_error naming it
 * when absent.
 */
#include "rebind.h"

#include "model_texts.h"
#include "objectfile/exceptions.h"

namespace ObjectFile {

CSymbol* RebindByName(const CSymbol& symbol, const CSymbolTable& table) {
    const std::string name = symbol.GetName();
    CSymbol* found = table.FindSymbol(name);
    if (!found) throw general_error(ModelTexts::kRebindPrefix + name + ModelTexts::kRebindSuffix);
    return found;
}

}  // namespace ObjectFile
