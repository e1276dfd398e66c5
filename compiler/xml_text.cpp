/*
 * Maps '<', '>' and '&' to their XML entities, and every other character to null.
 */
#include "xml_text.h"

const char* xml_escape_of(char c) {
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
