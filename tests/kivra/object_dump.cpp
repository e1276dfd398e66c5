/*
 * Renders an object file as text and checks a whole assembler run against a scenario. Dump writes
 * a header with word length, byte order and whether flag bit 1 marks the file relocatable. It then
 * writes, for each section, its data words, relocations and line entries, and finally every symbol
 * of every table. DumpSaved loads a file from disk into an empty object and dumps it.
 * ExpectAssembly runs the assembler in a fresh directory and compares its output, status and both
 * reloaded files with the scenario.
 */
#include "object_dump.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "objectfile/object_file.h"
#include "program.h"

using namespace ObjectFile;

namespace {

// Both tables are indexed directly by the type values the library returns, in this order.
const char* const kSectionTypes[] = {"none", "text", "data", "bss"};
const char* const kSymbolTypes[] = {"undefined", "defined", "public", "external"};

}  // namespace

std::string Dump(CObjectFile& file) {
    std::ostringstream d;
    d << "W" << file.GetWordLength() << " order " << file.GetByteOrder()
      << ((file.GetFlags() & 1) ? " relocatable" : " absolute") << '\n';
    for (int s = 0; s < file.SectionsCount(); ++s) {
        CSection& section = *file.GetSection(s);
        d << "section " << section.GetName() << ' ' << kSectionTypes[section.GetType()] << " @"
          << section.GetMemoryAddress() << '\n';
        // The data line appears only when the section has data, indented two spaces with a space
        // before each word.
        if (section.SectionDataCount() > 0) {
            d << " ";
            const CSectionData& data = *section.GetSectionData();
            for (int w = 0; w < data.Count(); ++w) d << ' ' << data.Word(w);
            d << '\n';
        }
        for (int i = 0; i < section.RelocationCount(); ++i) {
            const CRelocation& r = *section.GetRelocation(i);
            d << "  reloc word " << r.GetMemoryAddress() << " bits " << r.GetAddressLowBit() << '-'
              << r.GetAddressHighBit() << " size " << r.GetAddressSize() << " type " << r.GetType() << " -> "
              << (r.GetSymbol() ? r.GetSymbol()->GetName() : "?") << '\n';
        }
        for (int i = 0; i < section.LineNumberCount(); ++i) {
            const CReference& entry = *section.GetReference(i);
            // A line entry names either a label or a source line with its word address.
            if (entry.IsSymbolName())
                d << "  label " << (entry.GetSymbol() ? entry.GetSymbol()->GetName() : "?") << '\n';
            else
                d << "  line " << entry.GetLineNumber() << " word " << entry.GetMemoryAddress() << '\n';
        }
    }
    for (int t = 0; t < file.SymbolTablesCount(); ++t) {
        CSymbolTable& table = *file.GetSymbolTable(t);
        for (int i = 0; i < table.Count(); ++i) {
            const CSymbol& symbol = *table.GetSymbol(i);
            d << "symbol " << symbol.GetName() << ' ' << kSymbolTypes[symbol.GetType()];
            // Only defined and public symbols that have a section show where they sit.
            const bool placed = symbol.GetType() == CSymbol::stDefined || symbol.GetType() == CSymbol::stPublic;
            if (placed && symbol.GetSection())
                d << " in " << symbol.GetSection()->GetName() << " @" << symbol.GetMemoryAddress();
            if (!symbol.GetExpansion().GetFileName().empty()) d << " from " << symbol.GetExpansion().GetFileName();
            d << '\n';
        }
    }
    return d.str();
}

std::string DumpSaved(const std::string& path) {
    // A missing file shows as "none", as scenarios expect where the assembler writes nothing.
    if (!std::filesystem::exists(path)) return "none";
    CObjectFile file(0, boNotSet, false);
    file.LoadFile(path);
    return Dump(file);
}

void ExpectAssembly(const std::string& assembler, const AssemblyScenario& scenario) {
    harness::TempDir dir;
    dir.write("prog.s", scenario.source);
    // With -o prog the assembler writes prog.abs and prog.rel, the two files checked below.
    const harness::Result r = harness::run(assembler, {"-i", "prog.s", "-o", "prog"}, dir.path());
    EXPECT_EQ(r.status, scenario.status);
    EXPECT_EQ(r.out, scenario.out);
    EXPECT_EQ(r.err, scenario.err);
    EXPECT_EQ(DumpSaved(dir.file("prog.abs")), scenario.absolute);
    EXPECT_EQ(DumpSaved(dir.file("prog.rel")), scenario.relocatable);
}
