#ifndef VESKC_MEMORY_MAPS_H
#define VESKC_MEMORY_MAPS_H
// Memory maps. Each entry maps an address range onto a MEMORY, CACHE
// or RAM declared before the map: one bracket of address bits, or for a
// banked (indexed) source a bracket of bank bits and one of address bits. The
// grammar calls these as it reduces, in this order per entry: the
// range's high and low address, the page (or its absence), the bus, the
// source, the brackets' bounds (low before high), the end checks, the end.

// The map head: a named map enters the resource table under its name, an
// unnamed one as `defaultmap` (3 when the name is taken).
void memory_map_named(const char* name);
void memory_map_unnamed();

// RANGE(lo, hi): rising, the map's first from 0, none negative.
void map_high_address(int hi);
void map_low_address(int lo);
// PAGE(p): once per map; without one the ranges must follow each other.
void map_page(int p);
void map_no_page();
// BUS(b): a declared BUS, whose width bounds the bracket bits.
void map_bus(const char* bus);
// The source: a declared MEMORY, CACHE or RAM, marked used. Returns the name.
char* map_source(char* name);
// The first bracket [(h..l)], then the second one, if any.
void map_first_low(int l);
void map_first_high(int h);
void map_second_low(int l2);
void map_second_high(int h2);
// The brackets written: the range against the source's size and the bracket
// bits, unless an earlier check already failed.
void map_end_checks(bool two_brackets);
// The end of an entry and of the whole map (its ranges go to its
// table entry).
void map_entry_end();
void memory_map_end();

// Final check after an error-free parse: with any memory map declared, one of
// them is `defaultmap`, and that name is used for nothing but a memory map.
void control_default();
// Final warning after an error-free parse: no RAM is mapped.
void control_ram_map();

#endif
