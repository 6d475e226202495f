#pragma once
// SolidBodySolver: Bullet's rigid-body dynamics for the bodies that carry solid (non-trigger)
// shapes, so that a thrown crate lands, slides and tips over on the ground and the props. The
// solid shapes not on such a body (the ground, walls, kinematic bodies) are mirrored into Bullet
// as fixed obstacles. It is made on first need: a battle of triggers and rays never builds it.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace lh {

class PhysicsWorld;
struct WorldShape;

class SolidBodySolver {
 public:
  explicit SolidBodySolver(PhysicsWorld& world);
  ~SolidBodySolver();
  SolidBodySolver(const SolidBodySolver&) = delete;
  SolidBodySolver& operator=(const SolidBodySolver&) = delete;

  // Moves the world's solid bodies over `dt` seconds and places their shapes.
  void step(float dt);
  void forgetShape(uint32_t index);
  void forgetBody(uint32_t index);

 private:
  // A Bullet shape with what it needs to stay alive (triangle data for meshes).
  struct OwnedShape {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<float> vertices;
    std::vector<int> indices;
  };
  struct Obstacle {
    OwnedShape owned;
    std::unique_ptr<btCollisionObject> object;
    uint32_t descVersion = 0;
    uint32_t changedStep = 0;
    int group = 0, mask = 0;
  };
  struct Solid {
    OwnedShape owned;
    std::unique_ptr<btRigidBody> body;
    uint64_t partsKey = 0;
    float mass = 0;
    int group = 0, mask = 0;
  };

  static void makeShape(const WorldShape& w, OwnedShape& out, btTransform& where);
  void syncObstacles(const std::vector<char>& solidBody);
  void dropObstacle(uint32_t index);
  void dropSolid(uint32_t index);
  bool buildSolid(uint32_t bodyIndex, Solid& solid);

  PhysicsWorld& world_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver constraintSolver_;
  btDiscreteDynamicsWorld dynamics_;
  std::vector<std::unique_ptr<Obstacle>> obstacles_;  // by shape index
  std::vector<std::unique_ptr<Solid>> solids_;        // by body index
  std::vector<char> solidScratch_;
  bool warnedMeshPart_ = false;
};

}  // namespace lh
