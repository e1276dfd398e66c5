/*
 * Implements the client slot: recvCmd parses each received message into cmd and params, sendCmd
 * hands containers to the connection, and an empty optional ID means not logged in.
 */
#include "halvenor/client_socket.h"

#include "halvenor/commands.h"
#include "sordane/socket.h"

ClientSocket::ClientSocket(tagCOMLAYRTYPE)
    : session{}, isFree(true), thread{}, paramCount(0), params{}, cmd(CMD_UNKNOWN), connection(new Socket) {}

int ClientSocket::recvCmd(TShContainer* c) {
    const int received = connection->recv(c);
    // Parsing only when something came keeps the previous command and parameters on an empty
    // receive.
    if (received != 0) cmd = getMiddleWareCmd(c, &paramCount, params);
    return received;
}

// Only a send result of 1 counts as the whole message sent.
bool ClientSocket::sendCmd(TShContainer* c) { return connection->send(c) == 1; }

void ClientSocket::setClient_ID(const char* id) {
    if (id)
        clientID = id;
    else
        clientID.reset();
}

const char* ClientSocket::getClient_ID() { return clientID ? clientID->c_str() : nullptr; }

void ClientSocket::releaseClient_ID() { clientID.reset(); }
