#pragma once
// The GLSL sources of the renderer, without their version line (ShaderProgram adds the
// one the context wants). Kept in the subset shared by GLSL 3.30 core and GLSL ES 3.00.

namespace lh::shaders {

extern const char* const kFog;    // uEye, uFog and fogAt(world): put ahead of the stages that fog
extern const char* const kLight;  // the light's uniforms and litColour(): put ahead of the mesh stages

extern const char* const kMeshVertex;       // lit, instanced meshes
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;      // shadow casters, instanced
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;        // full-screen gradient
extern const char* const kSkyFragment;
extern const char* const kStillShadeVertex;  // moving casters' shadows over the still picture
extern const char* const kStillShadeFragment;
extern const char* const kBillboardVertex;  // particles, bars, glyphs
extern const char* const kBillboardFragment;
extern const char* const kRibbonVertex;     // lines and trails
extern const char* const kRibbonFragment;
extern const char* const kUiVertex;         // interface quads and glyphs, screen pixels
extern const char* const kUiFragment;
extern const char* const kUiLayerVertex;    // the interface's layer laid over the screen
extern const char* const kUiLayerFragment;

}  // namespace lh::shaders
