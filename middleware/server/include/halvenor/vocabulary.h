#ifndef HALVENOR_VOCABULARY_H
#define HALVENOR_VOCABULARY_H
// The two vocabularies of the remote tool service: PML between remote clients
// and the server, SML of the simulator middleware. A command travels as its
// text in the "<ID>" element; an error as its text, the one parameter of a
// "CMD_ERROR" document. Each table holds heap texts indexed by the code, all
// null before its init function and after its clean function; the host fills
// them before the first session and empties them after the last.
#include "vesk/halvenor_export.h"

enum _TPMLCmds {
    CMD_UNKNOWN = 0,
    CMD_OK = 1,
    CMD_ERROR = 2,
    PML_CHECK_CLIENT_VERSION = 3,
    LOGIN_CLIENT = 4,
    LOGOUT_CLIENT = 5,
    PML_SIMULATOR_INSTALL = 6,
    PML_SIMULATORS_INSTALL = 7,
    PML_SIMULATOR_START = 8,
    PML_SIMULATOR_STOP = 9,
    RESOURES_STATE = 10,
    PML_COMPILE = 11,
    PML_COMP_DISASM = 12,
    PML_DISASSEMBLER = 13,
    PML_COMP_ASM = 14,
    PML_ASSEMBLER = 15,
    PML_COMP_SIM = 16,
    PML_SIMULATOR = 17,
    PML_CREATE_COMPSIM_FAST = 18,
    PML_COMPSIM_FAST = 19,
    PML_LINKER = 20,
};
constexpr int kPMLCmdCount = 21;

enum _TPMLError {
    PMLE_USER_UNKNOWN = 0,
    PMLE_CMD_UNKNOWN = 1,
    PMLE_PARAM_UNKNOWN = 2,
    PMLE_PARAM_COUNT = 3,
    PMLE_NO_SRC_FILE = 4,
    PMLE_NO_OUTPUT = 5,
    PMLE_PROGRAM_OUTPUT = 6,
    PMLE_PROGRAM_UNKNOWN = 7,
    PMLE_SYSTEM_ERROR = 8,
    PMLE_TOO_MANY_USERS = 9,
    PMLE_USER_LOGGED_IN = 10,
    PMLE_USER_NOT_REGISTERED = 11,
    PMLE_WRONG_VERSION = 12,
};
constexpr int kPMLErrorCount = 13;

// Codes 6 and 7 carry the texts of 0 and 2, so a received "CMD_UNKNOWN" always
// reads as 0 and "CMD_ERROR" as 2.
enum _TSMLCmds {
    SML_CMD_UNKNOWN = 0,
    SML_CMD_OK = 1,
    SML_CMD_ERROR = 2,
    SML_RESOURES_STATE = 3,
    SML_CMD_START = 4,
    SML_CMD_STOP = 5,
    SML_UNKNOWN = 6,
    SML_ERROR = 7,
    SML_WRITE = 8,
    SML_READ = 9,
    SML_VALUE = 10,
    SML_END = 11,
};
constexpr int kSMLCmdCount = 12;

enum _TSMLError { SMLE_CMD_UNKNOWN = 0, SMLE_PARAM_UNKNOWN = 1 };
constexpr int kSMLErrorCount = 2;

extern HALVENOR_EXPORT char* g_PMLCmdFormat[kPMLCmdCount];
extern HALVENOR_EXPORT char* g_PMLErrorFormat[kPMLErrorCount];
extern HALVENOR_EXPORT char* g_SMLCmdFormat[kSMLCmdCount];
extern HALVENOR_EXPORT char* g_SMLErrorFormat[kSMLErrorCount];

// The download address that the wrong-version error names (empty unless set);
// takes effect at the next initPMLCmds.
HALVENOR_EXPORT void setPMLDownloadAddress(const char* address);

HALVENOR_EXPORT void initPMLCmds();
HALVENOR_EXPORT void cleanPMLCmds();
HALVENOR_EXPORT void initSMLCmds();
HALVENOR_EXPORT void cleanSMLCmds();

// The text of a code; null for a code outside its table or a table not filled.
HALVENOR_EXPORT const char* getPMLCmd(_TPMLCmds code);
HALVENOR_EXPORT const char* getPMLError(_TPMLError code);
HALVENOR_EXPORT const char* getSMLCmd(_TSMLCmds code);
HALVENOR_EXPORT const char* getSMLError(_TSMLError code);

// The lowest code whose text equals text exactly (case counts); the unknown
// command (0) when none does.
HALVENOR_EXPORT _TPMLCmds getPMLCmd(const char* text);
HALVENOR_EXPORT _TSMLCmds getSMLCmd(const char* text);

#endif
