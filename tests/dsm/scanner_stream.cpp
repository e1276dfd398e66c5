// What the scanner delivers, writes and throws, one scenario a row. A row's
// transcript records, in order: the error ortavel_init threw ("!what|g_buff"),
// the output it left (<none>, <stdout> or <file>), then for every call of
// ortavel_dsmyylex the text it wrote ("[...]"), the data address when it
// changed ("@address:") and the character it gave, "$" for -1, or what it threw.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "object_files.h"
#include "objectfile/exceptions.h"
#include "ortavel/ortavel.h"
#include "program.h"

using dsm_test::Section;
using ObjectFile::CSection;

namespace {

// What ortavel_dsmyylex gives at the end, written $ in a transcript.
constexpr int kEnd = -1;
// Bounds a row whose stream would never end.
constexpr int kMaxCalls = 1000;
constexpr int kEndsToTake = 2;  // the end, and the end again

// One scenario; a wordLength of 0 stands for 8, and a null input passes null to ortavel_init as
// the input name.
struct Row {
    const char* what;
    std::vector<Section> sections;  // saved as in.obj, word length 8 ...
    int wordLength;                 // ... unless given here
    const char* input;              // a name in the directory, or null
    std::string output;             // "stdout", a name in the directory, an absolute path, or empty for null
    std::string transcript;
    const char* raw = nullptr;  // in place of the sections: the text of in.obj
    bool init = true;           // false: scan without ortavel_init
};

// The text written to a file since the last look.
class Tail {
public:
    // Take reads from where the last look ended, m_taken bytes in, and brackets the new text so it
    // stands apart from the characters; a file not there gives nothing.
    explicit Tail(std::string path) : m_path(std::move(path)) {}
    std::string Take() {
        std::ifstream in(m_path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(m_taken));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        m_taken += text.size();
        return text.empty() ? "" : "[" + text + "]";
    }

private:
    std::string m_path;
    std::size_t m_taken = 0;
};

// The standard output goes to a file while a row runs.
class StdoutToFile {
public:
    // Flushing first sends pending text to the real standard output; dup keeps it, dup2 points
    // descriptor 1 at the file, and the file's own descriptor is closed since descriptor 1 now
    // holds it.
    explicit StdoutToFile(const std::string& path) {
        std::fflush(stdout);
        m_saved = dup(STDOUT_FILENO);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, STDOUT_FILENO);
        close(fd);
    }
    // Flushes the row's text into the file before descriptor 1 is put back.
    ~StdoutToFile() {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }

private:
    int m_saved;
};

// The exception's message and the error buffer, joined by |, so a row shows both.
std::string Thrown(const std::exception& e) { return std::string("!") + e.what() + "|" + g_buff; }

std::string OutputMark() {
    FILE* out = ortavel_get_output();
    return !out ? "<none>" : out == stdout ? "<stdout>" : "<file>";
}

// Runs a row in a fresh directory: init, then scanner calls until the second kEnd, a throw or
// kMaxCalls, then deinit.
std::string Transcript(const Row& row) {
    harness::TempDir dir;
    if (row.raw)
        dir.write("in.obj", row.raw);
    else
        dsm_test::SaveObject(dir.file("in.obj"), row.sections, row.wordLength ? row.wordLength : 8);
    const std::string input = row.input ? dir.file(row.input) : std::string();
    const bool toStdout = row.output == "stdout";
    // For stdout the redirect's file is watched; an empty output means null, and an absolute path
    // is taken as it stands.
    const std::string outputPath = toStdout               ? dir.file("stdout.txt")
                                   : row.output.empty()   ? std::string()
                                   : row.output[0] == '/' ? row.output
                                                          : dir.file(row.output);
    std::string transcript;
    {
        // The block ends the redirection before the file's existence is checked below.
        std::unique_ptr<StdoutToFile> redirect(toStdout ? new StdoutToFile(outputPath) : nullptr);
        Tail tail(outputPath);
        // Cleared so that a Thrown shows only what this row put in g_buff.
        g_buff[0] = '\0';
        // A row run without init scans at once, to show what the scanner call throws.
        bool scanning = !row.init;
        if (row.init) {
            try {
                ortavel_init(row.input ? input.c_str() : nullptr, toStdout             ? "stdout"
                                                                  : row.output.empty() ? nullptr
                                                                                       : outputPath.c_str());
                scanning = true;
            } catch (const std::exception& e) {
                transcript += Thrown(e);
            }
        }
        transcript += OutputMark();
        // No row's first address is INT_MIN, so a row's first character is preceded by its
        // address.
        int address = INT_MIN;
        for (int calls = 0, ends = 0; scanning && calls < kMaxCalls && ends < kEndsToTake; ++calls) {
            int token = 0;
            try {
                token = ortavel_dsmyylex();
            } catch (const std::exception& e) {
                transcript += Thrown(e);
                break;
            }
            // Flushing makes the text this call wrote visible to Take.
            if (ortavel_get_output()) std::fflush(ortavel_get_output());
            transcript += tail.Take();
            if (ortavel_dataddr() != address) transcript += "@" + std::to_string(address = ortavel_dataddr()) + ":";
            if (token == kEnd) {
                transcript += "$";
                ++ends;
            } else {
                transcript += static_cast<char>(token);
            }
        }
        // The last Take picks up whatever reaches the file when deinit closes the output.
        ortavel_deinit();
        transcript += tail.Take();
    }
    // (no file) marks an output the row never created, as for the refused inits.
    if (!outputPath.empty() && access(outputPath.c_str(), F_OK) != 0) transcript += "(no file)";
    return transcript;
}

TEST(ScannerStream, Scenarios) {
    // A name of over 1000 characters, to show the message in g_buff is not cut short.
    const std::string longName = "/nonexistent/" + std::string(1000, 'n') + "/out.txt";
    const std::string noInput = "ortavex: You must define input file\n";
    const std::string noScanner = "ortavel: You must call the ortavel_init before than you use the scanner\n";
    const std::string cannotCreate = "pimra_open_output(): Cant create output file: /nonexistent/out.txt.\n";
    const std::string cannotCreateLong = "pimra_open_output(): Cant create output file: " + longName + ".\n";
    // In the first row, with words of 8 at 256, the address reads 256 after the first character,
    // 257 after the second to ninth and 258 after the tenth to sixteenth, and the end line is
    // written again at the second kEnd; in the short-word row 13 bits come out as 16 characters,
    // the last three zeros, and at INT_MAX the address wraps to -2147483648.
    const Row rows[] = {
        {"two words at 256",
         {{CSection::stText, "main", 256, "0001001011110000"}},
         0,
         "in.obj",
         "stdout",
         "<stdout>[Begin section: main\n]@256:0@257:00100101@258:1110000[End section: main\n]$[End section: main\n]$"},
        {"only text sections are read",
         {{CSection::stData, "d", 0, "11111111"},
          {CSection::stText, "t1", 16, "00000001"},
          {CSection::stBss, "b", 64, nullptr},
          {CSection::stText, "t2", 32, "10000000"},
          {CSection::stBss, "z", 128, nullptr}},
         0,
         "in.obj",
         "out.txt",
         "<file>[Begin section: t1\n]@16:0@17:0000001[End section: t1\nBegin section: t2\n]@32:1@33:0000000"
         "[End section: t2\n]$[End section: t2\n]$"},
        {"no output: no framing lines",
         {{CSection::stText, "main", 256, "0001001011110000"}},
         0,
         "in.obj",
         "",
         "<none>@256:0@257:00100101@258:1110000$$"},
        {"text section without data",
         {{CSection::stText, "empty", 5, nullptr}, {CSection::stText, "", 7, "1"}},
         0,
         "in.obj",
         "out.txt",
         "<file>[Begin section: empty\nEnd section: empty\nBegin section: \n]@7:1@8:0000000[End section: \n]$"
         "[End section: \n]$"},
        {"short last word read as padded with zero bits",
         {{CSection::stText, "s", 0, "1111111110110"}, {CSection::stText, "n", 9, "11"}},
         0,
         "in.obj",
         "out.txt",
         "<file>[Begin section: s\n]@0:1@1:11111111@2:0110000[End section: s\nBegin section: n\n]@9:1@10:1000000"
         "[End section: n\n]$[End section: n\n]$"},
        {"addresses at the top of the range wrap round",
         {{CSection::stText, "top", INT_MAX, "0000000011111111"}},
         0,
         "in.obj",
         "",
         "<none>@2147483647:0@-2147483648:00000001@-2147483647:1111111$$"},
        {"no input name: refused before any output is opened",
         {},
         0,
         nullptr,
         "out.txt",
         "!General error: " + noInput + "|" + noInput + "<none>(no file)"},
        {"output that cannot be created",
         {},
         0,
         "in.obj",
         "/nonexistent/out.txt",
         "!General error: " + cannotCreate + "|" + cannotCreate + "<none>(no file)"},
        {"a long output name stays whole in the error buffer",
         {},
         0,
         "in.obj",
         longName,
         "!General error: " + cannotCreateLong + "|" + cannotCreateLong + "<none>(no file)"},
        {"object file that does not open: the output stays open",
         {},
         0,
         "missing.obj",
         "out.txt",
         "!File does not open|<file>"},
        {"malformed object file: the library's error unchanged",
         {},
         0,
         "in.obj",
         "",
         "!Line 0: Invalid magic number|<none>",
         "not an object file\n"},
        {"scanning before ortavel_init",
         {},
         0,
         "in.obj",
         "",
         "<none>!General error: " + noScanner + "|" + noScanner,
         nullptr,
         false},
    };
    // row.what names the scenario whose transcript differs.
    for (const Row& row : rows) EXPECT_EQ(Transcript(row), row.transcript) << row.what;
}

}  // namespace
