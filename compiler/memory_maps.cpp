// Checks and table entries of MEMORY_MAP declarations.
#include "memory_maps.h"

#include <cstdio>

#include "constants.h"
#include "diagnostics.h"
#include "scanner.h"
#include "state.h"
#include "symtab.h"

namespace {

// The name of the unnamed map, which every description with maps must have.
const char* const DEFAULT_MAP = "defaultmap";

// The arithmetic of the checks stays inside 64 bits: addresses, bounds,
// widths and SIZE are 32-bit constant expressions and an index count is the
// difference of two, so no sum or product of them leaves 63 bits. Only the
// powers of two can, and power_long and the bit count n say so.

// Bits a bracket [(h..l)] spans, or addresses a RANGE(lo, hi) holds.
long long bits(long long high, long long low) { return high - low + 1; }

bool map_declared(const char* name) {
    min_bit_size = FindMinSizeOfBits(&list);
    if (LookUpInST(&list, name)) {
        diag_name(3, yylineno, name);
        return false;
    }
    InsertInSymbolTable(&list, name, 'y');
    return true;
}

void negative_index(long long value, int& flag) {
    if (value >= 0) return;
    diag(76, yylineno);
    flag = 1;
}

// [(h..l)] selects bits h down to l.
void rising_bracket(long long low, long long high) {
    if (low < high) return;
    diag(53, yylineno);
    error_control_banked = 1;
}

// The end checks are skipped after any earlier error of the entry,
// for a source without SIZE, a paged entry, and once a memory had a
// reversed index range.
bool end_checks_apply() {
    return !(address_error || map_index_err || size_of_index < 0 || index_error ||
             LookUpUseSizeInST(&list, mem_spec_id) == 0 || page || error_map || error_banked || error_control_banked);
}

bool bus_bounds_bits() { return is_bus && !bus_err && bus_width >= 0; }

// The warning-70 path: a power of two did not fit.
void overflowed() {
    diag(70, yylineno);
    overflow = 0;
}

void one_bracket_checks(long long n) {
    if (!first_index_flag) diag(52, yylineno);
    if (n != multiple_memory_size) {
        diag(50, line_range);
        return;
    }
    long long addresses = power_long(map_hight_index, map_low_index);
    if (overflow)
        overflowed();
    else if (memory_size > addresses)
        diag(51, yylineno);
    if (bus_bounds_bits() && bits(map_hight_index, map_low_index) > bus_width) diag(74, yylineno);
}

// A banked source maps as SIZE x banks addresses or as SIZE x (width /
// smallest width) addresses; the bank bits beyond the banks' count add
// address bits.
void two_bracket_checks(long long n) {
    if (first_index_flag) diag(49, yylineno);
    if (n != memory_size * size_of_index && n != multiple_memory_size) {
        diag(50, line_range);
        return;
    }
    long long banks = power_long(map_hight_index, map_low_index);
    if (overflow) {
        overflowed();
        return;
    }
    int spare = banks == size_of_index ? 0 : find_diffrence(banks, size_of_index);
    long long k = bits(map_hight_index, map_low_index) + bits(map_hight_index1, map_low_index1);
    if (k - spare >= 63) {
        overflowed();
        return;
    }
    if (n > power(k - spare, 0))
        diag(51, yylineno);
    else if (bus_bounds_bits() && k > bus_width)
        diag(74, yylineno);
    bool inside_first = (map_low_index <= map_low_index1 && map_low_index1 <= map_hight_index) ||
                        (map_low_index <= map_hight_index1 && map_hight_index1 <= map_hight_index);
    if (inside_first) diag(75, yylineno);
}

}  // namespace

void memory_map_named(const char* name) {
    if (map_declared(name)) id_memorymap = name;
}

void memory_map_unnamed() {
    if (map_declared(DEFAULT_MAP)) id_memorymap = DEFAULT_MAP;
}

void map_high_address(int hi) {
    hight_index_adress = hi;
    if (hi < 0) {
        diag(76, yylineno);
        address_error = range_error = 1;
    }
}

void map_low_address(int lo) {
    low_index_adress = lo;
    address_range = hight_index_adress - lo;
    line_range = yylineno;
    if (lo < 0) {
        diag(76, yylineno);
        address_error = range_error = 1;
    } else {
        if (lo >= hight_index_adress) {
            diag(45, yylineno);
            address_error = range_error = 1;
        }
        if (mem_pam == 0 && lo != 0) {
            diag(46, yylineno);
            address_error = range_error = 1;
        }
    }
    mem_pam = 1;
    InsertInTableRange(&range_list, lo, hight_index_adress);
}

void map_page(int p) {
    if (LookUpInTableConst(&page_list, p))
        diag_value(47, yylineno, p);
    else
        InsertInTableConst(&page_list, p);
    page = 1;
    if (p < 0) diag(76, yylineno);
}

void map_no_page() {
    if (address_error) return;
    if (last_hight_index_adress != 0 && low_index_adress <= last_hight_index_adress) diag(48, line_range);
    if (hight_index_adress > last_hight_index_adress) last_hight_index_adress = hight_index_adress;
}

void map_bus(const char* bus) {
    item_symbol* e = LookUpInST(&list, bus);
    if (!e) {
        diag_name(43, yylineno, bus);
        bus_err = 1;
    } else if (e->type != 'b') {
        diag_name(44, yylineno, bus);
        bus_err = 1;
    } else {
        bus_width = e->size;
    }
    is_bus = 1;
}

char* map_source(char* name) {
    mem_spec_id = name;
    item_symbol* e = LookUpInST(&list, name);
    if (!e) {
        diag_name(6, yylineno, name);
        error_map = 1;
        return name;
    }
    SetUseInSymbolTable(&list, name);
    if (e->type != 'c' && e->type != 'm' && e->type != 'a') {
        diag_name(7, yylineno, name);
        error_map = 1;
    }
    if (e->type == 'a') ram_map = 1;
    if (e->params) {
        // With no storage declared before the map the smallest width is 0:
        // only a width of 0 is a multiple of it.
        long long width = e->size;
        long long m = min_bit_size;
        bool multiple = m != 0 ? width % m == 0 : width == 0;
        if (!multiple && width >= 0 && m >= 0) {
            diag_name_value(8, yylineno, name, m);
            error_map = 1;
        }
        long long factor = multiple && m != 0 ? width / m : 1;
        if (width < 0 || m < 0) index_error = 1;
        memory_size = e->params->size;
        multiple_memory_size = memory_size * factor;
    }
    if (e->high_index_size != 0)
        size_of_index = e->high_index_size;
    else
        first_index_flag = 1;
    return name;
}

void map_first_low(int l) {
    negative_index(l, map_index_err);
    map_low_index = l;
}

void map_first_high(int h) {
    map_hight_index = h;
    if (h < 0)
        negative_index(h, map_index_err);
    else
        rising_bracket(map_low_index, h);
}

void map_second_low(int l2) {
    negative_index(l2, map_index_err);
    map_low_index1 = l2;
}

void map_second_high(int h2) {
    map_hight_index1 = h2;
    if (h2 < 0) {
        negative_index(h2, map_index_err);
        return;
    }
    if (map_index_err) return;
    rising_bracket(map_low_index1, h2);
    if (power_long(map_hight_index, map_low_index) < size_of_index) {
        diag(54, yylineno);
        error_control_banked = 1;
    }
}

void map_end_checks(bool two_brackets) {
    if (!end_checks_apply()) return;
    long long n = bits(hight_index_adress, low_index_adress);
    if (two_brackets)
        two_bracket_checks(n);
    else
        one_bracket_checks(n);
}

void map_entry_end() {
    page = address_error = map_index_err = error_map = index_error = 0;
    error_control_banked = bus_err = is_bus = first_index_flag = 0;
}

void memory_map_end() {
    deflt = 1;
    mem_pam = 0;
    DeleteTableConst(&page_list);
    last_hight_index_adress = 0;
    // A map with a refused range keeps no ranges.
    item_range* ranges = range_list.first;
    if (range_error) {
        DeleteTableRange(ranges);
        ranges = nullptr;
    }
    InsertRangeInST(&list, ranges, id_memorymap);
    range_error = 0;
    id_memorymap = nullptr;
    InitListRange(&range_list);
}

void control_default() {
    item_symbol* e = LookUpInST(&list, DEFAULT_MAP);
    bool is_map = e && e->type == 'y';
    if (deflt == 1 && !is_map)
        diag(59, yylineno);
    else if (deflt == 0 && e && !is_map)
        diag(60, yylineno);
}

void control_ram_map() {
    if (ram_map != 1 && _warning == 1) std::fputs(TXT_NO_RAM_MAPPED, stderr);
}
