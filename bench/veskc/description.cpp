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
}

void resource_end(std::string& out) { out += "}\n"; }

}  // namespace

std::string generate_description(size_t bytes) {
    std::string out;
    out.reserve(bytes + 1024);
    start_section(out);
    for (size_t n = 0; out.size() < bytes / 2; ++n) include_line(out, n);
    resource_begin(out);
    for (size_t n = 0; out.size() < bytes; ++n) resource_unit(out, n);
    resource_end(out);
    return out;
}

std::string generate_resources(size_t units) {
    std::string out;
    start_section(out);
    resource_begin(out);
    for (size_t n = 0; n < units; ++n) resource_unit(out, n);
    resource_end(out);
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
