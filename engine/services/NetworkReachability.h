#pragma once
// NetworkReachability: whether the machine can reach a network, as the platform tells it: an
// interface other than loopback that is up and running. The settings may force an answer.

#include "engine/services/ServiceSettings.h"

namespace lh {

class NetworkReachability {
 public:
  enum class Status { Unknown, NotReachable, Reachable };

  explicit NetworkReachability(NetworkSetting setting) : setting_(setting) {}
  Status status() const;

 private:
  NetworkSetting setting_;
};

}  // namespace lh
