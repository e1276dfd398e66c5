/*
 * Builds heap-held text tables for the PML and SML commands and errors from constant texts, and
 * maps codes to texts and texts back to codes. Each init frees and refills a pair of tables, and
 * each clean frees it. The globals start zeroed, so before init or after clean a text lookup gives
 * null and a code lookup gives 0. The wrong-version error is built during init from the download
 * address, so setPMLDownloadAddress must be called before initPMLCmds to take effect.
 */
#include "halvenor/vocabulary.h"

#include <cstdlib>
#include <cstring>
#include <string>

char* g_PMLCmdFormat[kPMLCmdCount];
char* g_PMLErrorFormat[kPMLErrorCount];
char* g_SMLCmdFormat[kSMLCmdCount];
char* g_SMLErrorFormat[kSMLErrorCount];

namespace {

// The texts as they travel, misspellings and trailing blanks included.
constexpr const char* kPMLCmdTexts[kPMLCmdCount] = {
    "CMD_UNKNOWN",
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
    "PML_LINKER",
};

constexpr const char* kPMLErrorTexts[kPMLErrorCount] = {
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
    "User isn't registred!",  // sent as it stands, "registred" included: not to be corrected
    nullptr,                  // built from the download address: kWrongVersionText, the address, a full stop
};
constexpr const char* kWrongVersionText = "Wrong client version.\nDownload the newest one from the URL ";

constexpr const char* kSMLCmdTexts[kSMLCmdCount] = {
    "CMD_UNKNOWN", "CMD_OK",    "CMD_ERROR", "RESOURES_STATE", "CMD_START", "CMD_STOP",
    "CMD_UNKNOWN", "CMD_ERROR", "WRITE",     "READ",           "VALUE",     "END",
};

constexpr const char* kSMLErrorTexts[kSMLErrorCount] = {"SMLE_CMD_UNKNOWN", "SMLE_PARAM_UNKNOWN"};

std::string downloadAddress;

template <int N>
void fill(char* (&table)[N], const char* const (&texts)[N]) {
    // Null texts stay null; the others are copied to the heap with strdup and later freed by
    // empty.
    for (int i = 0; i < N; ++i) table[i] = texts[i] ? strdup(texts[i]) : nullptr;
}

template <int N>
void empty(char* (&table)[N]) {
    // Each entry is freed and reset to null, so a second clean, or a clean before init, frees
    // nothing twice.
    for (char*& entry : table) {
        std::free(entry);
        entry = nullptr;
    }
}

template <int N>
const char* textOf(char* const (&table)[N], int code) {
    // A code outside the table, such as N itself, gives null.
    return code >= 0 && code < N ? table[code] : nullptr;
}

template <int N>
int codeOf(char* const (&table)[N], const char* text) {
    // A null or unknown text maps to 0. Duplicate texts give their first index: in the SML table
    // "CMD_ERROR" maps to 2, never to 7, and "CMD_UNKNOWN" maps to 0, never to 6.
    if (!text) return 0;
    for (int i = 0; i < N; ++i)
        if (table[i] && std::strcmp(table[i], text) == 0) return i;
    return 0;
}

}  // namespace

// A null address is stored as empty; it reaches the table only at the next initPMLCmds.
void setPMLDownloadAddress(const char* address) { downloadAddress = address ? address : ""; }

void initPMLCmds() {
    // Cleaning first frees the earlier copies, so a repeated init does not leak them.
    cleanPMLCmds();
    fill(g_PMLCmdFormat, kPMLCmdTexts);
    fill(g_PMLErrorFormat, kPMLErrorTexts);
    // Overwrites entry PMLE_WRONG_VERSION with an owned copy of kWrongVersionText, the address and
    // a full stop.
    g_PMLErrorFormat[PMLE_WRONG_VERSION] = strdup((kWrongVersionText + downloadAddress + ".").c_str());
}

void cleanPMLCmds() {
    empty(g_PMLCmdFormat);
    empty(g_PMLErrorFormat);
}

void initSMLCmds() {
    cleanSMLCmds();
    fill(g_SMLCmdFormat, kSMLCmdTexts);
    fill(g_SMLErrorFormat, kSMLErrorTexts);
}

void cleanSMLCmds() {
    empty(g_SMLCmdFormat);
    empty(g_SMLErrorFormat);
}

// These return pointers owned by the tables, valid until the next clean or init of that table.
const char* getPMLCmd(_TPMLCmds code) { return textOf(g_PMLCmdFormat, code); }
const char* getPMLError(_TPMLError code) { return textOf(g_PMLErrorFormat, code); }
const char* getSMLCmd(_TSMLCmds code) { return textOf(g_SMLCmdFormat, code); }
const char* getSMLError(_TSMLError code) { return textOf(g_SMLErrorFormat, code); }

// An unknown or null text becomes the code 0.
_TPMLCmds getPMLCmd(const char* text) { return static_cast<_TPMLCmds>(codeOf(g_PMLCmdFormat, text)); }
_TSMLCmds getSMLCmd(const char* text) { return static_cast<_TSMLCmds>(codeOf(g_SMLCmdFormat, text)); }
