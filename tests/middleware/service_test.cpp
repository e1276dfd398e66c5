// The service end to end: veskd with the shipped plugin file and the real
// tools, clients over loopback, and what a local run of each tool gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data_dir.h"
#include "program.h"
#include "service_fixture.h"
#include "slot_command.h"

using running::errorReply;
using running::okReply;
using running::Reply;

namespace {

const char* const kProgramOutput = "Program output: ";

struct Local {
    harness::Result result;
    harness::TempDir dir;
};

// Runs program in a directory of its own on one input file (which may lie in
// a directory below it), as the reference the service's answer must match.
// The generators keep their coding root to the end, so no leak checker runs.
std::unique_ptr<Local> runLocally(const std::string& program, const std::string& input, const std::string& text,
                                  const std::vector<std::string>& args) {
    auto local = std::make_unique<Local>();
    std::filesystem::create_directories(std::filesystem::path(local->dir.file(input)).parent_path());
    local->dir.write(input, text);
    std::vector<std::string> words = {"ASAN_OPTIONS=detect_leaks=0", program};
    words.insert(words.end(), args.begin(), args.end());
    local->result = harness::run("/usr/bin/env", words, local->dir.path());
    return local;
}

// An object file with its time stamp (the fourth line) left out.
std::string withoutTimeStamp(std::string text) {
    size_t at = 0;
    for (int line = 0; line < 3 && at != std::string::npos; ++line) at = text.find('\n', at) + 1;
    return text.erase(at, text.find('\n', at) - at);
}

TEST(Service, CompilesOverTheNetworkAsVeskcDoesLocally) {
    Service service;
    const std::set<std::string> before = service.outsideUsers();
    const std::string description = sourceFile("examples/accumulator.vesk");
    {
        running::Client client(service.port());
        EXPECT_EQ(client.exchange("PML_CHECK_CLIENT_VERSION", {"0.2"}), okReply());
        EXPECT_EQ(client.exchange("PML_COMPILE", {"acc.vesk", "acc.xml", description.c_str()}),
                  errorReply("User isn't registred!"));
        ASSERT_EQ(client.exchange("LOGIN_CLIENT", {"alice"}), okReply());

        auto local = runLocally(VESKC_PATH, "acc.vesk", description, {"-i", "acc.vesk", "-o", "acc.xml"});
        ASSERT_EQ(local->result.status, 0) << local->result.err;
        EXPECT_EQ(client.exchange("PML_COMPILE", {"acc.vesk", "acc.xml", description.c_str()}),
                  okReply({"acc.xml", local->dir.read("acc.xml")}));

        const std::string broken = "RESOURCE\n{\n  REGISTER bit[16] a;\n}\n";
        auto failed = runLocally(VESKC_PATH, "nopc.vesk", broken, {"-i", "nopc.vesk", "-o", "nopc.xml"});
        ASSERT_NE(failed->result.out + failed->result.err, "");
        EXPECT_EQ(client.exchange("PML_COMPILE", {"nopc.vesk", "nopc.xml", broken.c_str()}),
                  (Reply{true, "CMD_ERROR", {kProgramOutput, failed->result.out + failed->result.err}}));

        for (const char* name : {"../x", ".", "-rf", "a'b", "$(id)", "a\nb"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(client.exchange("PML_COMPILE", {name, "acc.xml", description.c_str()}),
                      errorReply("PMLE_PARAM_UNKNOWN"));
            EXPECT_EQ(client.exchange("PML_COMPILE", {"acc.vesk", name, description.c_str()}),
                      errorReply("PMLE_PARAM_UNKNOWN"));
        }
        // A user ID that is no plain name does not log in.
        running::Client evil(service.port());
        EXPECT_EQ(evil.exchange("LOGIN_CLIENT", {"../evil"}), errorReply("PMLE_PARAM_UNKNOWN"));
        EXPECT_EQ(evil.exchange("PML_COMPILE", {"acc.vesk", "acc.xml", description.c_str()}),
                  errorReply("User isn't registred!"));
    }
    std::set<std::string> after = before;
    after.insert({"data/alice"});
    EXPECT_EQ(service.outsideUsers(), after);
    // The model was removed once sent, each source after its run, the failed one's too.
    EXPECT_EQ(listTree(service.data("alice")), (std::set<std::string>{"..veskd", "models"}));
}

TEST(Service, GeneratorsAndTheGeneratedAssemblerRunForTheClient) {
    Service service;
    const std::string model = sourceFile("tests/generators/tiny.xml");
    auto client = service.login("bob");

    auto quelmar = runLocally(QUELMAR_PATH, "tiny.xml", model, {"-i", "tiny.xml"});
    ASSERT_EQ(quelmar->result.status, 0) << quelmar->result.err;
    EXPECT_EQ(client->exchange("PML_COMP_ASM", {"tiny.xml", model.c_str()}), okReply());
    for (const char* source : {"asmflexmain.ll", "asmyaccmain.yy", "asmres.cpp"})
        EXPECT_EQ(harness::readFile(service.data(std::string("bob/assembler/") + source)), quelmar->dir.read(source))
            << source;
    auto drovik = runLocally(DROVIK_PATH, "tiny.xml", model, {"-i", "tiny.xml"});
    EXPECT_EQ(client->exchange("PML_COMP_DISASM", {"tiny.xml", model.c_str()}), okReply());
    EXPECT_EQ(harness::readFile(service.data("bob/disassembler/dsmparser.yy")), drovik->dir.read("dsmparser.yy"));
    EXPECT_FALSE(std::filesystem::exists(service.data("bob/tiny.xml")));  // the model is removed after use

    const std::string noMain = "<CODE>\n</CODE>\n";
    const Reply refused = client->exchange("PML_COMP_ASM", {"empty.xml", noMain.c_str()});
    ASSERT_EQ(refused.params.size(), 2u) << refused;
    EXPECT_EQ(refused.params[0], kProgramOutput);
    EXPECT_NE(refused.params[1].find("empty.xml"), std::string::npos) << refused.params[1];
    // Named as the tool was given it, relative to the user's folder: the server's own paths are not told.
    EXPECT_EQ(refused.params[1].find(service.root().path()), std::string::npos) << refused.params[1];

    const std::string program = "        .text code @ 0x10\nstart:  LDI R1, 0x2A\n        JMP start\n";
    // The object file names its source as the assembler was given it, in the user's folder.
    auto assembled = runLocally(TINY_ASM_PATH, "prog.s", program, {"-i", "prog.s", "-o", "prog"});
    ASSERT_EQ(assembled->result.status, 0) << assembled->result.err;
    const Reply objects = client->exchange("PML_ASSEMBLER", {"prog.s", "prog", program.c_str()});
    ASSERT_EQ(objects.params.size(), 2u) << objects;  // a program of absolute sections only
    EXPECT_EQ(objects.params[0], "prog.abs");
    EXPECT_EQ(withoutTimeStamp(objects.params[1]), withoutTimeStamp(assembled->dir.read("prog.abs")));

    const Reply wrong = client->exchange("PML_ASSEMBLER", {"bad.s", "bad", "BAD R1\n"});
    ASSERT_EQ(wrong.params.size(), 2u) << wrong;
    EXPECT_EQ(wrong.params[1].rfind("bad.s:1: Error: Unknown instruction 'BAD'", 0), 0u) << wrong.params[1];
    EXPECT_NE(wrong.params[1].find("Compilation was not succesfull."), std::string::npos) << wrong.params[1];
}

// The commands the toolset has no tool for yet, with the scripts of tools/.
TEST(Service, LinkerAndSimulatorPathsWithToolScripts) {
    Service service(std::string(TOOLS_DIR) + "/plugins.xml");
    auto client = service.login("carol");
    EXPECT_EQ(client->exchange("PML_LINKER", {"a.o", "b.o", "prog", "AAA\n", "BBB\n"}),
              okReply({"prog", "AAA\nBBB\n"}));
    EXPECT_EQ(client->exchange("PML_LINKER", {"a.o", "b.o", "prog", "AAA\n", "BBB\n", "extra"}),
              errorReply("Wrong number of command's parameters. Try help."));
    EXPECT_EQ(client->exchange("PML_SIMULATOR", {"trace"}), okReply({"trace", "simulated for carol\n"}));
    EXPECT_EQ(client->exchange("PML_COMP_SIM", {"m.xml", "MODEL\n"}), okReply());
    EXPECT_EQ(harness::readFile(service.data("carol/simulator/simulator.txt")), "MODEL\n");
    EXPECT_EQ(client->exchange("PML_CREATE_COMPSIM_FAST", {"m.xml", "fast.cfg", "MODEL\n", "FAST\n"}), okReply());
    EXPECT_EQ(harness::readFile(service.data("carol/simulator/simulator.txt")), "MODEL\nFAST\n");
    EXPECT_EQ(listTree(service.data("carol")),
              (std::set<std::string>{"..veskd", "a.o", "b.o", "models", "models/fast.cfg", "models/prog", "simulator",
                                     "simulator/simulator.txt"}));
}

// The client shown in docs/service.md, as a newcomer would run it.
TEST(Service, TheClientOfTheProtocolPageIsServed) {
    Service service(std::string(TOOLS_DIR) + "/plugins.xml");
    const std::string port = std::to_string(service.port());
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    const std::string ok = "<COMMAND><ID>CMD_OK</ID></COMMAND>\n";
    const Case cases[] = {
        {{port, "dave", "PML_SIMULATOR", "trace"},
         ok + ok + "<COMMAND><ID>CMD_OK</ID><PARAMS><ITEM>trace</ITEM><ITEM>simulated for dave\n</ITEM></PARAMS></COMMAND>\n" +
             ok},
        {{port, "dave", "PML_COMPILE"},
         ok + ok +
             "<COMMAND><ID>CMD_ERROR</ID><PARAMS><ITEM>Wrong number of command's parameters. Try help.</ITEM></PARAMS>"
             "</COMMAND>\n" +
             ok},
        {{port, "../dave"},
         ok + "<COMMAND><ID>CMD_ERROR</ID><PARAMS><ITEM>PMLE_PARAM_UNKNOWN</ITEM></PARAMS></COMMAND>\n" +
             "<COMMAND><ID>CMD_ERROR</ID><PARAMS><ITEM>User isn't registred!</ITEM></PARAMS></COMMAND>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const harness::Result r = harness::run(SERVICE_CLIENT_PATH, c.args, service.root().path());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

}  // namespace
