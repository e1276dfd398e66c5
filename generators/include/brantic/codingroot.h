#ifndef BRANTIC_CODINGROOT_H
#define BRANTIC_CODINGROOT_H
// The CODINGROOT and ACTIVATION sections of the model as trees: instance
// statements, and SWITCH structures whose variants hold further statements.
// Constructors and destructors are inline, so that the generator programs
// compile them; everything else is in the library. Members named
// m_<type>Layout<position> are published for the layout and not used here.
#include <cstdint>
#include <deque>
#include <map>
#include <sstream>
#include <stack>
#include <string>
#include <utility>
#include <vector>

#include "vesk/brantic_export.h"

class CCTVariant;
class CCTNode;

// An instance statement i(src[x]); or i;.
class BRANTIC_EXPORT CCTOperation {
public:
    CCTOperation() : m_sInstance(), m_sSource(), m_sNonterminal(), m_nLayout4(0), m_bInstruction(false) {}
    CCTOperation(const CCTOperation&) = default;
    CCTOperation& operator=(const CCTOperation&) = default;
    ~CCTOperation() { Clear(); }

    void Clear();

    std::string m_sInstance;     // the instance name as the section writes it
    std::string m_sSource;       // the source resource of a CODINGROOT statement
    std::string m_sNonterminal;  // the operation or group the instance stands for
    uint32_t m_nLayout4;
    bool m_bInstruction;  // the statement names an instruction of the instruction set
};

// A SWITCH (or IF) of a section: its variants, one per CASE or branch.
class BRANTIC_EXPORT CCTSwitch {
public:
    CCTSwitch();
    CCTSwitch(const CCTSwitch&);
    CCTSwitch& operator=(const CCTSwitch&);
    ~CCTSwitch();

    void Clear();

    std::string m_sLayout1;
    std::vector<CCTOperation> m_vLayout2;
    std::vector<CCTVariant> m_vVariants;
};

// One CASE, DEFAULT or IF branch: the statements it holds.
class BRANTIC_EXPORT CCTVariant {
public:
    CCTVariant();
    CCTVariant(const CCTVariant&) = default;
    CCTVariant& operator=(const CCTVariant&) = default;
    ~CCTVariant();

    uint32_t m_nLayout1;
    std::vector<CCTNode> m_vNodes;
};

// One statement: an instance statement or a SWITCH.
class BRANTIC_EXPORT CCTNode {
public:
    enum eKind { nkNone = 0, nkOperation = 1, nkSwitch = 2 };

    CCTNode() : m_nKind(nkNone), m_Operation(), m_Switch() {}
    CCTNode(const CCTNode&) = default;
    CCTNode& operator=(const CCTNode&) = default;
    ~CCTNode() { Clear(); }

    void Clear();

    uint32_t m_nKind;  // eKind
    CCTOperation m_Operation;
    CCTSwitch m_Switch;
};

inline CCTSwitch::CCTSwitch() : m_sLayout1(), m_vLayout2(), m_vVariants() {}
inline CCTSwitch::CCTSwitch(const CCTSwitch&) = default;
inline CCTSwitch& CCTSwitch::operator=(const CCTSwitch&) = default;
inline CCTSwitch::~CCTSwitch() { Clear(); }

// The sections of one kind of one operation.
class BRANTIC_EXPORT CCodingRootSection {
public:
    CCodingRootSection() : m_sOperation(), m_msInstances(), m_mnLayout3(), m_vNodes() {}
    ~CCodingRootSection() { Clear(); }

    void Clear();

    std::string m_sOperation;
    std::map<std::string, std::string> m_msInstances;  // instance name -> operation or group
    std::map<std::string, int32_t> m_mnLayout3;
    std::vector<CCTNode> m_vNodes;  // the statements of every section of the kind, in source order
};

// Where the instruction set starts: the CODINGROOT and ACTIVATION sections of
// the operations, and the operation that is an instruction of its own.
class BRANTIC_EXPORT CCodingRoot {
public:
    CCodingRoot()
        : m_msLayout1(),
          m_Layout2(),
          m_Layout3(),
          m_Layout4(),
          m_Layout5(),
          m_Layout6(),
          m_nLayout7(0),
          m_stsLayout8(),
          m_stLayout9(),
          m_ssLayout10(std::ios::in | std::ios::out),
          m_sOwnRoot(),
          m_bLayout12(false),
          m_bLayout13(false),
          m_bLayout14(false),
          m_bLayout15(false),
          m_bLayout16(false),
          m_stnLayout17(),
          m_mCodingRoots(),
          m_mActivations(),
          m_mpLayout20(),
          m_pLayout21() {
        m_mCodingRoots.clear();
        m_mActivations.clear();
    }

    std::map<std::string, std::string> m_msLayout1;
    CCodingRootSection m_Layout2;
    CCTNode m_Layout3;
    CCTSwitch m_Layout4;
    CCTVariant m_Layout5;
    CCTOperation m_Layout6;
    int32_t m_nLayout7;
    std::stack<std::string> m_stsLayout8;
    std::stack<CCTSwitch> m_stLayout9;
    std::stringstream m_ssLayout10;
    // The operation that is the only instruction (main with its own CODING and
    // ASSEMBLER and neither CODINGROOT nor ACTIVATION); empty otherwise.
    std::string m_sOwnRoot;
    bool m_bLayout12;
    bool m_bLayout13;
    bool m_bLayout14;
    bool m_bLayout15;
    bool m_bLayout16;
    std::stack<int32_t> m_stnLayout17;
    std::map<std::string, CCodingRootSection> m_mCodingRoots;  // by operation
    std::map<std::string, CCodingRootSection> m_mActivations;  // by operation
    std::map<std::string, std::pair<std::string, std::string>> m_mpLayout20;
    std::pair<std::string, std::string> m_pLayout21;
};

#endif
