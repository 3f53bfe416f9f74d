// A private network namespace for tests: made with unshare, held by a process that ends with
// the test process, entered with nsenter.
#include "support/privatenetwork.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "support/hosthelpers.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

// Starts a holder with the given unshare options; true once its network is set up.
bool StartHolder(PrivateNetwork& net, const std::string& scratch, bool withLan,
                 const std::string& unshareOptions) {
    std::string ready = scratch + "/netns-ready";
    std::string log = scratch + "/netns-log";
    std::string setup = "set -e; ip link set lo up; ";
    if (withLan)
        setup += "ip link add twv0 type veth peer name twv1; ip link set twv0 up; "
                 "ip link set twv1 up; ip addr add 10.9.0.1/24 dev twv0; "
                 "ip addr add 10.9.0.2/24 dev twv1; ip route add default dev twv0; ";
    // The holder stays while the test process lives, so that a killed test leaves none.
    setup += ": >" + ShellQuote(ready) + "; while kill -0 " + std::to_string(getpid()) +
             " 2>/dev/null; do sleep 1; done";
    std::string line = "unshare " + unshareOptions + " sh -c " + ShellQuote(setup) + " >" +
                       ShellQuote(log) + " 2>&1 </dev/null & echo $!";
    std::string pid = RunCaptured(line);
    net.HolderPid = std::atoi(pid.c_str());
    if (net.HolderPid <= 0) return false;
    for (int i = 0; i < 200; i++) {
        if (fs::exists(ready)) return true;
        if (kill(net.HolderPid, 0) != 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    net.Refused = "unshare " + unshareOptions + ": " + ReadHostFile(log);
    EndPrivateNetwork(net);
    return false;
}

} // namespace

void MakePrivateNetwork(PrivateNetwork& net, const std::string& scratch, bool withLan) {
    net.Refused.clear();
    if (!HaveProgram("unshare") || !HaveProgram("nsenter") || !HaveProgram("ip")) {
        net.Refused = "needs unshare, nsenter and ip (util-linux, iproute2)";
        return;
    }
    // As root a network namespace alone; otherwise (or where that is refused) one inside a
    // user namespace of our own.
    if (geteuid() == 0 && StartHolder(net, scratch, withLan, "-n")) {
        net.Enter = "nsenter -t " + std::to_string(net.HolderPid) + " -n ";
        return;
    }
    std::string refusedPlain = net.Refused;
    if (StartHolder(net, scratch, withLan, "-rn")) {
        net.Enter =
            "nsenter -t " + std::to_string(net.HolderPid) + " -U -n --preserve-credentials ";
        return;
    }
    if (!refusedPlain.empty()) net.Refused = refusedPlain + "; " + net.Refused;
}

void EndPrivateNetwork(PrivateNetwork& net) {
    if (net.HolderPid > 0) {
        kill(net.HolderPid, SIGTERM);
        for (int i = 0; i < 100 && kill(net.HolderPid, 0) == 0; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    net.HolderPid = 0;
    net.Enter.clear();
}

PrivateNetwork::~PrivateNetwork() {
    EndPrivateNetwork(*this);
}

std::string InsideNetwork(const PrivateNetwork& net, const std::string& command) {
    return net.Enter + "sh -c " + ShellQuote(command);
}
