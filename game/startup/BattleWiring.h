#pragma once
// BattleWiring: connects the battle's outside hooks to the services of the running game:
// sounds to the audio manager, effects to the effect controller, enemy copies and the
// selected kind to the placement controller, the navigation mesh to the map's surface and
// the camera to the level's camera point. Notices go to the log. Screens and menus are left
// to whoever shows them (the window's menus, or the headless bot).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lh {

class Camera;
class GameObject;

class BattleWiring {
 public:
  static constexpr const char* kCameraPoint = "CameraPoint";  // the child of a level the camera takes its pose from

  // Sets every hook this class knows; hooks set before stay as they are only where this
  // class has nothing to offer.
  static void wire();
  // The battle's layer matrix: enemies meet players, the map and props, never each other
  // (their crowds would otherwise fill the trigger contacts; they make way through
  // navigation avoidance instead).
  static void configurePhysics();

  // Puts the main camera at the level's first camera point (at once: there is no glide yet).
  static void placeCamera(GameObject& level);
  // The camera tagged "MainCamera", or the first active one.
  static Camera* mainCamera();
};

}  // namespace lh
