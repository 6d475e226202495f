#pragma once
// The unit kinds' component types, registered for content and copies.

namespace lh {

void registerUnitTypes();

}  // namespace lh
