#ifndef OBJECTFILE_FORMAT_TEMPFILE_H
#define OBJECTFILE_FORMAT_TEMPFILE_H
// A new file beside a target, which replaces the target only when committed,
// so that a save that fails halfway never destroys the previous file.
#include <string>

namespace ObjectFile {

class CReplacement {
public:
    // Creates a file of a fresh name in the directory of the target (of the file a
    // link names); file_error "File does not open" when none can be created there.
    // Renaming a new file over the target must change nothing but safety, so the
    // target is written in place when that would not hold: it is no regular file
    // (a device, a pipe), has further hard links, belongs to another user or to a
    // group the new file cannot take, or its directory is not writable.
    explicit CReplacement(const std::string& target);
    // Removes the new file unless it was committed.
    ~CReplacement();
    CReplacement(const CReplacement&) = delete;
    CReplacement& operator=(const CReplacement&) = delete;

    // The file to write.
    const std::string& Path() const { return m_sPath; }
    // Renames the new file over the target; file_error "File does not open" on failure.
    void Commit();

private:
    bool IsDirect() const { return m_sPath == m_sTarget; }

    std::string m_sTarget;
    std::string m_sPath;
    bool m_bCommitted = false;
};

}  // namespace ObjectFile

#endif
