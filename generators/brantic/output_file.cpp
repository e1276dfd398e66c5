/*
 * Writes generated text to a mkstemp file beside the target, then gives it editor-like permissions
 * and renames it over the target. The destructor removes the temporary file unless Commit or
 * Abandon has already marked it handled.
 */
#include "output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "failure.h"
#include "texts.h"

namespace brantic {

namespace {

constexpr mode_t kSourceMode = 0666;  // before the umask, as a text editor would create it

// The umask can only be read by setting it, so the old mask is restored at once. For example, a
// mask of 022 makes Commit use 0666 & ~022 = 0644.
mode_t CurrentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

CTemporaryFile::CTemporaryFile(const std::string& target) : m_sTarget(target) {
    std::string pattern = target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp replaces the six X's in place and creates the file with owner-only permissions,
    // which Commit later widens.
    int fd = mkstemp(name.data());
    if (fd < 0) throw CBranticError(Format(Texts::kCannotWrite, target.c_str()));
    close(fd);
    m_sName = name.data();
}

CTemporaryFile::~CTemporaryFile() {
    if (!m_bCommitted) unlink(m_sName.c_str());
}

void CTemporaryFile::Commit() {
    if (chmod(m_sName.c_str(), kSourceMode & ~CurrentUmask()) != 0 ||
        std::rename(m_sName.c_str(), m_sTarget.c_str()) != 0)
        Abandon();
    // Abandon throws, so this line is reached only when both chmod and rename succeeded.
    m_bCommitted = true;
}

void CTemporaryFile::Abandon() {
    unlink(m_sName.c_str());
    m_bCommitted = true;
    throw CBranticError(Format(Texts::kCannotWrite, m_sTarget.c_str()));
}

void WriteGeneratedFile(const std::string& name, const std::string& content) {
    CTemporaryFile file(name);
    std::ofstream out(file.Name(), std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    // The stream state after close() shows whether any write or the close itself failed. Abandon
    // throws, so Commit runs only when writing succeeded.
    if (!out) file.Abandon();
    file.Commit();
}

}  // namespace brantic
