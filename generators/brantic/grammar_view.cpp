/*
 * Builds the generated parsers' view of a grammar: one entry per nonterminal, in index order,
 * numbered from kFirstNonterminal, with a symbol name bison accepts and pointers to its rules,
 * plus the instruction roots looked up by name. It also holds the helpers for the headers of
 * generated files: CommentText keeps text from closing a C comment, and Banner writes the header
 * line.
 */
#include "grammar_view.h"

#include <cctype>

#include "format.h"

namespace brantic {

namespace {

bool IsIdentifier(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '_')) return false;
    return true;
}

}  // namespace

CGrammarView::CGrammarView(const CGrammar& grammar, const std::vector<std::string>& roots) {
    // The name map iterates in SID order, which within one table is index order, so a
    // nonterminal's position in m_vNonterminals matches its m_nIndex, which Of relies on.
    for (const auto& entry : grammar.m_Nonterminals.m_mNames) {
        CNonterminalView view;
        view.m_Sid = entry.first;
        view.m_sName = entry.second;
        // With kFirstNonterminal 1, the nonterminal of index 4 gets number 5; a name such as
        // "add.w" is not an identifier and so becomes op_5.
        view.m_nNumber = kFirstNonterminal + entry.first.m_nIndex;
        // A name that bison cannot take is replaced by the number, which no identifier can clash with.
        view.m_sSymbol = "op_" + (IsIdentifier(entry.second) ? entry.second : std::to_string(view.m_nNumber));
        auto rules = grammar.m_mmRules.equal_range(entry.first);
        // The view holds pointers into the grammar's rule multimap, so the grammar must stay alive
        // and unchanged while the view is used.
        for (auto rule = rules.first; rule != rules.second; ++rule) view.m_vRules.push_back(&rule->second);
        m_vNonterminals.push_back(view);
    }
    for (const std::string& root : roots) {
        SID sid;
        // A root with no nonterminal of that name is skipped without error.
        if (grammar.m_Nonterminals.Find(root, &sid)) m_vRoots.push_back(&Of(sid));
    }
}

std::string CommentText(const std::string& text) {
    std::string safe;
    for (char c : text) {
        if (c == '/' && !safe.empty() && safe.back() == '*') safe += ' ';
        safe += c;
    }
    return safe;
}

std::string Banner(const std::string& file, const std::string& what, const char* program) {
    return Format("/* %s: %s. Written by %s from the processor model; changes are lost when it runs again. */\n",
                  CommentText(file).c_str(), what.c_str(), program);
}

}  // namespace brantic
