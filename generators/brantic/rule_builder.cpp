/*
 * Turns an operation's CODE alternatives, or a group's member list, into grammar rules. For each
 * alternative, CRuleBuilder reads the ASSEMBLER section into syntax items and relative addresses,
 * and the CODING section into constants, fields and references. It inserts terminals and
 * nonterminals into the grammar and numbers one element SID per operand and per coding item. It
 * then binds each field to exactly one operand and each coding reference to its syntax reference,
 * and checks that nothing is left unbound. BuildRules then refuses alternatives whose syntax
 * cannot be told apart, and attaches the operation's name to any model error.
 */
#include "rule_builder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "alternatives.h"
#include "assembly_language.h"
#include "failure.h"
#include "model_document.h"
#include "operand_fields.h"
#include "texts.h"

namespace brantic {

namespace {

// The attribute names bound on either side of an element; empty when absent.
struct CNames {
    std::string m_sLeft;
    std::string m_sRight;

    // An empty name never matches, so two elements with no names on a side do not count as
    // sharing.
    bool Has(const std::string& name) const { return !name.empty() && (name == m_sLeft || name == m_sRight); }
    // True when either of other's names is one of these; each side may match either side.
    bool Shares(const CNames& other) const { return Has(other.m_sLeft) || Has(other.m_sRight); }
    // The element as written between its names.
    std::string Around(const std::string& element) const {
        // For example, left name nn and element 0bx[8] give "nn = 0bx[8]"; this text names the
        // item in error messages.
        return (m_sLeft.empty() ? "" : m_sLeft + " = ") + element + (m_sRight.empty() ? "" : " = " + m_sRight);
    }
};

struct CSyntaxItem {
    enum eKind { skWord, skReference, skOperand };
    eKind m_eKind;
    std::string m_sText;  // the word, or the name of the reference
    CNames m_Names;       // of an operand
    // Set only for operands, from their TYPE.
    int32_t m_nType = CAttr::atNone;
    std::string m_sWritten;  // an operand as written
    // The element's source line, used in error messages.
    long m_nLine;
};

struct CCodingItem {
    enum eKind { ckConstant, ckField, ckReference };
    eKind m_eKind;
    std::string m_sText;  // the digits, or the name of the reference
    CNames m_Names;       // of a field
    // Set only for fields, as are m_nWidth and m_sWritten.
    bool m_bSigned = false;
    int m_nWidth = 0;
    std::string m_sWritten;  // a field as written
    long m_nLine;
};

// A relative address a = b + CURRENT_ADDRESS [+ or - d], or a += CURRENT_ADDRESS [...]:
// a and b name the field and the symbol operand that it binds.
struct CRelative {
    // ReadRelative always sets m_sLeft; m_sRight may stay empty.
    CNames m_Names;
    // Signed; zero when no DISPLACEMENT is given.
    int32_t m_nDisplacement = 0;
    long m_nLine;
};

struct CSections {
    std::vector<CSyntaxItem> m_vSyntax;
    std::vector<CCodingItem> m_vCoding;
    std::vector<CRelative> m_vRelatives;
};

CNames AttributeNames(const xmlNode* element) {
    return {FindText(element, "LEFT_ATTRIBUTE"), FindText(element, "RIGHT_ATTRIBUTE")};
}

// The words of an ASSEMBLER text: the quoted text, its escapes resolved, split at blanks.
std::vector<std::string> Words(const xmlNode* value) {
    std::string quoted = TextOf(value);
    // An L prefix before the opening quote is accepted and skipped; for example, L"ld a" gives
    // open 1.
    size_t open = quoted.compare(0, 2, "L\"") == 0 ? 1 : 0;
    // After any prefix the text must hold at least the two quotes, so an empty quoted text is
    // allowed.
    if (quoted.size() < open + 2 || quoted[open] != '"' || quoted.back() != '"')
        throw CModelError(LineOf(value), Format(Texts::kNotAText, "VALUE", quoted.c_str()));
    std::vector<std::string> words(1);
    for (size_t i = open + 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        // A backslash takes the next character, turning t and n into tab and newline and keeping
        // any other as itself, so \" gives a quote. A backslash just before the closing quote
        // stays literal, since i + 2 would reach the end.
        if (c == '\\' && i + 2 < quoted.size()) {
            c = quoted[++i];
            if (c == 't') c = '\t';
            if (c == 'n') c = '\n';
        }
        // A run of blanks starts one new word only, so "ld  a,b" gives ld and a,b. A leading blank
        // adds nothing because the first word is still empty.
        if (std::strchr(" \t\n\r\v\f", c)) {
            if (!words.back().empty()) words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    // Drops the empty word left by a final blank, or the only word of an empty text, so an empty
    // text yields no words.
    if (words.back().empty()) words.pop_back();
    for (const std::string& word : words) {
        // Control characters and the comment-start character are refused inside words, and so is
        // any word spelled like a directive.
        for (unsigned char c : word)
            if (c < 0x20 || c == 0x7F || c == kCommentStart)
                throw CModelError(LineOf(value), Format(Texts::kBadWord, word.c_str()));
        for (const CFixedWord& directive : kDirectives)
            if (word == directive.m_pWord)
                throw CModelError(LineOf(value), Format(Texts::kDirectiveWord, word.c_str()));
    }
    return words;
}

CSyntaxItem ReadOperand(const xmlNode* variable) {
    // An operand's names come from the VARIABLE's attributes; m_sText stays empty for operands.
    CSyntaxItem operand{CSyntaxItem::skOperand, "", AttributeNames(variable), CAttr::atNone, "", LineOf(variable)};
    const xmlNode* type = NeedElement(variable, "TYPE");
    std::string written;
    std::string kind = TextOf(type);
    if (kind == "UNSIGNED") {
        operand.m_nType = CAttr::atUnsigned;
        written = "#U";
    } else if (kind == "HEXADEC") {
        operand.m_nType = CAttr::atHexadecimal;
        written = "#X";
    } else if (kind == "SIGNED_WITH_POS") {
        operand.m_nType = CAttr::atSigned;
        // Only this kind carries extra text: its POS value is appended to the written form.
        written = "#S " + NeedText(variable, "POS");
    } else if (kind == "SYMBOL") {
        operand.m_nType = CAttr::atSymbol;
        written = "#SYMBOL";
    } else {
        throw CModelError(LineOf(type), Format(Texts::kUnknownValue, "TYPE", kind.c_str()));
    }
    // The written form, with any names around it (for example, nn = #U), becomes the operand's
    // element name and its name in messages.
    operand.m_sWritten = operand.m_Names.Around(written);
    return operand;
}

// A field width as the description writes it: decimal, octal or hexadecimal,
// suffixes u and l allowed.
int FieldWidth(const xmlNode* length, const std::string& field) {
    std::string text = TextOf(length);
    errno = 0;
    char* end = nullptr;
    // Base 0 lets strtoll accept 0x and leading-0 prefixes. For example, "0x10u" gives 16 and
    // passes, "12k" fails the suffix test, and "0" fails the range check.
    long long width = std::strtoll(text.c_str(), &end, 0);
    // end equal to the start catches text with no digits at all, such as a lone "u".
    bool number = !text.empty() && end != text.c_str() && std::strspn(end, "uUlL") == std::strlen(end);
    if (!number || errno == ERANGE || width < 1 || width > kMaxFieldWidth)
        throw CModelError(LineOf(length), Format(Texts::kFieldWidth, field.c_str(), text.c_str(), kMaxFieldWidth));
    return static_cast<int>(width);
}

CCodingItem ReadField(const xmlNode* field) {
    CCodingItem item{CCodingItem::ckField, "", AttributeNames(field), false, 0, "", LineOf(field)};
    const xmlNode* type = NeedElement(field, "TYPE");
    std::string kind = TextOf(type);
    if (kind != "UNSIGNED" && kind != "SIGNED")
        throw CModelError(LineOf(type), Format(Texts::kUnknownValue, "TYPE", kind.c_str()));
    item.m_bSigned = kind == "SIGNED";
    const xmlNode* length = NeedElement(field, "BIT_LENGTH");
    // The written form is built from the raw BIT_LENGTH text before it is checked, so a bad width
    // is reported as the description wrote it.
    item.m_sWritten = item.m_Names.Around((item.m_bSigned ? "0bsx[" : "0bx[") + TextOf(length) + "]");
    item.m_nWidth = FieldWidth(length, item.m_sWritten);
    return item;
}

CCodingItem ReadConstant(const xmlNode* constant) {
    const xmlNode* value = NeedElement(constant, "VALUE");
    std::string text = TextOf(value);
    // Only 0b or 0B followed by one or more binary digits is accepted. The digits after the prefix
    // become the constant's text, so 0b0110 gives 0110.
    bool binary = text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B') &&
                  text.find_first_not_of("01", 2) == std::string::npos;
    if (!binary) throw CModelError(LineOf(value), Format(Texts::kNotBinary, text.c_str()));
    return {CCodingItem::ckConstant, text.substr(2), {}, false, 0, "", LineOf(constant)};
}

CRelative ReadRelative(const xmlNode* relative) {
    CRelative result;
    result.m_nLine = LineOf(relative);
    // LEFT_ATTRIBUTE and its ID are required; RIGHT_ATTRIBUTE is optional.
    result.m_Names.m_sLeft = NeedText(NeedElement(relative, "LEFT_ATTRIBUTE"), "ID");
    if (const xmlNode* right = FindElement(relative, "RIGHT_ATTRIBUTE"))
        result.m_Names.m_sRight = NeedText(right, "ID");
    if (const xmlNode* displacement = FindElement(relative, "DISPLACEMENT")) {
        const xmlNode* value = NeedElement(displacement, "VALUE");
        std::string text = TextOf(value);
        errno = 0;
        char* end = nullptr;
        // Base 16 parses past an optional 0x, and the prefix test below then demands one. For
        // example, 0x1F gives 31. The required leading 0 rules out a sign.
        long long amount = std::strtoll(text.c_str(), &end, 16);
        bool hexadecimal = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
                           std::strspn(end, "uUlL") == std::strlen(end);
        if (!hexadecimal || errno == ERANGE || amount < 0 || amount > INT32_MAX)
            throw CModelError(LineOf(value), Format(Texts::kBadDisplacement, text.c_str()));
        // The amount is at most INT32_MAX, so its negation fits in int32_t. Any TYPE other than
        // "-" keeps it positive.
        result.m_nDisplacement = static_cast<int32_t>(NeedText(displacement, "TYPE") == "-" ? -amount : amount);
    }
    return result;
}

void ReadAssembler(const xmlNode* assembler, CSections& sections) {
    // Syntax items keep source order, which gives each operand its syntax position. Relative
    // addresses from either section go into one list.
    for (const xmlNode* element : Elements(assembler)) {
        long line = LineOf(element);
        if (IsElement(element, "TEXT")) {
            // One TEXT can yield several words, each becoming its own terminal.
            for (const std::string& word : Words(NeedElement(element, "VALUE")))
                sections.m_vSyntax.push_back({CSyntaxItem::skWord, word, {}, CAttr::atNone, "", line});
        } else if (IsElement(element, "NONT_INSTANCE")) {
            sections.m_vSyntax.push_back({CSyntaxItem::skReference, TextOf(element), {}, CAttr::atNone, "", line});
        } else if (IsElement(element, "VARIABLE")) {
            sections.m_vSyntax.push_back(ReadOperand(element));
        } else if (IsElement(element, "RELATIVE_ADDRESS")) {
            sections.m_vRelatives.push_back(ReadRelative(element));
        } else {
            throw CModelError(line, Format(Texts::kUnknownElement, "ASSEMBLER", ElementName(element).c_str()));
        }
    }
}

void ReadCoding(const xmlNode* coding, CSections& sections) {
    for (const xmlNode* element : Elements(coding)) {
        long line = LineOf(element);
        // HEAD elements add nothing to the rule.
        if (IsElement(element, "HEAD")) continue;
        if (IsElement(element, "NONT_INSTANCE")) {
            sections.m_vCoding.push_back({CCodingItem::ckReference, TextOf(element), {}, false, 0, "", line});
        } else if (IsElement(element, "CONSTANT")) {
            sections.m_vCoding.push_back(ReadConstant(element));
        } else if (IsElement(element, "BIT_FIELD")) {
            sections.m_vCoding.push_back(ReadField(element));
        } else if (IsElement(element, "RELATIVE_ADDRESS")) {
            sections.m_vRelatives.push_back(ReadRelative(element));
        } else {
            throw CModelError(line, Format(Texts::kUnknownElement, "CODING", ElementName(element).c_str()));
        }
    }
}

// Builds the rule of one alternative from its two sections.
class CRuleBuilder {
public:
    CRuleBuilder(const COperationInfo& operation, const COperationMap& operations, CGrammar& grammar)
        : m_Operation(operation), m_Operations(operations), m_Grammar(grammar) {}

    // Build gathers into members that it never resets, so each alternative needs a fresh builder,
    // as BuildRules provides.
    CRule Build(const CAlternative& alternative) {
        ReadAssembler(alternative.m_pAssembler, m_Sections);
        ReadCoding(alternative.m_pCoding, m_Sections);
        // An alternative needs at least one word, reference or operand; relative addresses alone
        // do not count.
        if (m_Sections.m_vSyntax.empty()) throw CModelError(LineOf(alternative.m_pAssembler), Texts::kEmptySyntax);
        m_Rule.m_Lhs = m_Grammar.m_Nonterminals.Insert(m_Operation.m_sName);
        m_Rule.m_sOperation = m_Operation.m_sName;
        // The syntax comes first, so operands take element SIDs from 0 upward and coding items
        // follow. Bindings refer to operands by syntax position, not by SID.
        AddSyntax();
        for (const CCodingItem& item : m_Sections.m_vCoding) AddCoding(item);
        // The checks run after every coding item is added, because they read the sets that
        // AddCoding fills.
        CheckReferencesCoded();
        CheckOperandsBound();
        CheckOperandWidths();
        CheckRelativesBound();
        return m_Rule;
    }

private:
    // Operands and coding items share one counter, so every element in the rule gets its own SID.
    SID NextElement() { return SID(SID::kElement, m_nElements++); }

    // A name declared under INSTANCES resolves to its NONTERMINAL, which must be a known operation
    // or group. Any other reference must itself be such a name.
    std::string Target(const CSyntaxItem& reference) const {
        auto instance = m_Operation.m_msInstances.find(reference.m_sText);
        if (instance != m_Operation.m_msInstances.end()) {
            if (!m_Operations.count(instance->second))
                throw CModelError(reference.m_nLine,
                                  Format(Texts::kUnknownTarget, reference.m_sText.c_str(), instance->second.c_str()));
            return instance->second;
        }
        if (m_Operations.count(reference.m_sText)) return reference.m_sText;
        throw CModelError(reference.m_nLine, Format(Texts::kUnknownName, reference.m_sText.c_str()));
    }

    void AddSyntax() {
        std::set<std::string> references;
        for (const CSyntaxItem& item : m_Sections.m_vSyntax) {
            if (item.m_eKind == CSyntaxItem::skWord) {
                m_Rule.m_vSyntax.push_back(m_Grammar.m_Terminals.Insert(item.m_sText));
            } else if (item.m_eKind == CSyntaxItem::skReference) {
                // A reference may appear only once in the syntax, since the coding finds it by
                // name.
                if (!references.insert(item.m_sText).second)
                    throw CModelError(item.m_nLine, Format(Texts::kTwice, item.m_sText.c_str(), "ASSEMBLER"));
                m_Rule.m_vSyntax.push_back(m_Grammar.m_Nonterminals.Insert(Target(item)));
            } else {
                SID sid = NextElement();
                // operator[] creates the operand's attribute; its name is the written form.
                CAttr& operand = m_Rule.m_mElements[sid];
                operand.m_nType = item.m_nType;
                operand.m_sName = item.m_sWritten;
                m_Rule.m_vSyntax.push_back(sid);
            }
        }
    }

    // Whether the relative address binds the field to the operand.
    static bool Binds(const CRelative& relative, const CCodingItem& field, const CSyntaxItem& operand) {
        // A relative binds when it shares a name with the field and a name with the operand. For
        // example, a = b + CURRENT_ADDRESS binds field a = 0bx[8] to operand b = #SYMBOL.
        return relative.m_Names.Shares(field.m_Names) && relative.m_Names.Shares(operand.m_Names);
    }

    void AddCoding(const CCodingItem& item) {
        SID sid = NextElement();
        CAttr element;
        if (item.m_eKind == CCodingItem::ckConstant) {
            element.m_nType = CAttr::atConstant;
            element.m_sText = item.m_sText;
        } else if (item.m_eKind == CCodingItem::ckReference) {
            element.m_nType = CAttr::atReference;
            element.m_sName = item.m_sText;
            // A reference's m_nSource is the syntax position of the same-named reference.
            element.m_nSource = ReferenceSource(item);
        } else {
            element.m_nType = item.m_bSigned ? CAttr::atSignedField : CAttr::atUnsignedField;
            element.m_sName = item.m_sWritten;
            element.m_nWidth = item.m_nWidth;
            BindField(item, element);
        }
        m_Rule.m_mElements[sid] = element;
        m_Rule.m_vCoding.push_back(sid);
    }

    int32_t ReferenceSource(const CCodingItem& item) {
        // The same reference coded twice is refused before the syntax is searched.
        if (!m_CodedReferences.insert(item.m_sText).second)
            throw CModelError(item.m_nLine, Format(Texts::kTwice, item.m_sText.c_str(), "CODING"));
        // The position counts words and operands too; in syntax ld r nn, r is at 1.
        for (size_t i = 0; i < m_Sections.m_vSyntax.size(); ++i) {
            const CSyntaxItem& syntax = m_Sections.m_vSyntax[i];
            if (syntax.m_eKind == CSyntaxItem::skReference && syntax.m_sText == item.m_sText)
                return static_cast<int32_t>(i);
        }
        throw CModelError(item.m_nLine, Format(Texts::kOneSided, item.m_sText.c_str(), "CODING", "ASSEMBLER"));
    }

    // The one operand that fills the field, directly by a shared name or
    // through a relative address; and the side of the field on which the
    // name that binds it stands.
    void BindField(const CCodingItem& field, CAttr& element) {
        // Every operand is examined rather than stopping at the first match, so a field matched by
        // two operands is caught.
        int bound = -1;
        for (size_t i = 0; i < m_Sections.m_vSyntax.size(); ++i) {
            const CSyntaxItem& operand = m_Sections.m_vSyntax[i];
            if (operand.m_eKind != CSyntaxItem::skOperand) continue;
            bool relative = false;
            // The field counts as bound on the left if its left name is one of the operand's
            // names, or, below, one of a binding relative's names.
            bool left = operand.m_Names.Has(field.m_Names.m_sLeft);
            for (size_t r = 0; r < m_Sections.m_vRelatives.size(); ++r) {
                if (!Binds(m_Sections.m_vRelatives[r], field, operand)) continue;
                relative = true;
                left = left || m_Sections.m_vRelatives[r].m_Names.Has(field.m_Names.m_sLeft);
                // If several relatives bind this pair, the last one's displacement is kept, and
                // each is marked used.
                element.m_nDisplacement = m_Sections.m_vRelatives[r].m_nDisplacement;
                m_UsedRelatives.insert(r);
            }
            // An operand that shares no name with the field and has no binding relative does not
            // fill it.
            if (!relative && !operand.m_Names.Shares(field.m_Names)) continue;
            if (bound >= 0) throw CModelError(field.m_nLine, Format(Texts::kFieldBoundTwice, field.m_sWritten.c_str()));
            // Only a symbol operand can be filled through a relative address.
            if (relative && operand.m_nType != CAttr::atSymbol)
                throw CModelError(field.m_nLine, Format(Texts::kRelativeNotSymbol, field.m_sWritten.c_str(),
                                                        operand.m_sWritten.c_str()));
            bound = static_cast<int>(i);
            element.m_bRelative = relative;
            // A field named only on its right is marked, so OperandFields treats it as a low
            // piece; for example, 0bx[8] = nn.
            if (!left) MarkBoundOnRight(element);
        }
        if (bound < 0) throw CModelError(field.m_nLine, Format(Texts::kFieldUnbound, field.m_sWritten.c_str()));
        // The operand's syntax position, which OperandFields groups by and CheckOperandsBound
        // looks up.
        element.m_nSource = bound;
        m_BoundOperands.insert(bound);
    }

    // The reverse of ReferenceSource's search, so syntax and coding references pair one to one.
    void CheckReferencesCoded() const {
        for (const CSyntaxItem& item : m_Sections.m_vSyntax)
            if (item.m_eKind == CSyntaxItem::skReference && !m_CodedReferences.count(item.m_sText))
                throw CModelError(item.m_nLine, Format(Texts::kOneSided, item.m_sText.c_str(), "ASSEMBLER", "CODING"));
    }

    // Each operand must fill at least one field; fields record operands by syntax position.
    void CheckOperandsBound() const {
        for (size_t i = 0; i < m_Sections.m_vSyntax.size(); ++i) {
            const CSyntaxItem& item = m_Sections.m_vSyntax[i];
            if (item.m_eKind == CSyntaxItem::skOperand && !m_BoundOperands.count(static_cast<int>(i)))
                throw CModelError(item.m_nLine, Format(Texts::kOperandUnbound, item.m_sWritten.c_str()));
        }
    }

    // An operand over two fields converts one value of their bits together.
    void CheckOperandWidths() const {
        // For example, two 16-bit fields over one operand give 32 bits, refused if that exceeds
        // kMaxFieldWidth. Each single field has already passed FieldWidth.
        for (const auto& operand : OperandFields(m_Rule)) {
            if (operand.second.m_nWidth <= kMaxFieldWidth) continue;
            const CSyntaxItem& item = m_Sections.m_vSyntax.at(static_cast<size_t>(operand.first));
            throw CModelError(item.m_nLine, Format(Texts::kOperandWidth, item.m_sWritten.c_str(),
                                                   operand.second.m_nWidth, kMaxFieldWidth));
        }
    }

    // A relative address that bound no field-operand pair is reported by its left name.
    void CheckRelativesBound() const {
        for (size_t r = 0; r < m_Sections.m_vRelatives.size(); ++r) {
            const CRelative& relative = m_Sections.m_vRelatives[r];
            if (!m_UsedRelatives.count(r))
                throw CModelError(relative.m_nLine, Format(Texts::kRelativeUnbound, relative.m_Names.m_sLeft.c_str()));
        }
    }

    const COperationInfo& m_Operation;
    const COperationMap& m_Operations;
    CGrammar& m_Grammar;
    CSections m_Sections;
    CRule m_Rule;
    // Next element SID, shared by syntax operands and coding items.
    unsigned m_nElements = 0;
    // Names of references already coded, for the duplicate check and CheckReferencesCoded.
    std::set<std::string> m_CodedReferences;
    // Syntax positions of operands that fill at least one field.
    std::set<int> m_BoundOperands;
    // Indexes into m_vRelatives of relatives that bound some field.
    std::set<size_t> m_UsedRelatives;
};

// Each distinct member becomes a choice rule whose syntax is the member's nonterminal. Its coding
// is one reference element at SID 0 that points to syntax position 0. Members are checked only
// against the operation map.
std::vector<CRule> GroupRules(const COperationInfo& group, const COperationMap& operations, CGrammar& grammar) {
    std::vector<CRule> rules;
    SID lhs = grammar.m_Nonterminals.Insert(group.m_sName);
    std::set<std::string> members;
    for (const std::string& member : group.m_vsMembers) {
        if (!operations.count(member))
            throw CModelError(LineOf(group.m_pElement), Format(Texts::kUnknownMember, member.c_str()));
        // A member named twice is one choice.
        if (!members.insert(member).second) continue;
        CRule rule;
        rule.m_Lhs = lhs;
        rule.m_sOperation = group.m_sName;
        rule.m_bChoice = true;
        rule.m_vSyntax.push_back(grammar.m_Nonterminals.Insert(member));
        // Each rule has just this one element, so every rule can use SID 0.
        SID coding(SID::kElement, 0);
        CAttr& reference = rule.m_mElements[coding];
        reference.m_nType = CAttr::atReference;
        reference.m_sName = member;
        reference.m_nSource = 0;
        rule.m_vCoding.push_back(coding);
        rules.push_back(rule);
    }
    return rules;
}

// Alternatives differ in their syntax, or the assembler could not choose between them.
void CheckDistinctSyntax(const std::vector<CRule>& rules, const COperationInfo& operation) {
    // Compares each pair once. An operand matches any operand, while words and nonterminals match
    // only equal SIDs. So ld #U and ld #SYMBOL clash, but ld a and ld b do not.
    for (size_t i = 0; i < rules.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            const CRule& a = rules[i];
            const CRule& b = rules[j];
            bool same = a.m_vSyntax.size() == b.m_vSyntax.size();
            for (size_t k = 0; same && k < a.m_vSyntax.size(); ++k) {
                SID x = a.m_vSyntax[k];
                SID y = b.m_vSyntax[k];
                // Every operand reads a number or a symbol, so operands look alike.
                same = x.m_nKind == SID::kElement ? y.m_nKind == SID::kElement : x == y;
            }
            // The error is reported at the operation's element, not at either alternative.
            if (same) throw CModelError(LineOf(operation.m_pElement), Texts::kSameSyntax);
        }
    }
}

}  // namespace

std::vector<CRule> BuildRules(const COperationInfo& operation, const COperationMap& operations, CGrammar& grammar) {
    try {
        // Group rules skip the distinct-syntax check.
        if (operation.m_bGroup) return GroupRules(operation, operations, grammar);
        std::vector<CRule> rules;
        // An operation without CODE yields no rules.
        if (!operation.m_pCode) return rules;
        for (const CAlternative& alternative : Alternatives(operation.m_pCode))
            rules.push_back(CRuleBuilder(operation, operations, grammar).Build(alternative));
        CheckDistinctSyntax(rules, operation);
        return rules;
    } catch (CModelError& error) {
        error.SetOperation(operation.m_sName);
        throw;
    }
}

}  // namespace brantic
