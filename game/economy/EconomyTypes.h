#pragma once
// Registers the shop's, the upgrades' and the rewards' components and the actions their
// layouts bind to. Safe to call more than once.

namespace lh {

void registerEconomyTypes();

}  // namespace lh
