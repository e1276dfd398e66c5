/*
 * CMessages writes each diagnostic to stderr as one line holding the current file name and line
 * number, the kind and the formatted text, and counts errors, warnings and messages separately.
 * Error, Warning, Message and FatalError all format through PrintDiagnostic. FatalError then
 * prints the summary and ends the process with status 1. The file name is a heap copy that
 * SetFileName replaces and MessagesClose frees.
 */
#include "kivra/messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "texts.h"

namespace {

void PrintDiagnostic(const char* pFileName, int nLine, const char* pKind, const char* format, va_list args) {
    // The text is cut to kMaxMessageLength characters by vsnprintf, and a null format prints an
    // empty text.
    char message[CMessages::kMaxMessageLength + 1];
    std::vsnprintf(message, sizeof message, format ? format : "", args);
    std::fprintf(stderr, KivraTexts::kDiagnosticLine, pFileName ? pFileName : KivraTexts::kNullFileName, nLine, pKind,
                 message);
}

}  // namespace

CMessages::CMessages() { MessagesInit(); }

CMessages::~CMessages() { MessagesClose(); }

void CMessages::MessagesInit() {
    m_nErrors = 0;
    m_nWarnings = 0;
    m_nMessages = 0;
    // Lines are counted from 1. MessagesInit also drops any file name held.
    m_nLine = 1;
    MessagesClose();
}

void CMessages::MessagesClose() {
    std::free(m_pFileName);
    m_pFileName = nullptr;
}

void CMessages::FatalError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintDiagnostic(m_pFileName, m_nLine, KivraTexts::kFatal, format, args);
    va_end(args);
    // FatalError does not add to m_nErrors, so this summary shows only when Error was called
    // earlier.
    PrintFinalResume(true);
    std::exit(1);
}

void CMessages::Error(const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintDiagnostic(m_pFileName, m_nLine, KivraTexts::kError, format, args);
    va_end(args);
    ++m_nErrors;
}

void CMessages::Warning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintDiagnostic(m_pFileName, m_nLine, KivraTexts::kWarning, format, args);
    va_end(args);
    ++m_nWarnings;
}

void CMessages::Message(const char* format, ...) {
    va_list args;
    va_start(args, format);
    PrintDiagnostic(m_pFileName, m_nLine, KivraTexts::kMessage, format, args);
    va_end(args);
    ++m_nMessages;
}

// The summary is printed only when there are errors. Warnings and messages alone leave it silent
// and still give true.
bool CMessages::PrintFinalResume(bool) {
    if (m_nErrors != 0) {
        std::fputs(KivraTexts::kNotSuccessful, stdout);
        std::printf(KivraTexts::kCounters, m_nErrors, m_nWarnings, m_nMessages);
    }
    return m_nErrors == 0;
}

void CMessages::SetFileName(const char* pFileName) {
    // The copy is made before the earlier name goes, so that the fatal error
    // shows a name still held, and a name passed back from GetFileName is read
    // before it is freed.
    char* pCopy = pFileName ? strdup(pFileName) : nullptr;
    if (!pCopy) FatalError("%s", KivraTexts::kNoFileNameMemory);
    std::free(m_pFileName);
    m_pFileName = pCopy;
}
