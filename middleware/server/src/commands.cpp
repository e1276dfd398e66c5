/*
 * Converts between command codes and the XML command documents held in a TShContainer. Reading
 * ends the container's text at the given length, lets getCmdXMLDocument pull out the command name
 * and its arguments, and maps the name to a _TPMLCmds or _TSMLCmds code. Writing goes back through
 * createCmdXMLDocument. An error is sent as a CMD_ERROR document whose one argument is the error's
 * text, and a file's path and content can be packed into one document.
 */
#include "halvenor/commands.h"

#include <cstdio>
#include <cstdlib>

#include "sordane/document.h"
#include "sordane/files.h"
#include "texts.h"

namespace {

// True when the text of length len can be terminated inside c.
bool fitsContainer(const TShContainer* c, int len) {
    return isShContainerReady(c) && len >= 0 && len <= getShContainerRoom(c);
}

// Reads the document of c that ends at len into its name.
const char* readDocument(TShContainer* c, int len, int* argc, char** argv) {
    *argc = 0;
    if (!fitsContainer(c, len)) return nullptr;
    // fitsContainer has checked that len is at most the container's room, so this terminator stays
    // inside the text.
    c->text[len] = '\0';
    char* name = nullptr;
    return getCmdXMLDocument(&name, c, argc, argv) ? name : nullptr;
}

}  // namespace

_TPMLCmds getMiddleWareCmd(TShContainer* c, int* argc, char** argv) {
    const char* name = readDocument(c, c ? c->length : -1, argc, argv);
    return name ? getPMLCmd(name) : CMD_UNKNOWN;
}

bool createMiddleWareCmd(_TPMLCmds code, TShContainer* c, int argc, const char* const* argv) {
    return createCmdXMLDocument(getPMLCmd(code), c, argc, argv);
}

bool createPMLErrorCmd(TShContainer* c, _TPMLError e) {
    const char* text = getPMLError(e);
    // A null error text writes nothing and gives false; otherwise the reply is CMD_ERROR with that
    // text as its single argument.
    return text && createMiddleWareCmd(CMD_ERROR, c, 1, &text);
}

_TSMLCmds getSimulatorMiddleWareCmd(char* text, TShContainer* c, int len, int* argc, char** argv) {
    // Only text that is the container's own buffer is read; any other pointer gets the error
    // message, argc 0 and SML_CMD_UNKNOWN.
    const char* name = c && text == c->text ? readDocument(c, len, argc, argv) : nullptr;
    if (!name) {
        *argc = 0;
        std::fputs(HalvenorTexts::kSimulatorCmdError, stderr);
        return SML_CMD_UNKNOWN;
    }
    return getSMLCmd(name);
}

_TSMLCmds getCmd(char* text, TShContainer* c, int len, int* argc, char** argv) {
    return getSimulatorMiddleWareCmd(text, c, len, argc, argv);
}

bool createSimulatorMiddleWareCmd(_TSMLCmds code, TShContainer* c, int* len, int argc, const char* const* argv) {
    createCmdXMLDocument(getSMLCmd(code), c, argc, argv);
    *len = isShContainerReady(c) ? c->length : 0;
    return true;
}

bool createCmd(_TSMLCmds code, TShContainer* c, int* len, int argc, const char* const* argv) {
    return createSimulatorMiddleWareCmd(code, c, len, argc, argv);
}

bool storeFileToXMLDocument(const char* name, TShContainer* c, int argc, const char* const* argv) {
    // No arguments, no argv, or a first file that is missing or empty gives false without writing
    // any reply.
    if (argc <= 0 || !argv || getFileSize(argv[0]) <= 0) return false;
    char* content = getFileContent(argv[0]);
    if (!content) {
        // An unreadable file still leaves a reply in c: the PMLE_NO_SRC_FILE error document.
        createPMLErrorCmd(c, PMLE_NO_SRC_FILE);
        return false;
    }
    // The document carries two parameters, the path first and then the whole file text.
    const char* params[] = {argv[0], content};
    const bool written = createCmdXMLDocument(name, c, 2, params);
    std::free(content);
    return written;
}
