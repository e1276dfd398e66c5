// Every message of veskc, of the generators, of the assembler runtime and of
// the generated assembler is explained in docs/diagnostics.md: the text as the
// program prints it, without its line end, stands there between backquotes.
// The texts are read from the sources that hold them, so a new message cannot
// go unexplained.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "markdown.h"

namespace {

// Reads the C string literal that starts at text[i] (its opening quote) and
// moves i past it.
std::string literal(const std::string& text, size_t& i) {
    std::string value;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\') {
            value += text[i];
            continue;
        }
        char c = text[++i];
        value += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    ++i;
    return value;
}

// Every string literal of a C++ source outside comments and character
// constants, adjacent literals joined.
std::vector<std::string> literals(const std::string& text) {
    std::vector<std::string> found;
    bool joinable = false;  // only blanks since the last literal
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i) + 2;
        } else if (text[i] == '\'') {
            i = text.find('\'', i + (text[i + 1] == '\\' ? 3 : 2)) + 1;
            joinable = false;
        } else if (text[i] == '"') {
            std::string value = literal(text, i);
            if (joinable)
                found.back() += value;
            else
                found.push_back(value);
            joinable = true;
        } else {
            if (!isspace(static_cast<unsigned char>(text[i]))) joinable = false;
            ++i;
        }
    }
    return found;
}

std::vector<std::string> files_of(const std::string& relative_dir) {
    std::vector<std::string> names;
    DIR* dir = opendir((std::string(SOURCE_DIR) + "/" + relative_dir).c_str());
    if (!dir) return names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        const std::string::size_type dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
        if (extension == "h" || extension == "cpp" || extension == "y" || extension == "l")
            names.push_back(relative_dir + "/" + name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The compiler's catalogue and its formats of the "is not used" warnings
// (the texts that end with a line end), and every fixed text that a
// compiler source defines as TXT_ something.
std::vector<std::string> compiler_messages() {
    std::vector<std::string> messages;
    for (const std::string& t : literals(source_file("compiler/diagnostics.cpp")))
        if (!t.empty() && t.back() == '\n') messages.push_back(t);
    for (const std::string& file : files_of("compiler")) {
        std::istringstream text(source_file(file));
        for (std::string line; std::getline(text, line);) {
            std::istringstream words(line);
            std::string directive, name;
            words >> directive >> name;
            if (directive != "#define" || name.rfind("TXT_", 0) != 0) continue;
            // The quoted texts of the definition, up to the last quote of its line.
            const std::string::size_type first = line.find('"', line.find(name) + name.size());
            const std::string::size_type last = line.rfind('"');
            if (first != std::string::npos && last > first)
                for (const std::string& t : literals(line.substr(first, last - first + 1))) messages.push_back(t);
        }
    }
    return messages;
}

void expect_documented(const std::vector<std::string>& messages) {
    const std::string document = source_file("docs/diagnostics.md");
    for (std::string m : messages) {
        if (!m.empty() && m.back() == '\n') m.pop_back();
        EXPECT_NE(document.find("`" + m + "`"), std::string::npos) << "not in docs/diagnostics.md: " << m;
    }
}

TEST(DiagnosticsGuide, ExplainsEveryMessageOfTheCompiler) {
    std::vector<std::string> messages = compiler_messages();
    ASSERT_FALSE(messages.empty());
    expect_documented(messages);
}

TEST(DiagnosticsGuide, ExplainsEveryMessageOfTheGenerators) {
    std::vector<std::string> messages = literals(source_file("generators/brantic/texts.h"));
    ASSERT_FALSE(messages.empty());
    expect_documented(messages);
}

// The runtime's texts that are messages: those with a blank, but for the
// frame "source:line: kind: text" that they are printed in.
TEST(DiagnosticsGuide, ExplainsEveryMessageOfTheAssemblerRuntime) {
    std::vector<std::string> messages;
    for (const std::string& t : literals(source_file("runtime/asm/src/texts.h")))
        if (t.find(' ') != std::string::npos && t.compare(0, 3, "%s:") != 0) messages.push_back(t);
    ASSERT_FALSE(messages.empty());
    expect_documented(messages);
}

// The generated assembler's own texts, beside the runtime's: every kTxt
// constant of its support code.
TEST(DiagnosticsGuide, ExplainsEveryMessageOfTheGeneratedAssembler) {
    std::vector<std::string> messages;
    for (const std::string& file : files_of("runtime/tools/asm")) {
        const std::string text = source_file(file);
        const std::string mark = "constexpr const char* kTxt";
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
            // The constant's value: the first literal after it, adjacent ones joined.
            const size_t value = text.find('=', at);
            messages.push_back(literals(text.substr(value, text.find(mark, value) - value)).at(0));
        }
    }
    ASSERT_FALSE(messages.empty());
    expect_documented(messages);
}

}  // namespace
