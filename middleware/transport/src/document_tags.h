/*
 * The tags shared by writer and reader; the reader looks only for ID and ITEM, so COMMAND and
 * PARAMS are written but not required.
 */
#ifndef SORDANE_DOCUMENT_TAGS_H
#define SORDANE_DOCUMENT_TAGS_H
// The tags of a command document.
#include <string_view>

namespace document_tags {

constexpr std::string_view kCommand = "<COMMAND>", kCommandEnd = "</COMMAND>";
constexpr std::string_view kId = "<ID>", kIdEnd = "</ID>";
constexpr std::string_view kParams = "<PARAMS>", kParamsEnd = "</PARAMS>";
constexpr std::string_view kItem = "<ITEM>", kItemEnd = "</ITEM>";

}  // namespace document_tags

#endif
