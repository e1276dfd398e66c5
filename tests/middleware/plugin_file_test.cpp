// The plugin configuration file: a good file read into the table, and a
// table of broken ones, each refused whole with its reason.
#include <gtest/gtest.h>

#include <string>

#include "halvenor/extensions.h"
#include "program.h"

namespace {

// The item is left without an end tag, and the good files built from it are still read.
std::string executable(const std::string& command, const std::string& arguments, const std::string& count) {
    return "<ITEM><COMMAND>" + command + "</COMMAND><ARGUMENTS>" + arguments + "</ARGUMENTS><RECARGNUM>" + count +
           "</RECARGNUM>";
}

std::string plugin(const std::string& id, const std::string& command, const std::string& executables) {
    return "<PLUGIN>\n  <ID>" + id + "</ID>\n  <PMLCMDFORMAT>" + command + "</PMLCMDFORMAT>\n  <EXEXUTABLES>" +
           executables + "</EXEXUTABLES>\n</PLUGIN>\n";
}

std::string file(const std::string& plugins) {
    return "<?xml version=\"1.0\"?>\n<EXTENSIONS>\n" + plugins + "</EXTENSIONS>\n";
}

// Only the PML table is filled, which the reader needs to turn command names into codes, as
// PluginFileUnfilled shows.
class PluginFile : public testing::Test {
protected:
    void SetUp() override { initPMLCmds(); }
    void TearDown() override { cleanPMLCmds(); }
    Extensions table;
};

TEST_F(PluginFile, GoodFileInFileOrder) {
    const std::string text =
        file(plugin("asm", "PML_ASSEMBLER", executable("asm-tool", "-u %s -i %s -o %s", "3")) +
             plugin("asm2", "PML_ASSEMBLER", executable("other", "", "0")) +
             plugin("link", "PML_LINKER", executable("ld", "-o %s %s", " 2x") + executable("ld2", "100%% %s", "many")) +
             plugin("none", "PML_COMP_SIM", "\n"));
    ASSERT_TRUE(table.initPluginTab(text.c_str()));
    EXPECT_EQ(table.getPluginCount(), 4);
    // The two assembler plugins come back in file order, and getPlugin returns the first one,
    // "asm".
    const _TPlugin* assembler = table.getPlugin(PML_ASSEMBLER);
    ASSERT_NE(assembler, nullptr);
    EXPECT_EQ(assembler->ID, "asm");
    ASSERT_EQ(assembler->executables.size(), 1u);
    EXPECT_EQ(assembler->executables[0].command, "asm-tool");
    EXPECT_EQ(assembler->executables[0].arguments, "-u %s -i %s -o %s");
    EXPECT_EQ(assembler->executables[0].requiredArgs, 3);
    const _TPlugin* linker = table.getPlugin(PML_LINKER);
    ASSERT_NE(linker, nullptr);
    // The RECARGNUM " 2x" reads as 2, because the leading space is skipped and reading stops at
    // 'x'. "many" reads as 0. The "%%" in the second format is not counted as a value.
    EXPECT_EQ(linker->executables[0].requiredArgs, 2);
    EXPECT_EQ(linker->executables[1].requiredArgs, 0);  // not a number
    EXPECT_TRUE(table.getPlugin(PML_COMP_SIM)->executables.empty());
    EXPECT_EQ(table.getPlugin(PML_COMPILE), nullptr);

    // Executable index 1 is the linker's second one; 2 and -1 fall outside its two executables. A
    // third argument of 3 is refused, and a command with no plugin is always refused.
    EXPECT_TRUE(table.isExecutabled(PML_LINKER, 1, 0, nullptr));
    EXPECT_FALSE(table.isExecutabled(PML_LINKER, 2, 0, nullptr));
    EXPECT_FALSE(table.isExecutabled(PML_LINKER, -1, 2, nullptr));
    EXPECT_FALSE(table.isExecutabled(PML_LINKER, 0, 3, nullptr));
    EXPECT_FALSE(table.isExecutabled(PML_COMPILE, 0, 0, nullptr));
}

TEST_F(PluginFile, BrokenFilesAreRefusedWhole) {
    const std::string good = plugin("ok", "PML_COMPILE", executable("veskc", "%s %s %s", "3"));
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    // Each element is looked for only inside its own plugin and in order, so one taken from the
    // next plugin, or found out of order, counts as missing. Formats may hold only %s and %%.
    // Their %s count must not exceed the values the command hands over, whatever RECARGNUM says.
    const Case cases[] = {
        {"no extensions", "<PLUGIN>" + good, "plugin file: no <EXTENSIONS> element\n"},
        {"no plugin", file(""), "plugin file: no <PLUGIN> after <EXTENSIONS>\n"},
        {"plugin before the extensions", good + "<EXTENSIONS>", "plugin file: no <PLUGIN> after <EXTENSIONS>\n"},
        {"only plugin lacks </RECARGNUM>",
         file("<PLUGIN><ID>a</ID><PMLCMDFORMAT>PML_COMPILE</PMLCMDFORMAT><EXEXUTABLES><ITEM><COMMAND>c</COMMAND>"
              "<ARGUMENTS></ARGUMENTS><RECARGNUM>1</EXEXUTABLES>"),
         "plugin file: executable 1 of plugin 1 has no complete <RECARGNUM> element\n"},
        {"missing id", file(good + "<PLUGIN><PMLCMDFORMAT>PML_LINKER</PMLCMDFORMAT><EXEXUTABLES></EXEXUTABLES>"),
         "plugin file: plugin 2 has no complete <ID> element\n"},
        {"element taken from the next plugin", file("<PLUGIN><ID>a</ID><PMLCMDFORMAT>PML_LINKER</PMLCMDFORMAT>" + good),
         "plugin file: plugin 1 has no complete <EXEXUTABLES> element\n"},
        {"command name before the id",
         file("<PLUGIN><PMLCMDFORMAT>PML_LINKER</PMLCMDFORMAT><ID>a</ID><EXEXUTABLES></EXEXUTABLES>"),
         "plugin file: plugin 1 has no complete <PMLCMDFORMAT> element\n"},
        {"arguments before the command",
         file(
             plugin("a", "PML_LINKER", "<ITEM><ARGUMENTS>%s</ARGUMENTS><COMMAND>ld</COMMAND><RECARGNUM>1</RECARGNUM>")),
         "plugin file: executable 1 of plugin 1 has no complete <ARGUMENTS> element\n"},
        {"command that runs no tool", file(plugin("a", "LOGIN_CLIENT", "")),
         "plugin file: plugin 1 serves LOGIN_CLIENT, which runs no tool\n"},
        {"too many values", file(plugin("a", "PML_LINKER", executable("ld", "%s %s %s", "1"))),
         "plugin file: executable 1 of plugin 1 asks for 3 values, but PML_LINKER hands over 2\n"},
        {"integer conversion", file(plugin("a", "PML_COMPILE", executable("c", "%s %d", "1"))),
         "plugin file: executable 1 of plugin 1: the argument format \"%s %d\" may hold no conversion but %s and "
         "%%\n"},
        {"width in a conversion", file(plugin("a", "PML_COMPILE", executable("c", "%5s", "1"))),
         "plugin file: executable 1 of plugin 1: the argument format \"%5s\" may hold no conversion but %s and %%\n"},
        {"lone percent at the end", file(plugin("a", "PML_COMPILE", executable("c", "%s %", "1"))),
         "plugin file: executable 1 of plugin 1: the argument format \"%s %\" may hold no conversion but %s and %%\n"},
        {"second executable broken",
         file(plugin("a", "PML_COMPILE", executable("c", "%s", "1") + executable("d", "%n", "1"))),
         "plugin file: executable 2 of plugin 1: the argument format \"%n\" may hold no conversion but %s and %%\n"},
    };
    // The table is filled first, so each refusal below is seen to empty what was loaded before,
    // not just to load nothing.
    ASSERT_TRUE(table.initPluginTab(file(good).c_str()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(table.initPluginTab(c.text.c_str()));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.reason);
        EXPECT_EQ(table.getPluginCount(), 0);
        EXPECT_EQ(table.getPlugin(PML_COMPILE), nullptr);
    }
}

// An unknown command name gives code 0, which no command is served under:
// the plugin is never chosen, with a warning, and the rest of the file serves.
TEST_F(PluginFile, PluginsOfUnknownCommandsAreNeverChosen) {
    // PML_LINK is not a known name, and the lookup is case-sensitive, so pml_compile is unknown
    // too.
    const std::string text =
        file(plugin("a", "PML_LINK", executable("ld", "%s %s %s %s", "1")) +
             plugin("b", "pml_compile", executable("c", "%s", "1")) +
             plugin("c", "PML_COMPILE", executable("veskc", "%s %s %s", "3")));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(table.initPluginTab(text.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "plugin file: warning: plugin 1 serves the unknown command \"PML_LINK\" and is never chosen\n"
              "plugin file: warning: plugin 2 serves the unknown command \"pml_compile\" and is never chosen\n");
    // Plugins of unknown commands still count in the table, three in all, but getPlugin never
    // returns them.
    EXPECT_EQ(table.getPluginCount(), 3);
    ASSERT_NE(table.getPlugin(PML_COMPILE), nullptr);
    EXPECT_EQ(table.getPlugin(PML_COMPILE)->ID, "c");
    EXPECT_EQ(table.getPlugin(PML_LINKER), nullptr);

    // Its elements must still be complete.
    testing::internal::CaptureStderr();
    // The warning is printed first; the plugin is then checked like any other and refuses the
    // file.
    EXPECT_FALSE(table.initPluginTab(file(plugin("a", "PML_LINK", "<ITEM><COMMAND>ld</COMMAND>")).c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "plugin file: warning: plugin 1 serves the unknown command \"PML_LINK\" and is never chosen\n"
              "plugin file: executable 1 of plugin 1 has no complete <ARGUMENTS> element\n");
}

TEST_F(PluginFile, LoadingFromFiles) {
    harness::TempDir dir;
    dir.write("plugins.xml", file(plugin("a", "PML_LINKER", executable("ld", "%s %s", "3"))));
    dir.write("empty.xml", "");
    dir.write("broken.xml", "<EXTENSIONS>");
    EXPECT_TRUE(table.loadPlugins(dir.file("plugins.xml").c_str()));
    EXPECT_EQ(table.getPluginCount(), 1);
    // An empty or missing file is accepted and leaves an empty table; a null path is accepted as
    // well, but only a malformed file returns false.
    for (const char* name : {"empty.xml", "missing.xml"}) {
        EXPECT_TRUE(table.loadPlugins(dir.file(name).c_str()));
        EXPECT_EQ(table.getPluginCount(), 0);
    }
    EXPECT_TRUE(table.loadPlugins(nullptr));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(table.loadPlugins(dir.file("broken.xml").c_str()));
    // The captured error text is only drained here and not compared.
    testing::internal::GetCapturedStderr();
}

TEST(PluginFileUnfilled, CommandNamesNeedTheFilledTables) {
    Extensions table;
    testing::internal::CaptureStderr();
    // With no command table filled, even PML_LINKER is unknown, so the plugin is kept but never
    // chosen. This text, which lacks its closing tags, is still accepted.
    EXPECT_TRUE(
        table.initPluginTab("<EXTENSIONS><PLUGIN><ID>a</ID><PMLCMDFORMAT>PML_LINKER</PMLCMDFORMAT>"
                            "<EXEXUTABLES></EXEXUTABLES>"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "plugin file: warning: plugin 1 serves the unknown command \"PML_LINKER\" and is never chosen\n");
    EXPECT_EQ(table.getPlugin(PML_LINKER), nullptr);
}

}  // namespace
