/*
 * Enumerates the ways through an operation's CODE element: Paths walks its children in order,
 * appending each CODING and ASSEMBLER to every path built so far, and at each SWITCH multiplies
 * those paths by the branches that Branches gathers recursively from its conditions. Alternatives
 * then drops repeated and empty paths and requires exactly one section of each kind on every
 * remaining path. HasSection searches the same tree without building paths.
 */
#include "alternatives.h"

#include <algorithm>

#include "failure.h"
#include "model_document.h"
#include "texts.h"

namespace brantic {

namespace {

// The sections met on one way through the structures.
struct CPath {
    // Sections in the order the walk meets them, appended at the end of the path.
    std::vector<const xmlNode*> m_vCodings;
    std::vector<const xmlNode*> m_vAssemblers;

    bool operator==(const CPath& other) const {
        return m_vCodings == other.m_vCodings && m_vAssemblers == other.m_vAssemblers;
    }
};

// Declared ahead because Branches and Paths call each other for nested SWITCH elements.
std::vector<CPath> Paths(const xmlNode* code);

// The ways through one SWITCH element: one per CONDITION, and one through no
// condition when neither a DEFAULT nor an ELSE catches the rest.
std::vector<CPath> Branches(const xmlNode* structure) {
    std::vector<CPath> branches;
    bool catchAll = false;
    for (const xmlNode* condition : Elements(NeedElement(structure, "CONDITIONS"))) {
        std::string value = FindText(condition, "VALUE");
        catchAll = catchAll || value == "default" || value == "false";
        std::vector<CPath> inner = Paths(NeedElement(condition, "CODE"));
        branches.insert(branches.end(), inner.begin(), inner.end());
    }
    // The empty path stands for falling past every condition without meeting a section.
    if (!catchAll) branches.emplace_back();
    return branches;
}

std::vector<CPath> Paths(const xmlNode* code) {
    // One empty path to start, so sections before any SWITCH are added to it.
    std::vector<CPath> paths(1);
    for (const xmlNode* element : Elements(code)) {
        if (IsElement(element, "CODING") || IsElement(element, "ASSEMBLER")) {
            for (CPath& path : paths)
                (IsElement(element, "CODING") ? path.m_vCodings : path.m_vAssemblers).push_back(element);
        } else if (IsElement(element, "SWITCH")) {
            std::vector<CPath> branches = Branches(element);
            // Checked before joining: for example, 2 paths and a SWITCH with 3 conditions, none
            // catching the rest, give 4 branches and so 8 joined paths; 16 paths times 17
            // branches, 272, would be refused.
            if (paths.size() * branches.size() > static_cast<size_t>(kMaxAlternatives))
                throw CModelError(LineOf(element), Format(Texts::kTooManyAlternatives, kMaxAlternatives));
            std::vector<CPath> joined;
            for (const CPath& path : paths) {
                for (const CPath& branch : branches) {
                    // Each path is copied and extended by one branch, so a branch's sections
                    // follow everything met before the SWITCH.
                    CPath both = path;
                    both.m_vCodings.insert(both.m_vCodings.end(), branch.m_vCodings.begin(), branch.m_vCodings.end());
                    both.m_vAssemblers.insert(both.m_vAssemblers.end(), branch.m_vAssemblers.begin(),
                                              branch.m_vAssemblers.end());
                    joined.push_back(both);
                }
            }
            paths = joined;
        }
    }
    return paths;
}

}  // namespace

std::vector<CAlternative> Alternatives(const xmlNode* code) {
    std::vector<CPath> paths = Paths(code);
    std::vector<CPath> distinct;
    for (const CPath& path : paths)
        if (std::find(distinct.begin(), distinct.end(), path) == distinct.end()) distinct.push_back(path);
    std::vector<CAlternative> alternatives;
    for (const CPath& path : distinct) {
        size_t codings = path.m_vCodings.size();
        size_t assemblers = path.m_vAssemblers.size();
        // A way through no section at all is not an alternative.
        if (codings == 0 && assemblers == 0) continue;
        // The error names the line of the last coding, or of the last assembler when the path has
        // no coding.
        long line = LineOf(codings ? path.m_vCodings.back() : path.m_vAssemblers.back());
        if (codings == 0) throw CModelError(line, Format(Texts::kLonelySection, "ASSEMBLER", "CODING"));
        if (assemblers == 0) throw CModelError(line, Format(Texts::kLonelySection, "CODING", "ASSEMBLER"));
        // A duplicate is reported at the second section, the one that is extra.
        if (codings > 1) throw CModelError(LineOf(path.m_vCodings[1]), Format(Texts::kTwoSections, "CODING"));
        if (assemblers > 1) throw CModelError(LineOf(path.m_vAssemblers[1]), Format(Texts::kTwoSections, "ASSEMBLER"));
        alternatives.push_back({path.m_vCodings[0], path.m_vAssemblers[0]});
    }
    return alternatives;
}

bool HasSection(const xmlNode* code, const char* name) {
    // Unlike Paths, this stops at the first match and builds no paths, so it is never limited by
    // kMaxAlternatives.
    for (const xmlNode* element : Elements(code)) {
        if (IsElement(element, name)) return true;
        if (IsElement(element, "SWITCH"))
            for (const xmlNode* condition : Elements(NeedElement(element, "CONDITIONS")))
                if (HasSection(NeedElement(condition, "CODE"), name)) return true;
    }
    return false;
}

}  // namespace brantic
