// Writes the description of one step of a worked example, as the document
// gives it, so that the build can make that step's tools from the document
// itself: worked_description DOCUMENT STEP OUTPUT.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "markdown.h"
#include "program.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: worked_description DOCUMENT STEP OUTPUT\n";
        return 1;
    }
    const int wanted = std::atoi(argv[2]);
    for (const WorkedStep& step : worked_steps(harness::readFile(argv[1]))) {
        if (step.number != wanted || step.description.empty()) continue;
        std::ofstream out(argv[3], std::ios::trunc);
        out << step.description;
        if (out.flush()) return 0;
        std::cerr << "worked_description: cannot write " << argv[3] << "\n";
        return 1;
    }
    std::cerr << argv[1] << ": no step " << argv[2] << " with a vesk block\n";
    return 1;
}
