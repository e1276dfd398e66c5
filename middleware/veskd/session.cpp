#include "session.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "halvenor/commands.h"
#include "halvenor/session_handlers.h"
#include "halvenor/tool_actions.h"
#include "halvenor/tool_commands.h"
#include "sordane/socket.h"

namespace {

using Clock = std::chrono::steady_clock;

// Set before the sessions it serves start; their threads only read it.
TSessionHost sessionHost;

// The sessions inside a command: answering it, tool run included.
std::atomic<int> commandsRunning{0};

using ToolAction = bool (*)(TShContainer*, ClientSocket*, _TPlugin*, _TPMLCmds);

ToolAction actionOf(TToolAction action) {
    switch (action) {
        case TOOL_RUN_CSIM:
            return usract_run_csim;
        case TOOL_RUN_LINKER:
            return usract_run_linker;
        case TOOL_RUN_ADS:
            return usract_run_ads;
        case TOOL_GEN_ADS:
            return usract_gen_ads;
        case TOOL_NONE:
            break;
    }
    return nullptr;
}

void runTool(MiddleWareServer* server, ClientSocket* slot, TShContainer* reply) {
    const ToolAction action = actionOf(getToolAction(slot->cmd));
    if (!action) {
        createPMLErrorCmd(reply, PMLE_CMD_UNKNOWN);
    } else if (!slot->getClient_ID()) {
        createPMLErrorCmd(reply, PMLE_USER_NOT_REGISTERED);
    } else if (_TPlugin* plugin = server->extensions->getPlugin(slot->cmd)) {
        action(reply, slot, plugin, slot->cmd);
    } else {
        createPMLErrorCmd(reply, PMLE_PROGRAM_UNKNOWN);
    }
}

// How long the session may yet wait for its client: a logged-in one its
// idle time, one before the login what is left of the time that runs from
// the session's start, whatever arrives meanwhile (0 once it has passed).
int idleTimeLeftMs(ClientSocket* slot, const TSessionHost& host, Clock::time_point loginDeadline) {
    if (slot->getClient_ID()) return host.sessionIdleMs;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(loginDeadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// Waits for the slot's next message; false when the session is to end
// instead: the server stops, or the session stayed idle for its time, which
// before the login bounds the message that is to come as well.
bool nextMessageComes(ClientSocket* slot, const TSessionHost& host, Clock::time_point loginDeadline) {
    Socket* connection = dynamic_cast<Socket*>(slot->connection.get());
    if (!connection) return false;
    const int idleMs = idleTimeLeftMs(slot, host, loginDeadline);
    if (idleMs == 0) return false;
    connection->setMessageTimeout(std::min(idleMs, host.messageTimeoutMs));
    pollfd watched[] = {{connection->get_fd(), POLLIN, 0}, {host.stopFd, POLLIN, 0}};
    int ready;
    do ready = poll(watched, 2, idleMs);
    while (ready < 0 && errno == EINTR);
    return ready > 0 && watched[1].revents == 0;
}

// Sends the reply, which the client must take within the idle time that
// applies, as it would have to send its next command; else the connection
// is reset.
bool sendReply(ClientSocket* slot, TShContainer* reply, const TSessionHost& host, Clock::time_point loginDeadline) {
    if (Socket* connection = dynamic_cast<Socket*>(slot->connection.get()))
        connection->setSendTimeout(idleTimeLeftMs(slot, host, loginDeadline));
    return slot->sendCmd(reply);
}

bool isReadable(int fd) {
    pollfd watched = {fd, POLLIN, 0};
    return fd >= 0 && poll(&watched, 1, 0) > 0;
}

// The slot's next command as ClientSocket::recvCmd receives and reads it;
// 0 when nothing came. A message with a NUL byte, which no text of the
// protocol holds, is not read (*withNul): the reader would cut a parameter
// short there and miscount them.
int receiveCommand(ClientSocket* slot, TShContainer* received, bool* withNul) {
    const int length = slot->connection->recv(received);
    *withNul = length > 0 && std::memchr(received->text, '\0', static_cast<size_t>(length)) != nullptr;
    if (length != 0 && !*withNul) slot->cmd = getMiddleWareCmd(received, &slot->paramCount, slot->params);
    return length;
}

// dispatchCommand, or for a message with a NUL byte the unknown-parameter
// error, counted as a running command; once the server stops, its end wakes
// whoever waits for the commands (sessionEndedFd).
bool answer(MiddleWareServer* server, ClientSocket* slot, bool withNul, TShContainer* reply, const TSessionHost& host) {
    ++commandsRunning;
    const bool answered = withNul ? createPMLErrorCmd(reply, PMLE_PARAM_UNKNOWN) : dispatchCommand(server, slot, reply);
    --commandsRunning;
    if (isReadable(host.stopFd)) eventfd_write(sessionEndedFd(), 1);
    return answered;
}

}  // namespace

void setSessionHost(const TSessionHost& host) { sessionHost = host; }

int sessionEndedFd() {
    static const int ended = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    return ended;
}

int runningCommands() { return commandsRunning; }

bool dispatchCommand(MiddleWareServer* server, ClientSocket* slot, TShContainer* reply) {
    // Every writer leaves the length 0 when it writes nothing.
    reply->length = 0;
    switch (slot->cmd) {
        case PML_CHECK_CLIENT_VERSION:
            checkClientVersion(server, reply, slot);
            break;
        case LOGIN_CLIENT:
            doLogin(server, reply, slot);
            break;
        case LOGOUT_CLIENT:
            doLogout(server, reply, slot);
            break;
        default:
            runTool(server, slot, reply);
    }
    return reply->length > 0;
}

void endSession(MiddleWareServer* server, ClientSocket* slot) {
    if (const char* id = slot->getClient_ID()) server->users->unRegUser(id);
    slot->releaseClient_ID();
    slot->connection->unaccept();
}

void* runSession(void* args) {
    const TSessionArgs* session = static_cast<TSessionArgs*>(args);
    ClientSocket* slot = session->client;
    // Received parameters point into the receive container, so replies go into another.
    TShContainer received, reply;
    const TSessionHost host = sessionHost;
    allocShContainer(&received, host.containerBytes);
    allocShContainer(&reply, host.containerBytes);
    const Clock::time_point loginDeadline = Clock::now() + std::chrono::milliseconds(host.loginIdleMs);
    if (Socket* connection = dynamic_cast<Socket*>(slot->connection.get())) connection->setStopFd(host.stopFd);
    if (isShContainerReady(&received) && isShContainerReady(&reply)) {
        bool withNul = false;
        while (nextMessageComes(slot, host, loginDeadline) && receiveCommand(slot, &received, &withNul) != 0)
            if (!answer(session->server, slot, withNul, &reply, host) || !sendReply(slot, &reply, host, loginDeadline))
                break;
    }
    endSession(session->server, slot);
    releaseShContainer(&received);
    releaseShContainer(&reply);
    slot->isFree = true;
    const int ended = sessionEndedFd();
    if (ended >= 0) eventfd_write(ended, 1);
    return nullptr;
}
