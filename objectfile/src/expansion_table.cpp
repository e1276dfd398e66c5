/*
 * Defines the expansion table's destructor out of line, as the default.
 */
#include "objectfile/expansion_table.h"

namespace ObjectFile {

CExpansionTable::~CExpansionTable() = default;

}  // namespace ObjectFile
