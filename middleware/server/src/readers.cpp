/*
 * Reads files from users' folders and sends them back in CMD_OK replies, freeing every text it was
 * given. A path is ID/file: the part before the first slash names the folder, the rest the file in
 * it. A text that is absent becomes the error given as missing.
 */
#include "readers.h"

#include <cstdlib>
#include <string>

#include "halvenor/tool_actions.h"
#include "replies.h"
#include "user_folder.h"

namespace {

// The file at path, relative to the data directory: ID/file.
char* contentAt(const char* path) {
    const std::string whole = path ? path : "";
    const size_t slash = whole.find('/');
    // A path without a slash reads nothing, and the reply becomes the missing error.
    if (slash == std::string::npos) return nullptr;
    UserFolder folder(whole.substr(0, slash).c_str());
    // The folder must already exist; a folder that cannot be opened also reads as no text.
    return folder.openExisting() ? folder.content(whole.substr(slash + 1)) : nullptr;
}

}  // namespace

TDelivery deliverText(TShContainer* reply, const char* name, char* text, _TPMLError missing) {
    if (!text) {
        refuse(reply, missing);
        return NO_OUTPUT;
    }
    const char* params[] = {name, text};
    // replyData puts the system error in place of a document that does not fit, so failure here is
    // NOT_SENT.
    const bool sent = replyData(reply, CMD_OK, 2, params);
    std::free(text);
    return sent ? DELIVERED : NOT_SENT;
}

bool deliverTexts(TShContainer* reply, const char* name1, const char* name2, char* first, char* second,
                  _TPMLError missing) {
    bool sent;
    if (first && second) {
        // Both texts: the two names first, then the two texts in the same order.
        const char* params[] = {name1, name2, first, second};
        sent = replyData(reply, CMD_OK, 4, params);
    } else if (first || second) {
        // Only one text: that text's name and content, so the reply shows which file came.
        const char* params[] = {first ? name1 : name2, first ? first : second};
        sent = replyData(reply, CMD_OK, 2, params);
    } else {
        sent = refuse(reply, missing);
    }
    // free ignores null, so both are released whichever of them arrived.
    std::free(first);
    std::free(second);
    return sent;
}

bool read_file(TShContainer* reply, const char* name, const char* path) {
    return deliverText(reply, name, contentAt(path)) == DELIVERED;
}

bool read_2files(TShContainer* reply, const char* name1, const char* name2, const char* path1, const char* path2) {
    return deliverTexts(reply, name1, name2, contentAt(path1), contentAt(path2));
}
