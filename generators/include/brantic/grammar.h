#ifndef BRANTIC_GRAMMAR_H
#define BRANTIC_GRAMMAR_H
// The grammar that the model parser fills and the generators read: symbol
// identifiers, rule elements, rules, symbol tables and the grammar itself.
// Constructors and destructors are inline, so that the generator programs
// compile them; everything else is in the library.
//
// Members the interface publishes for its layout and that this implementation
// does not use are named m_<type>Layout<position>; they keep the value the
// constructor gives them.
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "brantic/setting.h"
#include "vesk/brantic_export.h"

// A symbol: the kind of table it belongs to (kTerminal, kNonterminal, or
// kElement for an element local to one rule) and its number there.
class BRANTIC_EXPORT SID {
public:
    static constexpr uint32_t kTerminal = 1;
    static constexpr uint32_t kNonterminal = 2;
    static constexpr uint32_t kElement = 3;

    SID() : m_nKind(0), m_nIndex(0) {}
    SID(unsigned kind, unsigned index) : m_nKind(kind), m_nIndex(index) {}

    uint32_t m_nKind;
    uint32_t m_nIndex;
};

// Kind first, then number.
BRANTIC_EXPORT bool operator<(const SID& a, const SID& b);
BRANTIC_EXPORT bool operator==(const SID& a, const SID& b);

// What one element of a rule is: an ASSEMBLER operand or a piece of the
// CODING. m_nType holds one of the kinds below.
class BRANTIC_EXPORT CAttr {
public:
    enum eType {
        atNone = 0,
        atUnsigned = 1,       // #U operand
        atHexadecimal = 2,    // #X operand
        atSigned = 3,         // #S operand
        atSymbol = 4,         // #SYMBOL operand
        atConstant = 5,       // binary digits of the coding, in m_sText
        atUnsignedField = 6,  // 0bx[m_nWidth] filled from the syntax element m_nSource
        atSignedField = 7,    // 0bsx[m_nWidth] filled from the syntax element m_nSource
        atReference = 8       // the coding of the syntax element m_nSource
    };

    CAttr()
        : m_sName(), m_sText(), m_nType(atNone), m_nWidth(0), m_nDisplacement(0), m_bRelative(false), m_nSource(0) {}

    std::string m_sName;      // the attribute or instance name, for messages and comments
    std::string m_sText;      // the digits of a constant
    int32_t m_nType;          // eType
    int32_t m_nWidth;         // bits of a field
    int32_t m_nDisplacement;  // added to the address of a relative field
    bool m_bRelative;         // the field holds an address relative to the instruction
    int32_t m_nSource;        // position in the rule's syntax of the element that fills this one
};

// One alternative of a nonterminal: its assembler syntax and its coding.
class BRANTIC_EXPORT CRule {
public:
    CRule()
        : m_nNumber(0),
          m_Lhs(0, 0),
          m_vSyntax(),
          m_vCoding(),
          m_mElements(),
          m_sOperation(),
          m_sLayout7(),
          m_sLayout8(),
          m_sLayout9(),
          m_bLayout10(true),
          m_bChoice(false) {}

    uint32_t m_nNumber;  // given by CGrammar::AddRule
    SID m_Lhs;
    // The syntax in source order: terminals (literal words), nonterminals and
    // operands (kElement, described in m_mElements).
    std::vector<SID> m_vSyntax;
    // The coding, most significant first: kElement symbols described in m_mElements.
    std::vector<SID> m_vCoding;
    std::map<SID, CAttr> m_mElements;
    std::string m_sOperation;  // the operation or group the rule comes from
    std::string m_sLayout7;
    std::string m_sLayout8;
    std::string m_sLayout9;
    bool m_bLayout10;
    bool m_bChoice;  // one member of a group
};

// Names and their symbols, both ways; the numbers count from 0 in the order of
// insertion, so iterating m_mNames goes in that order.
class BRANTIC_EXPORT CSymbolTable {
public:
    struct BRANTIC_EXPORT MyStrLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    explicit CSymbolTable(unsigned kind)
        : m_bLayout1(false),
          m_bLayout2(false),
          m_nKind(kind),
          m_mSymbols(),
          m_bLayout5(false),
          m_itLayout6(),
          m_mNames() {}
    ~CSymbolTable() { Clear(); }

    void Clear();
    // The name's symbol; a new one when the name is new.
    SID Insert(const std::string& name);
    // Whether the table holds the name; its symbol through sid when it does.
    bool Find(const std::string& name, SID* sid) const;
    // The name of a symbol of this table; std::out_of_range for another one.
    const std::string& GetName(const SID& sid) const;
    size_t Count() const { return m_mNames.size(); }

    bool m_bLayout1;
    bool m_bLayout2;
    uint32_t m_nKind;
    std::map<std::string, SID, MyStrLess> m_mSymbols;
    bool m_bLayout5;
    std::map<SID, std::string>::iterator m_itLayout6;
    std::map<SID, std::string> m_mNames;
};

// The instruction set as a grammar: literal words, one nonterminal per
// operation and group that an instruction reaches, and their rules.
class BRANTIC_EXPORT CGrammar {
public:
    CGrammar()
        : m_Layout1(0, 0),
          m_bLayout2(false),
          m_bLayout3(false),
          m_bLayout4(false),
          m_Terminals(1),
          m_Nonterminals(2),
          m_Attributes(3),
          m_mmRules(),
          m_vsLayout9(),
          m_vnLayout10(),
          m_vsLayout11(),
          m_nLayout12(-1),
          m_Layout13(),
          m_nNextRule(1),
          m_Layout15(0, 4),
          m_bLayout16(false),
          m_Layout17(0, 0),
          m_Layout18(0, 0),
          m_Layout19(),
          m_ssLayout20(std::ios::in | std::ios::out) {
        if (brantic_getsimulator() & kSettingGrammarMask) m_nLayout12 = 0;
    }
    ~CGrammar() { Clear(); }

    void Clear();
    // Appends a rule of its left-hand side, numbered from m_nNextRule.
    void AddRule(CRule rule);

    SID m_Layout1;
    bool m_bLayout2;
    bool m_bLayout3;
    bool m_bLayout4;
    CSymbolTable m_Terminals;             // kind 1: the literal words of the syntax
    CSymbolTable m_Nonterminals;          // kind 2: operations and groups, in the order they were reached
    CSymbolTable m_Attributes;            // kind 3: not filled by this implementation
    std::multimap<SID, CRule> m_mmRules;  // by left-hand side, each in source order
    std::vector<std::string> m_vsLayout9;
    std::vector<uint32_t> m_vnLayout10;
    std::vector<std::string> m_vsLayout11;
    int32_t m_nLayout12;  // set to 0 by the constructor under kSettingGrammarMask
    CRule m_Layout13;
    int32_t m_nNextRule;
    SID m_Layout15;
    bool m_bLayout16;
    SID m_Layout17;
    SID m_Layout18;
    CAttr m_Layout19;
    std::stringstream m_ssLayout20;
};

#endif
