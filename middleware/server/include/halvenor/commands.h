#ifndef HALVENOR_COMMANDS_H
#define HALVENOR_COMMANDS_H
// Whole command documents in the two vocabularies: writing one named by a
// code, reading one into its code and parameters. Every length handed in is
// checked against the container before anything is written into it.
#include "halvenor/vocabulary.h"
#include "vesk/halvenor_export.h"
#include "sordane/container.h"

// Terminates the received text after its payload length and reads it; the
// parameters (argv has room for 255) point into c's text. The unknown command
// (0) when the length does not lie inside the container or the document
// cannot be read; an unknown name also gives 0, with its parameters.
HALVENOR_EXPORT _TPMLCmds getMiddleWareCmd(TShContainer* c, int* argc, char** argv);
// The document named by the code's text; false when the table is not filled
// or the document does not fit.
HALVENOR_EXPORT bool createMiddleWareCmd(_TPMLCmds code, TShContainer* c, int argc, const char* const* argv);
// The "CMD_ERROR" document whose one parameter is the text of e.
HALVENOR_EXPORT bool createPMLErrorCmd(TShContainer* c, _TPMLError e);

// For the simulator middleware: terminates text (which must be c's text) at
// len (which must lie inside c) and reads c's document into its SML code.
// When that cannot be done, writes "Error in getSimulatorMiddleWareCmd\n" on
// standard error and gives 0.
HALVENOR_EXPORT _TSMLCmds getSimulatorMiddleWareCmd(char* text, TShContainer* c, int len, int* argc, char** argv);
HALVENOR_EXPORT _TSMLCmds getCmd(char* text, TShContainer* c, int len, int* argc, char** argv);
// Writes the document named by the SML code's text, stores c's payload length
// (0 when the document was refused) through len, and gives true regardless.
HALVENOR_EXPORT bool createSimulatorMiddleWareCmd(_TSMLCmds code, TShContainer* c, int* len, int argc,
                                                  const char* const* argv);
HALVENOR_EXPORT bool createCmd(_TSMLCmds code, TShContainer* c, int* len, int argc, const char* const* argv);

// Writes the document named name carrying the file at path argv[0]: the two
// parameters path and the file's text. False, with nothing written, for no
// parameter or an empty, missing or unreadable file; a file that cannot be
// read whole after it was measured gives the "CMD_ERROR" document with
// "PMLE_NO_SRC_FILE" and false.
HALVENOR_EXPORT bool storeFileToXMLDocument(const char* name, TShContainer* c, int argc, const char* const* argv);

#endif
