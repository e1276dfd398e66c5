/*
 * Decides which operations of the model are instructions and fills the grammar with their rules.
 * BuildInstructionSet takes the instructions from main's CODINGROOT section, otherwise from its
 * ACTIVATION section, otherwise main itself; it marks the chosen statements in the coding root and
 * calls CReach::Visit for each. Visit walks depth-first through the nonterminals in rule syntax
 * and rejects cycles and nesting that is too deep. An operation's rules enter the grammar only
 * after those of everything it reaches. InstructionRoots later reads the marks back.
 */
#include "instruction_set.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "alternatives.h"
#include "coding_root_reader.h"
#include "failure.h"
#include "model_document.h"
#include "rule_builder.h"
#include "texts.h"

namespace brantic {

namespace {

// One visit state per name is shared across all Visit calls of a build, so an operation reached
// from several instructions adds its rules only once.
class CReach {
public:
    CReach(const COperationMap& operations, CGrammar& grammar) : m_Operations(operations), m_Grammar(grammar) {}

    // Adds the rules of the named operation or group and of all it reaches;
    // from is the operation that names it and line where.
    void Visit(const std::string& name, const COperationInfo& from, long line, int depth) {
        auto state = m_States.find(name);
        // A name still marked visiting lies on the current path, so meeting it again is a cycle,
        // as when A uses B and B uses A; a name marked done is skipped.
        if (state != m_States.end()) {
            if (state->second == kDone) return;
            throw CModelError::Of(name, line, Format(Texts::kRecursive, from.m_sName.c_str()));
        }
        const COperationInfo& operation = m_Operations.at(name);
        // Depth is 1 at an instruction and is checked before the state is set, so an operation at
        // depth 257 is refused.
        if (depth > kMaxNesting) throw CModelError::Of(name, line, Format(Texts::kTooDeep, kMaxNesting));
        m_States[name] = kVisiting;
        std::vector<CRule> rules = BuildRules(operation, m_Operations, m_Grammar);
        // An operation with no rules is blamed on the operation that refers to it, at the line of
        // that reference.
        if (rules.empty()) throw CModelError::Of(from.m_sName, line, Format(Texts::kNoSyntax, name.c_str()));
        // A nested operation is reported at the line of the current operation's element.
        for (const CRule& rule : rules)
            for (const SID& symbol : rule.m_vSyntax)
                if (symbol.m_nKind == SID::kNonterminal)
                    Visit(m_Grammar.m_Nonterminals.GetName(symbol), operation, LineOf(operation.m_pElement), depth + 1);
        // Rules are added only after every child is visited, so children's rules get lower numbers
        // than the parent's, and a throwing child leaves the parent's rules out.
        for (CRule& rule : rules) m_Grammar.AddRule(std::move(rule));
        m_States[name] = kDone;
    }

private:
    enum eState { kVisiting, kDone };
    const COperationMap& m_Operations;
    CGrammar& m_Grammar;
    std::map<std::string, eState> m_States;
};

// Resolves the instance statements of main's section; required is false for
// ACTIVATION, whose instances without syntax are no instructions.
bool MarkInstructions(CCodingRootSection& section, bool required, const COperationInfo& main,
                      const COperationMap& operations, CReach& reach) {
    bool any = false;
    const char* kind = required ? "CODINGROOT" : "ACTIVATION";
    ForEachStatement(section.m_vNodes, [&](CCTOperation& statement) {
        auto instance = section.m_msInstances.find(statement.m_sInstance);
        std::string problem;
        // Each statement must name a declared instance whose target exists; the first failing
        // statement stops the whole build and is reported at main's line.
        if (instance == section.m_msInstances.end())
            problem = Format(Texts::kNotAnInstance, kind, statement.m_sInstance.c_str());
        else if (!operations.count(instance->second))
            problem = Format(Texts::kUnknownTarget, statement.m_sInstance.c_str(), instance->second.c_str());
        if (!problem.empty()) throw CModelError::Of(main.m_sName, LineOf(main.m_pElement), problem);
        const COperationInfo& target = operations.at(instance->second);
        // For ACTIVATION, an operation without an ASSEMBLER section is skipped unmarked, while a
        // group is always taken.
        if (!required && !target.m_bGroup && !(target.m_pCode && HasSection(target.m_pCode, "ASSEMBLER"))) return;
        statement.m_sNonterminal = target.m_sName;
        statement.m_bInstruction = true;
        reach.Visit(target.m_sName, main, LineOf(main.m_pElement), 1);
        any = true;
    });
    // Returns true only if at least one statement was marked, so an ACTIVATION section whose
    // targets all lack syntax yields no instructions.
    return any;
}

}  // namespace

void BuildInstructionSet(const COperationMap& operations, CCodingRoot& codingRoot, CGrammar& grammar) {
    auto found = operations.find(kMainOperation);
    // main must exist and must be an operation, not a group.
    if (found == operations.end() || found->second.m_bGroup) throw CModelError(0, Texts::kNoMain);
    const COperationInfo& main = found->second;
    CReach reach(operations, grammar);
    auto codingRoots = codingRoot.m_mCodingRoots.find(kMainOperation);
    auto activations = codingRoot.m_mActivations.find(kMainOperation);
    bool any;
    // Only one source is used: when main has a CODINGROOT section, its ACTIVATION section is
    // ignored even if CODINGROOT marks nothing.
    if (codingRoots != codingRoot.m_mCodingRoots.end()) {
        any = MarkInstructions(codingRoots->second, true, main, operations, reach);
    } else if (activations != codingRoot.m_mActivations.end()) {
        any = MarkInstructions(activations->second, false, main, operations, reach);
    } else {
        any = main.m_pCode && (HasSection(main.m_pCode, "ASSEMBLER") || HasSection(main.m_pCode, "CODING"));
        if (any) {
            // m_sOwnRoot records this fallback, so InstructionRoots returns main alone.
            codingRoot.m_sOwnRoot = main.m_sName;
            reach.Visit(main.m_sName, main, LineOf(main.m_pElement), 1);
        }
    }
    if (!any) throw CModelError::Of(main.m_sName, LineOf(main.m_pElement), Texts::kNoInstruction);
}

std::vector<std::string> InstructionRoots(const CCodingRoot& codingRoot) {
    if (!codingRoot.m_sOwnRoot.empty()) return {codingRoot.m_sOwnRoot};
    std::vector<std::string> roots;
    for (const auto* sections : {&codingRoot.m_mCodingRoots, &codingRoot.m_mActivations}) {
        auto main = sections->find(kMainOperation);
        if (main == sections->end()) continue;
        ForEachStatement(main->second.m_vNodes, [&roots](const CCTOperation& statement) {
            // Only marked statements count, each nonterminal once, in first-seen order.
            if (statement.m_bInstruction &&
                std::find(roots.begin(), roots.end(), statement.m_sNonterminal) == roots.end())
                roots.push_back(statement.m_sNonterminal);
        });
        // Stopping after the first map that holds main means ACTIVATION is read only when main has
        // no CODINGROOT section, which matches the choice BuildInstructionSet made.
        break;
    }
    return roots;
}

}  // namespace brantic
