#ifndef HALVENOR_ARGUMENT_FORMAT_H
#define HALVENOR_ARGUMENT_FORMAT_H
// The argument format of a plugin's executable: literal text in which "%s"
// stands for the next value and "%%" for '%'; no other conversion is taken.
#include <string_view>

// Hands each literal character to literal and calls value for each "%s", in
// order; false at the first other conversion.
template <class Literal, class Value>
bool walkArgumentFormat(std::string_view format, Literal literal, Value value) {
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal(format[i]);
            continue;
        }
        const char conversion = i + 1 < format.size() ? format[++i] : '\0';
        if (conversion == 's')
            value();
        else if (conversion == '%')
            literal('%');
        else
            return false;
    }
    return true;
}

#endif
