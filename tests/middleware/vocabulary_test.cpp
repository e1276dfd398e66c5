// The two vocabularies: every text by its code, lookups both ways, and
// tables that were never filled.
#include <gtest/gtest.h>

#include <string>

#include "halvenor/commands.h"
#include "halvenor/vocabulary.h"
#include "loopback.h"

namespace {

// Each test gets both tables filled before it runs and emptied after it ends, so no filled table
// outlives a test. The download address is set before filling, because the wrong-version text
// checked below carries it.
class Vocabulary : public testing::Test {
protected:
    void SetUp() override {
        setPMLDownloadAddress("http://example.org/client");
        initPMLCmds();
        initSMLCmds();
    }
    void TearDown() override {
        cleanPMLCmds();
        cleanSMLCmds();
        setPMLDownloadAddress("");
    }
};

TEST_F(Vocabulary, EveryTextByItsCode) {
    // Each array is indexed by code, so its order must follow the enum. A code added to the enum
    // needs its text at the same place here, or every later comparison shifts.
    const char* pml[kPMLCmdCount] = {"CMD_UNKNOWN",
                                     "CMD_OK",
                                     "CMD_ERROR",
                                     "PML_CHECK_CLIENT_VERSION",
                                     "LOGIN_CLIENT",
                                     "LOGOUT_CLIENT",
                                     "PML_SIMULATOR_INSTALL",
                                     "PML_SIMULATORS_INSTALL",
                                     "PML_SIMULATOR_START",
                                     "PML_SIMULATOR_STOP",
                                     "RESOURES_STATE",
                                     "PML_COMPILE",
                                     "PML_COMP_DISASM",
                                     "PML_DISASSEMBLER",
                                     "PML_COMP_ASM",
                                     "PML_ASSEMBLER",
                                     "PML_COMP_SIM",
                                     "PML_SIMULATOR",
                                     "PML_CREATE_COMPSIM_FAST",
                                     "PML_COMPSIM_FAST",
                                     "PML_LINKER"};
    // Each code from 0 to the count minus one is cast to the enum and compared by content with
    // STREQ, so the table may hand back any pointer as long as the text matches.
    for (int code = 0; code < kPMLCmdCount; ++code) EXPECT_STREQ(getPMLCmd(static_cast<_TPMLCmds>(code)), pml[code]);
    // Some codes give their own name as text, others a readable sentence; the last one embeds the
    // address set in SetUp, followed by a full stop.
    const char* errors[kPMLErrorCount] = {
        "PMLE_USER_UNKNOWN",
        "PMLE_CMD_UNKNOWN",
        "PMLE_PARAM_UNKNOWN",
        "Wrong number of command's parameters. Try help.",
        "PMLE_NO_SRC_FILE",
        "No output of program! Wrong input file?",
        "Program output: ",
        "PMLE_PROGRAM_UNKNOWN",
        "PMLE_SYSTEM_ERROR",
        "To much users to server connected! Try later. Thanks ",
        "Login error. No another sessions for this user ID is possible.\nChange the user name in \"config.xml\" file!",
        "User isn't registred!",
        "Wrong client version.\nDownload the newest one from the URL http://example.org/client.",
    };
    for (int code = 0; code < kPMLErrorCount; ++code)
        EXPECT_STREQ(getPMLError(static_cast<_TPMLError>(code)), errors[code]);
    // CMD_UNKNOWN and CMD_ERROR each appear twice, at codes 0 and 6 and at codes 2 and 7, so a
    // lookup by name cannot tell those pairs apart; LookupByNameIsExact fixes which code
    // "CMD_ERROR" gives.
    const char* sml[kSMLCmdCount] = {"CMD_UNKNOWN", "CMD_OK",    "CMD_ERROR", "RESOURES_STATE", "CMD_START", "CMD_STOP",
                                     "CMD_UNKNOWN", "CMD_ERROR", "WRITE",     "READ",           "VALUE",     "END"};
    for (int code = 0; code < kSMLCmdCount; ++code) EXPECT_STREQ(getSMLCmd(static_cast<_TSMLCmds>(code)), sml[code]);
    EXPECT_STREQ(getSMLError(SMLE_CMD_UNKNOWN), "SMLE_CMD_UNKNOWN");
    EXPECT_STREQ(getSMLError(SMLE_PARAM_UNKNOWN), "SMLE_PARAM_UNKNOWN");
}

// The count itself and -1 both lie outside a table, and each getter returns nullptr for them.
TEST_F(Vocabulary, CodesOutsideTheTablesHaveNoText) {
    EXPECT_EQ(getPMLCmd(static_cast<_TPMLCmds>(kPMLCmdCount)), nullptr);
    EXPECT_EQ(getPMLCmd(static_cast<_TPMLCmds>(-1)), nullptr);
    EXPECT_EQ(getPMLError(static_cast<_TPMLError>(kPMLErrorCount)), nullptr);
    EXPECT_EQ(getSMLCmd(static_cast<_TSMLCmds>(kSMLCmdCount)), nullptr);
    EXPECT_EQ(getSMLError(static_cast<_TSMLError>(-1)), nullptr);
}

// Matching is case-sensitive and trims nothing, so a trailing space already fails. A null name
// gives CMD_UNKNOWN.
TEST_F(Vocabulary, LookupByNameIsExact) {
    EXPECT_EQ(getPMLCmd("LOGIN_CLIENT"), LOGIN_CLIENT);
    EXPECT_EQ(getPMLCmd("login_client"), CMD_UNKNOWN);
    EXPECT_EQ(getPMLCmd("LOGIN_CLIENT "), CMD_UNKNOWN);
    EXPECT_EQ(getPMLCmd(static_cast<const char*>(nullptr)), CMD_UNKNOWN);
    EXPECT_EQ(getSMLCmd("CMD_ERROR"), SML_CMD_ERROR);
    EXPECT_EQ(getSMLCmd("CMD_UNKNOWN"), SML_CMD_UNKNOWN);
    EXPECT_EQ(getSMLCmd("END"), SML_END);
}

// A plain TEST with no fixture, so the tables were never filled. Name lookups give CMD_UNKNOWN,
// code lookups give nullptr, and both builders return false. Filling and then cleaning brings the
// tables back to the same empty state.
TEST(VocabularyUnfilled, NothingIsFoundAndNothingWritten) {
    EXPECT_EQ(getPMLCmd("LOGIN_CLIENT"), CMD_UNKNOWN);
    EXPECT_EQ(getPMLCmd(CMD_OK), nullptr);
    loopback::Container c(256);
    EXPECT_FALSE(createMiddleWareCmd(CMD_OK, &c, 0, nullptr));
    EXPECT_FALSE(createPMLErrorCmd(&c, PMLE_CMD_UNKNOWN));
    initPMLCmds();
    cleanPMLCmds();
    EXPECT_EQ(getPMLCmd(CMD_OK), nullptr);
    EXPECT_EQ(getPMLError(PMLE_WRONG_VERSION), nullptr);
}

}  // namespace
