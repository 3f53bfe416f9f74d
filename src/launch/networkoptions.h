// The network options screen of an IPX, modem, serial-link or TCP/IP game, and the rule for
// the TCP/IP node addresses that reach the run batch.
#pragma once

#include <string>

// Shows the network options for the WAD of record index until F10 (true: launch; for IPX the
// auto-sync record is published) or Esc (false: back to Game Options). Values changed here
// stay changed in both cases.
bool NetworkOptions(int index);

// The row the selection bar moves to from row (9-20) with Up or Down, by the present
// GameType, PlayType, CallType and TCPNodeNum.
int NetworkRowUp(int row);
int NetworkRowDown(int row);

// True when text is a host name, an IPv4 address or an IPv6 address (in brackets when a port
// follows), optionally followed by ":" and a port 1-65535: nothing a command line could take
// for anything else.
bool IsNetworkAddress(const std::string& text);
