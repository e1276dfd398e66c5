#ifndef MIDDLEWARE_TEST_SLOT_COMMAND_H
#define MIDDLEWARE_TEST_SLOT_COMMAND_H
// A client slot as a received command leaves it, for calling the session
// handlers and tool actions directly, and the reply they wrote.
#include <ostream>
#include <string>
#include <vector>

#include "halvenor/client_socket.h"
#include "loopback.h"
#include "running_server.h"

class SlotCommand {
public:
    // The parameters point into this object, as they would into the receive container.
    void put(ClientSocket* slot, _TPMLCmds cmd, const std::vector<std::string>& params);

private:
    std::vector<std::string> texts;
};

// A reply container of the given size, and the document written into it.
struct ReplyBox : loopback::Container {
    explicit ReplyBox(int size = 1 << 16) : loopback::Container(size) {}
    // The document, read from a copy so that it can be read again.
    running::Reply read() const;
};

namespace running {

// What the client sees of an error reply, and of a success reply with these parameters.
Reply errorReply(const char* text);
Reply okReply(const std::vector<std::string>& params = {});

bool operator==(const Reply& a, const Reply& b);
std::ostream& operator<<(std::ostream& out, const Reply& r);

}  // namespace running

#endif
