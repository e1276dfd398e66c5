/*
 * Runs a call and turns what it throws into one string, the exception's class name and its what()
 * text, so that tests can compare errors as plain text; a call that returns normally gives
 * "nothing".
 */
#ifndef OBJECTFILE_TEST_THROWN_H
#define OBJECTFILE_TEST_THROWN_H
// What a call of the library throws, as one comparable text.
#include <functional>
#include <stdexcept>
#include <string>

#include "objectfile/exceptions.h"

// "<class>: <what()>" of the exception the call throws, or "nothing".
inline std::string Thrown(const std::function<void()>& call) {
    // The handlers are tried in order, so an exception that matches more than one of them, through
    // a base class, takes the first name listed.
    try {
        call();
    } catch (const ObjectFile::file_error& e) {
        return std::string("file_error: ") + e.what();
    } catch (const ObjectFile::syntax_error& e) {
        return std::string("syntax_error: ") + e.what();
    } catch (const ObjectFile::general_error& e) {
        return std::string("general_error: ") + e.what();
    } catch (const ObjectFile::invalid_format& e) {
        return std::string("invalid_format: ") + e.what();
    } catch (const std::out_of_range& e) {
        return std::string("out_of_range: ") + e.what();
    } catch (const std::overflow_error& e) {
        return std::string("overflow_error: ") + e.what();
    } catch (const std::invalid_argument& e) {
        return std::string("invalid_argument: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("other: ") + e.what();
    }
    return "nothing";
}

#endif
