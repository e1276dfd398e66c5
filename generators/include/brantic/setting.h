#ifndef BRANTIC_SETTING_H
#define BRANTIC_SETTING_H
// The generation setting of the parser-generator layer: one number for the
// process, read by constructors of the interface classes.
#include "vesk/brantic_export.h"

// Bits of the setting. The disassembler generator sets kSettingDisassembler;
// the initial setting is 0. The grammar constructor tests kSettingGrammarMask.
constexpr int kSettingDisassembler = 0x01;
constexpr int kSettingGrammarMask = 0x28;

BRANTIC_EXPORT void brantic_setsimulator(int setting);
BRANTIC_EXPORT int brantic_getsimulator();

#endif
