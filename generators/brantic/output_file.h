#ifndef BRANTIC_OUTPUT_FILE_H
#define BRANTIC_OUTPUT_FILE_H
// Generated files are written beside their final name and take that name only
// when complete, so that no half-written source is ever left behind.
#include <string>

namespace brantic {

class CTemporaryFile {
public:
    // Creates an empty temporary file in the directory of target; a file that
    // cannot be created throws CBranticError with the message naming target.
    explicit CTemporaryFile(const std::string& target);
    // Removes the temporary file unless it was committed.
    ~CTemporaryFile();
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    const std::string& Name() const { return m_sName; }
    // Gives the file the usual permissions and its final name; failure
    // throws as Abandon does.
    void Commit();
    // Removes the temporary file and throws CBranticError with the message naming the target.
    [[noreturn]] void Abandon();

private:
    std::string m_sTarget;
    std::string m_sName;
    bool m_bCommitted = false;
};

// Writes content to the named file through a temporary file.
void WriteGeneratedFile(const std::string& name, const std::string& content);

}  // namespace brantic

#endif
