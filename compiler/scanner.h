#ifndef VESKC_SCANNER_H
#define VESKC_SCANNER_H
// The scanner of descriptions: tokens for the parser, line counting, and the
// raw capture of embedded C code (BEHAVIOR, EXPRESSION, #include) with '<',
// '>' and '&' already escaped for the model.
#include <cstdio>

// flex's own state; the scanner's other state is in the state module.
extern FILE* yyin;    // the input, opened by the driver
extern char* yytext;  // text of the last token read
extern int yylineno;  // current input line, from 1 (set by scanInit)

// The next token code; 0 at the end of the input.
int yylex();
// A fatal scanner error: the message and a newline on stderr, and the run
// ends with status 2.
[[noreturn]] void scanner_fatal(const char* message);

// Sets the scanner up for the already opened yyin, from its start at line 1:
// measures it through its handle and makes the capture buffer an empty text
// with room for the whole input (a small one, which grows, when the input
// cannot be measured). The path is not opened again.
void scanInit(const char* path);
// Frees the capture buffer and the scanner's input buffers.
void scanClean();
// Empties the capture buffer and opens the capture.
void behavSectionStart();
// Closes the capture; the buffer keeps its text.
void behavSectionStop();
// Appends text to the capture, writing '<', '>' and '&' as XML entities, and form
// feed and vertical tab as a blank.
void addBehavCode(const char* text);
// The capture buffer itself (not a copy).
char* getBehavCode();
// The measured input size; the model writer may size a buffer by it.
long getFSize();

#endif
