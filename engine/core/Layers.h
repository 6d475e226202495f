#pragma once
// Layers: the names of the 32 scene layers (0-31). Layers are numbers everywhere in the
// engine; names exist for content and for code that finds a layer by its name. The table
// starts empty: the game names its layers at start-up. Main thread only.

#include <string>
#include <string_view>

namespace lh {

constexpr int kLayerCount = 32;

// The name of `layer`; "" for a layer without a name or a number outside 0-31.
const std::string& layerName(int layer);
// The lowest layer named `name`, or -1 when none is (an empty name matches nothing).
int layerFromName(std::string_view name);
// Names `layer` ("" removes its name). Returns false for a number outside 0-31.
bool setLayerName(int layer, std::string_view name);

}  // namespace lh
