/*
 * Takes the agent from its own object at start, replacing whatever was set before.
 */
#include "game/units/NormalRun.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

namespace lh {

LH_DEFINE_COMPONENT(NormalRun)

void NormalRun::setAgent(NavMeshAgent* a) { agent_ = a; }

void NormalRun::start() { agent_ = gameObject().getComponent<NavMeshAgent>(); }

}  // namespace lh
