#ifndef BRANTIC_PARSER_H
#define BRANTIC_PARSER_H
// Reads the processor model that veskc writes and fills the grammar, the
// resources and the coding root of the instruction set.
#include <string>

#include "vesk/brantic_export.h"

class CCodingRoot;
class CGrammar;
class CResources;

class BRANTIC_EXPORT CParser {
public:
    // Remembers the model's file name; null when none was given.
    explicit CParser(const char* fileName);
    ~CParser();
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    // Reads the whole model and fills the three objects. A model that cannot
    // be read, is not a processor model, or cannot be turned into a working
    // assembler throws CBranticError (brantic/error.h) with its one line,
    // before any source is written.
    void Parse(CGrammar* grammar, CResources* resources, CCodingRoot* codingRoot);

private:
    bool m_bNamed;
    std::string m_sFileName;
};

#endif
