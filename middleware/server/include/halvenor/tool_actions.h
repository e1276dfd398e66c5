#ifndef HALVENOR_TOOL_ACTIONS_H
#define HALVENOR_TOOL_ACTIONS_H
// The tool actions: each saves the files the client sent into the user's
// folder (named by the slot's client ID, in the data directory, which is the
// working directory), runs the first executable of the command's plugin in
// that folder, and answers with the produced files or an error. The tool is
// handed the ID and files named relative to the folder. Every action writes
// its reply into reply and gives true only for a success reply.
//
//   ID/                 the files the client sends
//   ID/models/          what the tools produce for the client
//   ID/assembler/, ID/disassembler/, ID/simulator/   the generators' output
//
// The user's folder and the folders in it are made by the server and used
// only while they are its own: directories of its user that nobody else may
// write, never reached through a link, the user's folder marked ..veskd.
// The folder is opened once for an action, and everything in it is made,
// opened and removed relative to it.
//
// Names from the client (the ID, file and output names) are plain names: not
// empty, not ".", no '/' or '\\', no "..", no leading '-', none of the
// characters that are special inside the shell's quotes ('\'', '"', '`',
// '$'), valid UTF-8 without control characters (C0, DEL, C1), format
// characters (such as U+202E) or line and paragraph separators, and at most
// kMaxNameLength bytes;
// paths are at most kMaxPathLength characters. Anything else is refused
// before a directory is made, a file saved or a tool run. An output that an earlier
// run left where the reply is read from is removed before the tool runs.
// An input is saved anew, never into a file found at its name; every file
// saved or read for a client must be a regular file of the server's user of
// a single link, not reached through a symbolic link; opening one never waits.
// Every tool runs within the limits of tool_limits.h; what a tool that
// failed or that a limit stopped wrote where the reply is read from is
// removed at once.
#include <fcntl.h>

#include <string>
#include <vector>

#include "halvenor/client_socket.h"
#include "halvenor/extensions.h"
#include "halvenor/vocabulary.h"
#include "sordane/container.h"
#include "vesk/halvenor_export.h"

constexpr int kMaxNameLength = 64;
constexpr int kMaxPathLength = 254;
// The longest command line that is run.
constexpr int kMaxCommandLine = 255;
// The most characters of a tool's standard output that the reply carries.
constexpr int kMaxToolOutput = 1023;

// One value handed to a tool's argument format: one word, or, for the
// linker's list, several words that go in separated by blanks.
using TToolValue = std::vector<std::string>;

// At least as many parameters as the plugin's first executable requires; a
// plugin without executables is refused as an unknown program.
HALVENOR_EXPORT bool check_args(TShContainer* reply, ClientSocket* client, const _TPlugin* plugin);
// Makes sure the directories owner and owner/sub exist (mode 0700), making
// each that is missing; an existing directory counts only when it is the
// server's own (see above).
HALVENOR_EXPORT bool create_dir(TShContainer* reply, const char* owner, const char* sub);
// Saves text, up to its terminator, as the file at path (ID/name or
// ID/folder/name, mode 0600), made anew: an earlier file of the server's
// there is removed first; a link, FIFO, directory or other file in the way is
// refused with PMLE_NO_SRC_FILE before anything is written, and a save that
// cannot be written whole leaves nothing.
HALVENOR_EXPORT bool save_file(TShContainer* reply, const char* path, const char* text);
// What became of a tool run.
enum TToolOutcome {
    TOOL_CLEAN,    // it ran and printed nothing
    TOOL_FAILED,   // not run, or it printed: the reply says which
    TOOL_STOPPED,  // a limit stopped it: the tool-output reply ends in a line naming it
};

// Runs the plugin's first executable through the shell: its command, a blank,
// and its argument format with each "%s" replaced by the next value, every
// word of it in single quotes, and "%%" by '%'. The shell starts in the
// directory folder (a descriptor; the working directory by default) with
// standard input /dev/null and standard output read through a pipe, in a
// process group of its own, within the tool limits, with umask 077, the
// default action of every signal and none blocked; it gets no descriptor
// but these three, as long as the host keeps its own close-on-exec. What it
// printed goes into the tool-output reply (at most kMaxToolOutput
// characters, then a line saying how many more it printed), and the action
// fails. A tool that a limit stopped fails so
// too, with a last line naming the limit. Every process the tool started,
// whatever process group or session it moved to, is killed when the shell
// ends, at the wall time limit, and when the thread that started the run
// ends (also when the server is killed); the run ends once they all have.
HALVENOR_EXPORT TToolOutcome run_program(TShContainer* reply, const _TPlugin* plugin,
                                         const std::vector<TToolValue>& values, int folder = AT_FDCWD);

// The file at path as the one-file reply under name. A missing, empty or
// unreadable file, or one that save_file would refuse, gives the no-output error, a reply too large for the
// container the system error; either gives false.
HALVENOR_EXPORT bool read_file(TShContainer* reply, const char* name, const char* path);
// Both files as the two-file reply, or the one of them that can be read as
// the one-file reply under its name; neither gives the no-output error.
HALVENOR_EXPORT bool read_2files(TShContainer* reply, const char* name1, const char* name2, const char* path1,
                                 const char* path2);

// Parameter 0 the output name; the tool gets the ID and ID/models/output,
// which is removed once sent or once the reply could not hold it. Says on standard output which step failed.
HALVENOR_EXPORT bool usract_run_csim(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds code);
// k input names, the output name, k input texts: the inputs saved in the
// user's directory (where they stay), the tool given ID/models/output and the
// saved paths, and the output (which stays too) sent back.
HALVENOR_EXPORT bool usract_run_linker(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds code);
// Source name, output name, source text: the tool gets the ID, the saved
// source and ID/models/output. For PML_ASSEMBLER the files output.abs and
// output.rel go back and stay; otherwise the output goes back and is removed
// once sent or once the reply could not hold it. The saved source is removed
// when the action ends, whatever its outcome.
HALVENOR_EXPORT bool usract_run_ads(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds code);
// For the generator commands: model name and model text (PML_CREATE_COMPSIM_FAST:
// model name, second name, model text, second text). The model is saved in
// the user's directory and removed when the action ends, the second file goes
// to ID/models and stays; the tool gets the ID, the model path (and the
// second path) and writes into ID/assembler, ID/disassembler or ID/simulator.
HALVENOR_EXPORT bool usract_gen_ads(TShContainer* reply, ClientSocket* client, _TPlugin* plugin, _TPMLCmds code);

#endif
