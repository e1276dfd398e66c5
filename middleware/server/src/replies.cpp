/*
 * Builds the reply documents: error replies by their error text, data replies that fall back to
 * the system error, and limit lines formatted into a fixed buffer.
 */
#include "replies.h"

#include <cerrno>
#include <cstdio>

#include "halvenor/commands.h"

bool refuse(TShContainer* reply, _TPMLError e) {
    createPMLErrorCmd(reply, e);
    return false;
}

bool isOutOfDescriptors(int error) { return error == EMFILE || error == ENFILE; }

bool replyData(TShContainer* reply, _TPMLCmds code, int argc, const char* const* argv) {
    // refuse runs only when the document could not be written, and its false becomes the result.
    return createMiddleWareCmd(code, reply, argc, argv) || refuse(reply, PMLE_SYSTEM_ERROR);
}

bool replyToolOutput(TShContainer* reply, const std::string& output) {
    const char* params[] = {getPMLError(PMLE_PROGRAM_OUTPUT), output.c_str()};
    return replyData(reply, CMD_ERROR, 2, params);
}

std::string limitLine(const char* format, long long limit) {
    char text[128];
    // Lines longer than 127 characters are cut short by snprintf.
    std::snprintf(text, sizeof text, format, limit);
    return text;
}
