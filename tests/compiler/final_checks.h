#ifndef VESKC_TEST_FINAL_CHECKS_H
#define VESKC_TEST_FINAL_CHECKS_H
// What veskc prints after an error-free parse for the descriptions the tests
// write: the final checks, and for the operations main and reset that every
// description needs, the warning main draws until it has a CODINGROOT or
// ACTIVATION section and, with -w, their "is not used" warnings.
#include <algorithm>
#include <string>

inline const std::string NO_PROGRAM_COUNTER = "Error: Program counter is not declared in resource section.\n";
inline const std::string NO_MAIN_NO_RESET =
    "Error: Operation 'main' is not declared in source code.\n"
    "Error: Operation 'reset' is not declared in source code.\n";

// The final warning, with -w, of every description that maps no RAM.
inline const std::string NO_RAM_MAPPED =
    "Warning: In memory map is not mapped RAM memory. RAM mapped is set in default values.\n";

// The text with the two operations after it; main's name is on the line
// after the text's last newline.
inline std::string with_main_and_reset(const std::string& text) {
    return text + "OPERATION main { }\nOPERATION reset { }\n";
}

// Warning 97 of a main named on the line: printed with or without -w.
inline std::string main_warning(long line) {
    return "Warning: line: " + std::to_string(line) +
           ", OPERATION 'main' has not ACTIVATION or CODINGROOT section. Simulation is not possible.\n";
}

// The same for the main that with_main_and_reset adds.
inline std::string main_warning_after(const std::string& text) {
    return main_warning(std::count(text.begin(), text.end(), '\n') + 1);
}

// With -w, after the resources' warnings: nothing uses main or reset.
inline const std::string UNUSED_MAIN_AND_RESET =
    "Warning: OPERATION 'reset' is not used.\nWarning: OPERATION 'main' is not used.\n";

#endif
