#include "engine/render/Shaders.h"

namespace lh::shaders {

// Put ahead of each stage that fogs (after its switches): the fog thickens from uFog.x
// world units from the eye, over 1 / uFog.y units, up to uFog.z (0 = no fog).
const char* const kFog = R"(
uniform vec3 uEye;
uniform vec3 uFog;
float fogAt(vec3 world) { return clamp((length(world - uEye) - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z; }
)";

// Put ahead of both mesh stages (after kFog): the sun's and the sky's light on a surface of
// colour `base` with unit normal `n`, seen along `toEye` (unit, towards the eye); `sun` is
// how much of the sun reaches it (1, less in shadow).
const char* const kLight = R"(
uniform vec3 uEmissive;
uniform float uGloss;
uniform vec3 uToSun;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
vec3 litColour(vec3 base, vec3 n, vec3 toEye, float sun) {
  float ndl = dot(n, uToSun);
  // Wrapped diffuse: the shadow side is softened, like a toy under a bright sky.
  float diffuse = clamp(ndl * 0.75 + 0.25, 0.0, 1.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 halfway = normalize(uToSun + toEye);
  // Powers by multiplication: pow() costs a software renderer dearly per pixel.
  float h = max(dot(n, halfway), 0.0);
  h *= h;
  h *= h;
  h *= h;
  h *= h;  // h^16
  float highlight = h * uGloss * sun * step(0.0, ndl);
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = edge * edge * edge * 0.18;
  return base * (ambient + uSunColour * diffuse * sun) + uSunColour * highlight + uAmbientSky * rim + uEmissive;
}
)";

// Per instance: the model matrix as three rows of an affine transform (locations 3-5).
// Normals go through the same 3x3 part and are normalised per pixel: parts are scaled
// nearly uniformly, and the vertex stage, which a software renderer runs on one thread,
// stays as short as it can be.
//
// Built three times: as is for any material; with PLAIN_LIT defined (pixel stage) for lit,
// untextured ones; with VERTEX_LIT defined (both stages) for lit, untextured small parts. A
// software renderer runs both sides of a branch for every pixel, so each build leaves out
// what its materials never use instead of stepping around it.
//
// VERTEX_LIT works the light out at the corners: across a part of a unit the normal, the
// view and the fog hardly change, and the pixel stage is left with a blend. Such parts cast
// the sun's shadow but take none: a shadow-map lookup per pixel would cost the crowd more
// than all its other light, and on a toy-sized figure in the sun it is hardly missed.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uViewProj;
#ifdef VERTEX_LIT
uniform vec4 uColour;
uniform int uShadows;
uniform float uShadowStrength;
out vec3 vColour;
out float vFog;
#else
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vShadow;
#endif
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  vec3 normal = vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal));
  vec3 n = normal * inversesqrt(max(dot(normal, normal), 1e-12));
  gl_Position = uViewProj * vec4(world, 1.0);
#ifdef VERTEX_LIT
  // The pixel stage's light, at the corners; only the side turned from the sun is shaded.
  float sun = dot(n, uToSun) > 0.0 || uShadows == 0 ? 1.0 : 1.0 - uShadowStrength;
  vColour = litColour(uColour.rgb, n, normalize(uEye - world), sun);
  vFog = fogAt(world);
#else
  vWorld = world;
  vNormal = normal;
  vUv = aUv;
  // The sun's projection is orthographic, so its coordinates interpolate exactly across a
  // triangle: worked out here once per vertex instead of once per pixel.
  vShadow = (uShadowMatrix * vec4(world + n * uNormalOffset, 1.0)).xyz;
#endif
}
)";

const char* const kMeshFragment = R"(
#ifdef VERTEX_LIT
in vec3 vColour;
in float vFog;
#else
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vShadow;
#endif
layout(location = 0) out vec4 oColour;
#ifdef STILL_PICTURE
// What a full shadow would take from each channel, as a share of the colour drawn; in alpha,
// how much of the sun the still casters let through.
layout(location = 1) out vec4 oShadeLoss;
#endif
uniform vec4 uColour;
uniform int uUnlit;
uniform int uTextured;
uniform sampler2D uTexture;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec3 uFogColour;

#ifdef VERTEX_LIT
void main() {
  oColour = vec4(mix(vColour, uFogColour, vFog), uColour.a);
#ifdef STILL_PICTURE
  oShadeLoss = vec4(0.0, 0.0, 0.0, 1.0);  // such parts take no shadow
#endif
}
#else
// One filtered tap: the depth comparison is blended over the four nearest texels, which
// softens the edge enough at this resolution and keeps the pixel cost low.
float sunThrough() {
  vec3 c = vShadow;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  return texture(uShadowMap, c);
}

void main() {
  vec4 base = uColour;
  vec3 colour;
  vec3 loss = vec3(0.0);
  float through = 1.0;
#ifndef PLAIN_LIT
  if (uTextured != 0) base *= texture(uTexture, vUv);
  if (uUnlit != 0) {
    colour = base.rgb + uEmissive;
  } else
#endif
  {
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    float sun = 1.0;
    bool facing = dot(n, uToSun) > 0.0;
    if (uShadows != 0 && facing) through = sunThrough();
    if (uShadows != 0) sun = facing ? 1.0 - uShadowStrength * (1.0 - through) : 1.0 - uShadowStrength;
    colour = litColour(base.rgb, n, toEye, sun);
#ifdef STILL_PICTURE
    // The light is linear in the sun's share, so the loss of a full shadow is one difference.
    if (uShadows != 0 && facing)
      loss = litColour(base.rgb, n, toEye, 1.0) - litColour(base.rgb, n, toEye, 1.0 - uShadowStrength);
#endif
  }
  float fog = fogAt(vWorld);
  vec3 shown = mix(colour, uFogColour, fog);
  oColour = vec4(shown, base.a);
#ifdef STILL_PICTURE
  oShadeLoss = vec4(clamp(loss * (1.0 - fog) / max(shown, vec3(1.0 / 255.0)), 0.0, 1.0), through);
#endif
}
#endif
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
uniform mat4 uViewProj;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  gl_Position = uViewProj * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

const char* const kDepthFragment = R"(
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(1.0); }
)";

// Drawn after the solid meshes at the far plane, so only pixels nothing covers pay for it.
// The view ray is linear across the screen, so the vertex stage works it out.
const char* const kSkyVertex = R"(
uniform mat3 uEyeToWorld;
uniform vec2 uTanHalf;
uniform int uOrtho;
out vec3 vDir;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vDir = uOrtho != 0 ? uEyeToWorld * vec3(0.0, 0.0, -1.0) : uEyeToWorld * vec3(p * uTanHalf, -1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vDir;
layout(location = 0) out vec4 oColour;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uToSun;
uniform vec3 uSunColour;
// Square roots and products in place of pow(), which a software renderer pays dearly for
// on every pixel of open sky.
void main() {
  vec3 dir = normalize(vDir);
  vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, sqrt(clamp(dir.y, 0.0, 1.0)))
                        : mix(uHorizon, uBottom, sqrt(clamp(-dir.y, 0.0, 1.0)));
  float s2 = max(dot(dir, uToSun), 0.0);
  s2 *= s2;
  float s4 = s2 * s2;
  float s16 = s4 * s4;
  s16 *= s16;
  c += uSunColour * (s16 * s16 * s16 * 0.4 + s4 * s2 * 0.08);  // sun^48 and sun^6
  oColour = vec4(c, 1.0);
}
)";

// Over a frame started from the still picture: where something that moves now shades a still
// surface, the picture loses what the sun gave it there. The pixel's place in the sun's view
// comes from the picture's depth. The picture knows how much sun the still casters let
// through there; this frame's map (the same casters and the moving ones, on the same texels)
// lets less through only where a moving one is in the way. Multiplied over the picture
// (blend: zero, source colour).
// Drawn as one rectangle per instance (clip-space corners x0, y0, x1, y1).
const char* const kStillShadeVertex = R"(
layout(location = 0) in vec4 iRect;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  gl_Position = vec4(mix(iRect.xy, iRect.zw, corner), 0.0, 1.0);
}
)";

const char* const kStillShadeFragment = R"(
layout(location = 0) out vec4 oColour;
uniform sampler2D uDepth;
uniform sampler2D uShadeLoss;
uniform sampler2DShadow uShadow;
uniform mat4 uPixelToWorld;  // (pixel x, y, depth, 1) -> world, before the divide
uniform mat4 uShadowMatrix;
uniform float uNormalOffset;
uniform vec3 uEye;
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  vec4 loss = texelFetch(uShadeLoss, at, 0);
  vec4 h = uPixelToWorld * vec4(gl_FragCoord.xy, texelFetch(uDepth, at, 0).r, 1.0);
  vec3 world = h.xyz / h.w;
  // The surface's normal from its neighbours, turned to the eye: the lookup is pushed off the
  // surface as the mesh pass pushes it, so a shadow's edge falls on the same pixels.
  vec3 n = cross(dFdx(world), dFdy(world));
  n *= inversesqrt(max(dot(n, n), 1e-12));
  if (dot(n, uEye - world) < 0.0) n = -n;
  vec3 c = (uShadowMatrix * vec4(world + n * uNormalOffset, 1.0)).xyz;
  float shade = 0.0;
  if (c.x > 0.0 && c.x < 1.0 && c.y > 0.0 && c.y < 1.0 && c.z < 1.0)
    shade = max(loss.a - texture(uShadow, c), 0.0);
  oColour = vec4(vec3(1.0) - loss.rgb * shade, 1.0);
}
)";

// Per instance: anchor (1), the quad's corner offset and size in the camera plane (2),
// atlas rectangle (3), colour (4), outline colour (5) and (mode, outline width) (6).
// Mode 0 reads the atlas as coverage; mode 1 as a glyph's distance field.
const char* const kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCentre;
layout(location = 2) in vec4 iRect;
layout(location = 3) in vec4 iUv;
layout(location = 4) in vec4 iColour;
layout(location = 5) in vec4 iOutline;
layout(location = 6) in vec2 iParams;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColour;
out vec4 vOutline;
out vec2 vParams;
out vec3 vWorld;
void main() {
  vec2 local = iRect.xy + aCorner * iRect.zw;
  vec3 world = iCentre + uRight * local.x + uUp * local.y;
  vUv = mix(iUv.xy, iUv.zw, aCorner);
  vColour = iColour;
  vOutline = iOutline;
  vParams = iParams;
  vWorld = world;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

const char* const kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec4 vOutline;
in vec2 vParams;
in vec3 vWorld;
layout(location = 0) out vec4 oColour;
uniform sampler2D uAtlas;
uniform vec3 uFogColour;
void main() {
  float d = texture(uAtlas, vUv).r;
  vec4 c;
  if (vParams.x < 0.5) {
    c = vec4(vColour.rgb, vColour.a * d);
  } else {
    float w = max(fwidth(d) * 0.7, 0.004);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float edge = 0.5 - vParams.y;
    c = mix(vOutline, vColour, fill);
    c.a *= smoothstep(edge - w, edge + w, d);
  }
  if (c.a < 0.004) discard;
  oColour = vec4(mix(c.rgb, uFogColour, fogAt(vWorld)), c.a);
}
)";

const char* const kRibbonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProj;
out vec4 vColour;
out vec3 vWorld;
void main() {
  vColour = aColour;
  vWorld = aPosition;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kRibbonFragment = R"(
in vec4 vColour;
in vec3 vWorld;
layout(location = 0) out vec4 oColour;
uniform vec3 uFogColour;
void main() {
  oColour = vec4(mix(vColour.rgb, uFogColour, fogAt(vWorld)), vColour.a);
}
)";

// The interface: every quad, shadow and glyph in one program. aShape and aExtra mean
// different things per mode (see UiRenderer.cpp, where the vertices are made):
//   0 plain panel, 1 textured panel: aShape = half size, corner radius; aExtra = mode,
//     radial fill share, the pie's start angle, clockwise (1) or not (0)
//   2 glyph: aShape.x = screen pixels per atlas texel, aShape.y = how far the edge is
//     pushed out (outlines), in pixels
//   3 soft shadow: aShape = half size, corner radius, softness in pixels
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aExtra;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColour;
out vec4 vShape;
out vec4 vExtra;
void main() {
  vLocal = aLocal;
  vUv = aUv;
  vColour = aColour;
  vShape = aShape;
  vExtra = aExtra;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
in vec2 vLocal;
in vec2 vUv;
in vec4 vColour;
in vec4 vShape;
in vec4 vExtra;
layout(location = 0) out vec4 oColour;
uniform sampler2D uAtlas;
uniform sampler2D uTexture;

// Signed distance in pixels from a rounded box centred on the origin (negative inside).
float roundedBox(vec2 p, vec2 halfSize, float radius) {
  float r = min(radius, min(halfSize.x, halfSize.y));
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, vec2(0.0))) + min(max(q.x, q.y), 0.0) - r;
}

// Built for the kinds of box a run of quads holds (HAS_PANEL, HAS_TEXTURE, HAS_GLYPH,
// HAS_SHADOW, HAS_PIE): a software renderer works through every branch for every pixel, so
// each build leaves out what its runs never draw, and panels and shadows share the one
// distance to their box.
void main() {
  int mode = int(vExtra.x + 0.5);
  vec4 c = vColour;
  float cover = 1.0;
#ifdef HAS_GLYPH
  if (mode == 2) {
    // Atlas texels hold 128 on the edge and 25.6 steps per texel of distance.
    float d = (texture(uAtlas, vUv).r * 255.0 - 128.0) / 25.6 * vShape.x + vShape.y;
    cover = clamp(d + 0.5, 0.0, 1.0);
  }
#endif
#if defined(HAS_PANEL) || defined(HAS_TEXTURE) || defined(HAS_SHADOW)
  if (mode != 2) {
    float d = roundedBox(vLocal, vShape.xy, vShape.z);
#ifdef HAS_SHADOW
    if (mode == 3) {
      float soft = max(vShape.w, 1.0);
      cover = 1.0 - smoothstep(-0.5 * soft, 0.5 * soft, d);
    }
#endif
#if defined(HAS_PANEL) || defined(HAS_TEXTURE)
    if (mode < 2) {
      cover = clamp(0.5 - d, 0.0, 1.0);
#ifdef HAS_TEXTURE
      if (mode == 1) c *= texture(uTexture, vUv);
#endif
#ifdef HAS_PIE
      if (vExtra.y < 1.0) {
        // The pie, measured on the box squashed to a square so it sweeps evenly.
        vec2 p = vLocal / max(vShape.xy, vec2(0.001));
        float a = atan(p.y, p.x);
        float t = vExtra.w > 0.5 ? mod(a - vExtra.z, 6.2831853) : mod(vExtra.z - a, 6.2831853);
        if (t > vExtra.y * 6.2831853) cover = 0.0;
      }
#endif
    }
#endif
  }
#endif
  c.a *= cover;
  if (c.a <= 0.0) discard;
  oColour = vec4(c.rgb * c.a, c.a);
}
)";

// The interface's layer over the screen: rectangles around what it covers (given in clip
// space), each pixel taking the layer's pixel at the same place (already premultiplied, so
// it is blended as it stands).
const char* const kUiLayerVertex = R"(
layout(location = 0) in vec2 aPosition;
void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }
)";

const char* const kUiLayerFragment = R"(
uniform sampler2D uLayer;
layout(location = 0) out vec4 oColour;
void main() { oColour = texelFetch(uLayer, ivec2(gl_FragCoord.xy), 0); }
)";

}  // namespace lh::shaders
