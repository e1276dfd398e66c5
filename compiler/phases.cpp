/*
 * Runs every final check, then the unused-name warnings for the symbol and operation tables, then
 * writes the model, in that order.
 */
#include "phases.h"

#include "memory_maps.h"
#include "operations.h"
#include "optable.h"
#include "registers.h"
#include "state.h"
#include "symtab.h"
#include "writer/writer.h"

void run_after_parse() {
    control_pc();
    control_default();
    control_main_reset();
    control_ram_map();
    ControlUseInST(&list, _warning);
    ControlUseInOperationList(&operationlist, _warning, nullptr);
    generate_xml();
}
