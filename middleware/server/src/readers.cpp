#include "readers.h"

#include <cstdlib>

#include "halvenor/tool_actions.h"
#include "replies.h"
#include "sordane/files.h"

TDelivery deliverFile(TShContainer* reply, const char* name, const char* path) {
    char* text = getOwnFileContent(path);
    if (!text) {
        refuse(reply, PMLE_NO_OUTPUT);
        return NO_OUTPUT;
    }
    const char* params[] = {name, text};
    const bool sent = replyData(reply, CMD_OK, 2, params);
    std::free(text);
    return sent ? DELIVERED : NOT_SENT;
}

bool read_file(TShContainer* reply, const char* name, const char* path) {
    return deliverFile(reply, name, path) == DELIVERED;
}

bool read_2files(TShContainer* reply, const char* name1, const char* name2, const char* path1, const char* path2) {
    char* first = getOwnFileContent(path1);
    char* second = getOwnFileContent(path2);
    bool sent;
    if (first && second) {
        const char* params[] = {name1, name2, first, second};
        sent = replyData(reply, CMD_OK, 4, params);
    } else if (first || second) {
        const char* params[] = {first ? name1 : name2, first ? first : second};
        sent = replyData(reply, CMD_OK, 2, params);
    } else {
        sent = refuse(reply, PMLE_NO_OUTPUT);
    }
    std::free(first);
    std::free(second);
    return sent;
}
