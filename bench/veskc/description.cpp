// The generator of large descriptions. Each piece is one construct in the
// forms writers use (comments, blank lines, long names); new constructs get a
// piece of their own as the grammar grows.
#include "description.h"

namespace {

void start_section(std::string& out) {
    out += "/* Generated description for measuring the compiler. */\n";
    out += "map \"bench_model\";\n\n";
}

void include_line(std::string& out, size_t n) {
    std::string name = std::to_string(n);
    out += "#include \"include/generated/header_" + name + ".h\"";
    if (n % 3 == 0) out += "  // header " + name + " of the generated set";
    out += '\n';
    if (n % 16 == 0) out += "\n/*\n * A block comment between includes,\n * spanning lines.\n */\n";
}

void resource_begin(std::string& out) {
    out += "\nRESOURCE\n{\n";
    out += "  PC REGISTER (core) bit[32] program_counter;\n";
    out += "  VHDL DECLARATION generated_declaration;\n";
    out += "  VHDL BODY generated_body;\n";
}

// One unit: every name carries the unit's number, so units never clash.
void resource_unit(std::string& out, size_t n) {
    const std::string u = std::to_string(n);
    const std::string r = "register_" + u + "_";
    out += "\n  // unit " + u + "\n";
    out += "  REGISTER (core) bit[16] " + r + "a, " + r + "b[8], " + r + "c[4..7];\n";
    out += "  REGISTER bit[1] zero_" + u + ", carry_" + u + ";\n";
    out += "  CR REGISTER bit[2 * 4] status_" + u + "[2];\n";
    out += "  LC (core) loop_" + u + "_a, loop_" + u + "_b;\n";
    out += "  bit[8] low_" + u + " { ALIAS { " + r + "b[3] } };\n";
    out += "  PIPELINE (core) pipe_" + u + "_a, pipe_" + u + "_b {\n";
    out += "    fetch : [" + r + "a] (" + r + "c);\n";
    out += "    execute : [" + r + "b, " + r + "a];\n";
    out += "    write_back : ;\n";
    out += "  };\n";
    out += "  RAM (core) bit[16] ram_" + u + "[4] { SIZE(256); FLAGS(R, W); BLOCKSIZE(16, 8); };\n";
    out += "  MEMORY bit[16] rom_" + u + " { SIZE(256); FLAGS(R, X); BLOCKSIZE(16, 16); };\n";
    out += "  BUS bit[32] bus_" + u + " { BLOCKSIZE(32, 32); ENDIANESS(BIG); };\n";
    out += "  CACHE bit[16] cache_" + u + " { SIZE(64); FLAGS(R, W); BLOCKSIZE(16, 8); WRITEBUFSIZE(4);\n";
    out += "    CONNECT(ram_" + u + "); LINESIZE(4); };\n";
    out += "  MEMORY_MAP (core) map_" + u + " {\n";
    out += "    RANGE(0, 255) -> rom_" + u + "[(7..0)];\n";
    out += "    BUS(bus_" + u + "), RANGE(256, 1279) -> ram_" + u + "[(9..8)][(7..0)];\n";
    out += "  };\n";
}

// The default map, with a page for every unit's memory: one map of as many
// pages as there are units.
void resource_end(std::string& out, size_t units) {
    out += "  MEMORY_MAP {\n";
    for (size_t n = 0; n < units; ++n) {
        const std::string u = std::to_string(n);
        out += "    RANGE(0, 255), PAGE(" + u + ") -> rom_" + u + "[(7..0)];\n";
    }
    out += "  };\n}\n";
}

// The operand that every generated operation takes twice, under two names.
void operand_operation(std::string& out) {
    out += "\nOPERATION operand\n{\n";
    out += "  CODING { index = 0bx[3] };\n";
    out += "  ASSEMBLER { \"r\" #U = index };\n";
    out += "  EXPRESSION { regs[index]; };\n";
    out += "}\n";
}

// One operation; its name carries its number.
void operation(std::string& out, size_t n) {
    const std::string name = "operation_" + std::to_string(n);
    out += "\n// " + name + "\nOPERATION " + name + " IN pipe.execute\n{\n";
    out += "  INSTANCE operand ALIAS { destination, source };\n";
    out += "  CODING { 0b0001 destination source value = 0bx[4] { target += CURRENT_ADDRESS - 0x2; } };\n";
    out += "  ASSEMBLER { \"" + name + "\" destination \",\" source \",\" #U = value };\n";
    out += "  BEHAVIOR (IN[source] OUT[destination]) { destination = source + value; };\n";
    out += "  IF (mode == 1 && value > 2) EXPRESSION { source; }; ELSE EXPRESSION { destination; };\n";
    out += "  SWITCH (form) { CASE 1: BEHAVIOR { carry = 0; }; DEFAULT: { } }\n";
    out += "}\n";
}

void group_of_all(std::string& out, size_t operations) {
    out += "\nGROUP all =";
    for (size_t n = 0; n < operations; ++n) {
        out += n == 0 ? " " : ", ";
        if (n % 8 == 7) out += "\n  ";
        out += "operation_" + std::to_string(n);
    }
    out += ";\n";
}

// The operations every description has, main and reset. Beside resources,
// main decodes an instruction from the default map once for every unit, at
// an address outside all its pages, so that each index is tried against
// every range of the map; beside operations it codes one instruction of the
// group of all operations.
void reset_operation(std::string& out) { out += "\nOPERATION reset\n{\n  BEHAVIOR { program_counter = 0; };\n}\n"; }

void decoding_main_and_reset(std::string& out, size_t units) {
    out += "\nOPERATION word\n{\n  CODING { 0b0 };\n  ASSEMBLER { \"w\" };\n}\n";
    out += "\nOPERATION main\n{\n  INSTANCE word;\n  CODINGROOT {\n";
    for (size_t n = 0; n < units; ++n) out += "    word(defaultmap[256]);\n";
    out += "  };\n}\n";
    reset_operation(out);
}

// Beside the register declarations: an empty main.
void main_and_reset(std::string& out) {
    out += "\nOPERATION main { }\n";
    reset_operation(out);
}

void instruction_set_main_and_reset(std::string& out) {
    out += "\nOPERATION main\n{\n  INSTANCE all;\n  CODING { all };\n  ASSEMBLER { all };\n}\n";
    reset_operation(out);
}

// A resource section left open after its program counter.
void program_counter_only(std::string& out) { out += "RESOURCE\n{\n  PC REGISTER bit[32] program_counter;\n"; }

}  // namespace

std::string generate_description(size_t bytes) {
    std::string out;
    out.reserve(bytes + 1024);
    start_section(out);
    for (size_t n = 0; out.size() < bytes / 2; ++n) include_line(out, n);
    resource_begin(out);
    size_t units = 0;
    while (out.size() < bytes) resource_unit(out, units++);
    resource_end(out, units);
    decoding_main_and_reset(out, units);
    return out;
}

std::string generate_resources(size_t units) {
    std::string out;
    start_section(out);
    resource_begin(out);
    for (size_t n = 0; n < units; ++n) resource_unit(out, n);
    resource_end(out, units);
    decoding_main_and_reset(out, units);
    return out;
}

std::string generate_registers(size_t registers) {
    std::string out;
    out.reserve(registers * 32 + 1024);
    program_counter_only(out);
    for (size_t n = 0; n < registers; ++n) out += "  REGISTER bit[16] reg_" + std::to_string(n) + ";\n";
    out += "}\n";
    main_and_reset(out);
    return out;
}

std::string generate_operations(size_t operations) {
    std::string out;
    start_section(out);
    resource_begin(out);
    out += "  REGISTER bit[16] regs[8], acc;\n";
    out += "  PIPELINE pipe { fetch : (acc); execute : [acc] (regs); };\n";
    out += "}\n";
    operand_operation(out);
    for (size_t n = 0; n < operations; ++n) operation(out, n);
    group_of_all(out, operations);
    instruction_set_main_and_reset(out);
    return out;
}

std::string generate_pipeline_states(size_t states) {
    std::string out;
    out.reserve(states * 64 + 1024);
    program_counter_only(out);
    out += "  PIPELINE pipe {\n";
    for (size_t n = 0; n < states; ++n) out += "    state_" + std::to_string(n) + " : ;\n";
    out += "  };\n}\n";
    for (size_t n = 0; n < states; ++n) {
        const std::string u = std::to_string(n);
        out += "OPERATION in_state_" + u + " IN pipe.state_" + u + " { }\n";
    }
    main_and_reset(out);
    return out;
}

std::string generate_unclosed_quotes(char quote, size_t bytes) {
    std::string out;
    out.reserve(bytes);
    while (out.size() + 2 <= bytes) {
        out += quote;
        out += '\\';
    }
    return out;
}
