#include "replies.h"

#include "halvenor/commands.h"

bool refuse(TShContainer* reply, _TPMLError e) {
    createPMLErrorCmd(reply, e);
    return false;
}

bool replyData(TShContainer* reply, _TPMLCmds code, int argc, const char* const* argv) {
    return createMiddleWareCmd(code, reply, argc, argv) || refuse(reply, PMLE_SYSTEM_ERROR);
}
