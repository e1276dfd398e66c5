#ifndef VESKC_XML_TEXT_H
#define VESKC_XML_TEXT_H
// The characters that the model cannot hold as they are: the captured C code
// and the texts that the writer copies from the description carry '<', '>'
// and '&' as entities.

// "&lt;", "&gt;" or "&amp;" for those three characters, null for any other.
// Inline: the capture asks it for every character it takes in.
inline const char* xml_escape_of(char c) {
    switch (c) {
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '&':
            return "&amp;";
        default:
            return nullptr;
    }
}

#endif
