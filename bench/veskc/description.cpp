// The generator of large descriptions. Each piece is one construct in the
// forms writers use (comments, blank lines, long names); new constructs get a
// piece of their own as the grammar grows.
#include "description.h"

namespace {

void start_section(std::string& out)
{
    out += "/* Generated description for measuring the front end. */\n";
    out += "map \"bench_model\";\n\n";
}

void include_line(std::string& out, size_t n)
{
    std::string name = std::to_string(n);
    out += "#include \"include/generated/header_" + name + ".h\"";
    if (n % 3 == 0)
        out += "  // header " + name + " of the generated set";
    out += '\n';
    if (n % 16 == 0)
        out += "\n/*\n * A block comment between includes,\n * spanning lines.\n */\n";
}

void resource_section(std::string& out)
{
    out += "\nRESOURCE\n{\n}\n";
}

}  // namespace

std::string generate_description(size_t bytes)
{
    std::string out;
    out.reserve(bytes + 256);
    start_section(out);
    for (size_t n = 0; out.size() < bytes; ++n)
        include_line(out, n);
    resource_section(out);
    return out;
}
