/*
 * Answers from the setting when it forces one, otherwise from the system's list of network
 * interfaces.
 */
#include "engine/services/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace lh {

NetworkReachability::Status NetworkReachability::status() const {
  if (setting_ == NetworkSetting::Reachable) return Status::Reachable;
  if (setting_ == NetworkSetting::Unreachable) return Status::NotReachable;
  ifaddrs* list = nullptr;
  // Failing to read the list is reported as Unknown, since it says nothing about the network.
  if (getifaddrs(&list) != 0) return Status::Unknown;
  bool up = false;
  for (ifaddrs* i = list; i; i = i->ifa_next)
    if (i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK))
      up = true;
  freeifaddrs(list);
  return up ? Status::Reachable : Status::NotReachable;
}

}  // namespace lh
