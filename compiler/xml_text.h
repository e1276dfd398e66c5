#ifndef VESKC_XML_TEXT_H
#define VESKC_XML_TEXT_H
// The characters that the model cannot hold as they are: the captured C code
// and the texts that the writer copies from the description carry '<', '>'
// and '&' as entities.

// "&lt;", "&gt;" or "&amp;" for those three characters, null for any other.
const char* xml_escape_of(char c);

#endif
