// The library's part of the coding-root classes.
#include "brantic/codingroot.h"

// Empties every field so the statement can be reused, the instruction flag back to false.
void CCTOperation::Clear() {
    m_sInstance.clear();
    m_sSource.clear();
    m_sNonterminal.clear();
    m_bInstruction = false;
}

void CCTSwitch::Clear() { m_vVariants.clear(); }

CCTVariant::CCTVariant() : m_nLayout1(0), m_vNodes() {}

CCTVariant::~CCTVariant() = default;

// Clears both payloads whatever the kind was, then leaves the kind at nkNone.
void CCTNode::Clear() {
    m_nKind = nkNone;
    m_Operation.Clear();
    m_Switch.Clear();
}

void CCodingRootSection::Clear() {
    m_msInstances.clear();
    m_vNodes.clear();
}
