#ifndef BRANTIC_ASMRESGEN_H
#define BRANTIC_ASMRESGEN_H
// Writes the resource source of the generated assembler: the memory
// description of every address.
#include "vesk/brantic_export.h"

class CResources;

class BRANTIC_EXPORT CAsmResGen {
public:
    // Keeps the pointer; the resources are not owned.
    explicit CAsmResGen(CResources* resources);
    ~CAsmResGen();
    CAsmResGen(const CAsmResGen&) = delete;
    CAsmResGen& operator=(const CAsmResGen&) = delete;

    // Writes the file through a temporary file that replaces it only when
    // complete; a file that cannot be written throws CBranticError.
    void Generate(const char* fileName);

private:
    CResources* m_pResources;
};

#endif
