#ifndef HALVENOR_REPLIES_H
#define HALVENOR_REPLIES_H
// The reply documents of the session handlers and tool actions.
#include <string>

#include "halvenor/vocabulary.h"
#include "sordane/container.h"

// Writes the error reply of e and gives false, so that a failing step can
// return it.
bool refuse(TShContainer* reply, _TPMLError e);

// True for the errors of a process or system out of descriptors: the
// server's state, which the client is told as a system error, whatever
// step met it.
bool isOutOfDescriptors(int error);

// Writes the document named code with the given parameters (files, tool
// output). One too large for the container is replaced by the system error,
// so that the client never gets an empty frame; true only when the document
// itself was written.
bool replyData(TShContainer* reply, _TPMLCmds code, int argc, const char* const* argv);

// The tool-output reply: "Program output: " and output.
bool replyToolOutput(TShContainer* reply, const std::string& output);

// One of the lines that name the limit that stopped a tool, with the limit put in.
std::string limitLine(const char* format, long long limit);

#endif
