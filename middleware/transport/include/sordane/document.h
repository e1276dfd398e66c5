#ifndef SORDANE_DOCUMENT_H
#define SORDANE_DOCUMENT_H
// Command documents: a command name and an ordered list of text parameters,
//   <COMMAND><ID>name</ID><PARAMS><ITEM>p</ITEM>...</PARAMS></COMMAND>
// with nothing between the pieces and nothing escaped, so a parameter that
// holds "</ITEM>" cannot travel intact.
#include "sordane/container.h"
#include "vesk/sordane_export.h"

// The most parameters a reader stores; every caller's array has this many slots.
constexpr int kMaxCmdParams = 255;

// Writes the document into c's text and sets the payload length. A null name
// writes only "<COMMAND><ID>" and gives false; the "<PARAMS>" element is left
// out when argc is 0 or argv null, and null parameters are skipped. A document
// that does not fit c (at most capacity - 5 characters) leaves the text empty,
// the payload length 0, and gives false.
SORDANE_EXPORT bool createCmdXMLDocument(const char* name, TShContainer* c, int argc, const char* const* argv);

// Reads the terminated document in c's text in place: zero bytes replace the
// "<" of "</ID>" and of each "</ITEM>", and name and argv point into the text
// until the container is written again. False, with *argc 0 and the text left
// as it was, when there is no "<ID>" with a "</ID>" after it, when the text is
// not terminated inside the container, or when it holds more than
// kMaxCmdParams parameters.
SORDANE_EXPORT bool getCmdXMLDocument(char** name, TShContainer* c, int* argc, char** argv);

#endif
