// A private network namespace for tests that play over the network: nothing they send leaves
// it, and a local network with a route for broadcasts exists whatever the machine has.
#pragma once

#include <string>

// One namespace, held open by a small process until the object goes (or the test process
// ends). Commands run inside it through Enter.
struct PrivateNetwork {
    int HolderPid = 0;
    std::string Enter;   // a command prefix that runs the rest of the line inside
    std::string Refused; // why no namespace could be made ("" when made)

    PrivateNetwork() = default;
    PrivateNetwork(const PrivateNetwork&) = delete;
    PrivateNetwork& operator=(const PrivateNetwork&) = delete;
    ~PrivateNetwork();
};

// Makes the namespace with loopback up; withLan adds a veth pair (10.9.0.1 and 10.9.0.2) with
// the default route on it, so that broadcasts reach both ends and no further. scratch is a
// directory of the test's own for the holder's files. Where namespaces are refused, Refused
// says what was said.
void MakePrivateNetwork(PrivateNetwork& net, const std::string& scratch, bool withLan);
// Ends the holder; the namespace goes with the last process in it.
void EndPrivateNetwork(PrivateNetwork& net);
// The command line run inside the namespace by /bin/sh.
std::string InsideNetwork(const PrivateNetwork& net, const std::string& command);
