#ifndef KIVRA_MESSAGES_H
#define KIVRA_MESSAGES_H
// The diagnostics of a generated assembler: one line format on standard error,
// counters for errors, warnings and messages, and the summary of a failed run.
#include "vesk/kivra_export.h"

#define KIVRA_PRINTF(format_index) __attribute__((format(printf, format_index, format_index + 1)))

// The library's own namespace, as knitting_string.h explains.
inline namespace kivra {

class KIVRA_EXPORT CMessages {
public:
    // Longest message text of a diagnostic; a longer one is cut after this many characters.
    static constexpr int kMaxMessageLength = 510;

    CMessages();
    CMessages(const CMessages&) = delete;
    CMessages& operator=(const CMessages&) = delete;
    ~CMessages();

    // Counters 0, line 1, no file name (a name kept before is freed).
    void MessagesInit();
    // Frees the file name.
    void MessagesClose();

    // "<file>:<line>: <kind>: <message>\n" on standard error, the message
    // formatted as printf does. FatalError counts nothing, prints the summary
    // when errors were counted before and ends the process with status 1.
    [[noreturn]] void FatalError(const char* format, ...) KIVRA_PRINTF(2);
    void Error(const char* format, ...) KIVRA_PRINTF(2);
    void Warning(const char* format, ...) KIVRA_PRINTF(2);
    void Message(const char* format, ...) KIVRA_PRINTF(2);

    // Writes the summary to standard output when errors were counted; the
    // argument changes nothing. Returns whether no error was counted.
    bool PrintFinalResume(bool bFinal);
    bool IsSuccesful() const { return m_nErrors == 0; }

    // The input line that diagnostics show, 1 at the start.
    void ResetLine() { m_nLine = 1; }
    void IncLine() { ++m_nLine; }
    void SetLine(int nLine) { m_nLine = nLine; }
    int GetLine() const { return m_nLine; }

    // Keeps a copy of the input file name; a null name or no memory is a fatal
    // error, which still shows the name kept before.
    void SetFileName(const char* pFileName);
    // The kept name, null before the first SetFileName.
    char* GetFileName() const { return m_pFileName; }

private:
    int m_nErrors = 0;
    int m_nWarnings = 0;
    int m_nMessages = 0;
    int m_nLine = 1;
    char* m_pFileName = nullptr;  // owned
};

}  // namespace kivra

#endif
