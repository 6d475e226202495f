#pragma once
// ServiceWiring: makes the persistent outside-services objects of a run (the services facade
// with its analytics and consent companions, the advertisement bridge and manager, the
// advertisement card and the consent dialog) and points the interface's and the battle's
// hooks at them: rewarded advertisements, the rating reward switch, the privacy button, the
// store page link and every analytics event.

#include <memory>
#include <string>

namespace lh {

class GameObject;
class OutsideServices;
class World;

class ServiceWiring {
 public:
  // With the settings of `dataDir` (written with the defaults when missing), whose records
  // also go there. Returns the facade's object.
  static GameObject* wire(World& world, const std::string& dataDir);
  // With services made by the caller (tests, or a real SDK in place of a stand-in).
  static GameObject* wire(World& world, std::shared_ptr<OutsideServices> services);
};

}  // namespace lh
