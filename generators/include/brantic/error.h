#ifndef BRANTIC_ERROR_H
#define BRANTIC_ERROR_H
// What stops a generation: a model that cannot be read or turned into working
// sources, or a source that cannot be written. The layer throws it out of the
// call that met the problem; what() is the whole line, newline included, that
// the program prints on standard error before it ends with status 1.
#include <stdexcept>
#include <string>

#include "vesk/brantic_export.h"

class BRANTIC_EXPORT CBranticError : public std::runtime_error {
public:
    explicit CBranticError(const std::string& line);
    ~CBranticError() override;
};

#endif
