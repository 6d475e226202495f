#pragma once
// ServiceObjects: the game's side of the outside services, made in a world and connected to
// them: the advertisement manager behind its bridge, and the services facade with its
// analytics and consent companions. The game session makes them so at start-up; a world of
// the services alone (a tool, a test) makes them through the same call.

#include <functional>
#include <memory>
#include <string>

namespace lh {

class AdsBridge;
class AdsManager;
class AnalyticsManager;
class GameObject;
class GDPRScript;
class OstrelBridge;
class OutsideServices;
class World;

struct ServiceObjects {
  AdsManager* ads = nullptr;
  AdsBridge* adsBridge = nullptr;
  GameObject* facade = nullptr;  // null without the facade
  OstrelBridge* bridge = nullptr;
  AnalyticsManager* analytics = nullptr;
  GDPRScript* gdpr = nullptr;

  // Installs `services` in the world (their completions run each frame) and makes the objects;
  // `withFacade` adds the facade, its short messages to the player handed to `notice`.
  static ServiceObjects build(World& world, std::shared_ptr<OutsideServices> services,
                              std::function<void(const std::string&)> notice, bool withFacade = true);
};

}  // namespace lh
