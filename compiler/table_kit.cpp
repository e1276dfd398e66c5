// The null checks of the tables. The parameters carry the names that the
// checks print; nothing else here may see the global tables of those names.
#include "table_kit.h"

#include <cstddef>

#include "vesk/vesk_assert.h"

void check_list(const void* list) { VESK_ASSERT("veskc", list != NULL); }
void check_paramlist(const void* paramlist) { VESK_ASSERT("veskc", paramlist != NULL); }
void check_connectlist(const void* connectlist) { VESK_ASSERT("veskc", connectlist != NULL); }
