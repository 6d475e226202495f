#pragma once
// Makes the render components known to content files by their type names ("MeshRenderer",
// "Camera", ...). Call once at start-up, before content is loaded.

namespace lh {

void registerRenderTypes();

}  // namespace lh
