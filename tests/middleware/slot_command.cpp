/*
 * Provides the test helpers: putting a command into a client slot as if it had been received,
 * reading the reply document out of a ReplyBox, and building and printing the expected Reply
 * values.
 */
#include "slot_command.h"

#include <cstring>

void SlotCommand::put(ClientSocket* slot, _TPMLCmds cmd, const std::vector<std::string>& params) {
    // The strings are copied first; the slot's parameter pointers then point into these copies,
    // which stay valid until the next put.
    texts = params;
    slot->cmd = cmd;
    slot->paramCount = static_cast<int>(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) slot->params[i] = texts[i].data();
}

running::Reply ReplyBox::read() const {
    // The copy lets readReply read one container while the box stays unchanged, so read can be
    // called again. A length of 0 means nothing was written, and gives the Reply with received
    // false.
    loopback::Container copy(capacity);
    std::memcpy(copy.raw, raw, static_cast<size_t>(capacity));
    copy.length = length;
    if (length == 0) return running::Reply();
    return running::readReply(&copy);
}

namespace running {

Reply errorReply(const char* text) { return Reply{true, "CMD_ERROR", {text}}; }

Reply okReply(const std::vector<std::string>& params) { return Reply{true, "CMD_OK", params}; }

bool operator==(const Reply& a, const Reply& b) {
    return a.received == b.received && a.name == b.name && a.params == b.params;
}

std::ostream& operator<<(std::ostream& out, const Reply& r) {
    if (!r.received) return out << "(no reply)";
    out << r.name;
    for (const std::string& p : r.params) out << " [" << p << "]";
    return out;
}

}  // namespace running
