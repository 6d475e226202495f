#pragma once
// The services' component types and the operations their layouts bind to ("Close" on the
// advertisement card, "Accept" and "Decline" on the consent dialog). Safe to call more than once.

namespace lh {

void registerServiceTypes();

}  // namespace lh
