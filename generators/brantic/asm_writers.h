#ifndef BRANTIC_ASM_WRITERS_H
#define BRANTIC_ASM_WRITERS_H
// The texts of the generated assembler's sources.
#include <string>

#include "asm_plan.h"
#include "brantic/resources.h"

namespace brantic {

std::string FlexSource(const CAsmPlan& plan, const std::string& fileName);
std::string BisonSource(const CAsmPlan& plan, const std::string& fileName);
std::string ResourceSource(const CResources& resources, const std::string& fileName);

}  // namespace brantic

#endif
