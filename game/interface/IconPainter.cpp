/*
 * Paints small pictures from signed distance functions and offers them to the sprite library by
 * name. A table turns a name into a kind number, the kind selects a painter, and the painter
 * stacks shapes on a fresh picture from back to front. The shape builders return functions of a
 * point in icon units; Fill samples them at pixel centres and blends the colour in. Later fills
 * cover earlier ones, so the order of calls inside a painter decides what is seen. Disc and Over
 * instead work on a picture the caller supplies.
 */
#include "game/interface/IconPainter.h"

#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lh {

namespace {

using Shape = IconPainter::Shape;

Shape circle(glm::vec2 c, float r) {
  return [=](glm::vec2 p) { return glm::length(p - c) - r; };
}

// `half` is the full half-size with the rounding included: the core shrinks by `round` and the
// distance is then pushed out by the same amount. Half {0.3, 0.2} with round 0.18 leaves a core of
// {0.12, 0.02}, yet the box still reaches 0.3 and 0.2 from its centre.
Shape box(glm::vec2 c, glm::vec2 half, float round = 0) {
  return [=](glm::vec2 p) {
    glm::vec2 d = glm::abs(p - c) - half + glm::vec2(round);
    // The first term is the distance for points outside the core, the second the negative depth
    // for points within it; one of them is zero at any point.
    return glm::length(glm::max(d, glm::vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - round;
  };
}

// A line with round ends: the point is projected onto a-b, the projection is clamped to the ends,
// and `r` is taken off the distance. The two ends must differ, since their squared distance is the
// divisor.
Shape segment(glm::vec2 a, glm::vec2 b, float r) {
  return [=](glm::vec2 p) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
  };
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips for
// each edge that a horizontal ray from the point crosses, so an odd count ends negative, meaning
// inside. Concave outlines and either winding work. It needs at least one point, and neighbouring
// points must differ because the edge length is a divisor.
Shape polygon(std::vector<glm::vec2> v) {
  return [v = std::move(v)](glm::vec2 p) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      glm::vec2 e = v[j] - v[i], w = p - v[i];
      glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      // One end is compared with >= and the other with <, so a corner exactly level with the point
      // is not counted for both of its edges.
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
  };
}

// Shifts the zero line of the distance: a positive `by` widens the shape, a negative one shrinks
// it, as paintStar does for its inner face.
Shape grow(Shape s, float by) {
  return [s = std::move(s), by](glm::vec2 p) { return s(p) - by; };
}

glm::vec4 hex(unsigned rgb, float a = 1) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// At 128 pixels this is 0.035 * 128, about 4.5 pixels.
constexpr float kOutline = 0.035f;  // dark rim around every icon shape, share of the icon
const glm::vec4 kInk = hex(0x1d2433);

// A shape with its dark rim.
void inked(Picture& pic, glm::ivec4 r, const Shape& s, glm::vec4 colour) {
  // The grown shape is filled whole, not as a ring, so it has to come first; the second fill then
  // leaves just the rim showing.
  IconPainter::Fill(pic, r, grow(s, kOutline), kInk);
  IconPainter::Fill(pic, r, s, colour);
}

void coin(Picture& pic, glm::ivec4 r, glm::vec2 c, float radius) {
  inked(pic, r, circle(c, radius), hex(0xd99a1e));
  IconPainter::Fill(pic, r, circle(c, radius * 0.78f), hex(0xffd447));
  // Two fills make a ring: a disc of 0.55 radius, then one of 0.45 in the face colour over it. For
  // a radius of 0.36 the ring runs from 0.162 to 0.198.
  IconPainter::Fill(pic, r, grow(circle(c, radius * 0.5f), radius * 0.05f), hex(0xe8a92a));
  IconPainter::Fill(pic, r, circle(c, radius * 0.5f - radius * 0.05f), hex(0xffd447));
  IconPainter::Fill(pic, r, circle(c + glm::vec2(-0.38f, -0.38f) * radius, radius * 0.16f), hex(0xfff6c8, 0.9f));
}

// The coins overlap, so the one drawn last lies in front. Any count above two gives the pile of
// three.
void paintCoins(Picture& pic, glm::ivec4 r, int count) {
  if (count <= 1) {
    coin(pic, r, {0.5f, 0.5f}, 0.36f);
  } else if (count == 2) {
    coin(pic, r, {0.62f, 0.4f}, 0.28f);
    coin(pic, r, {0.4f, 0.6f}, 0.28f);
  } else {
    coin(pic, r, {0.5f, 0.32f}, 0.24f);
    coin(pic, r, {0.3f, 0.64f}, 0.24f);
    coin(pic, r, {0.7f, 0.64f}, 0.24f);
  }
}

void paintEnergy(Picture& pic, glm::ivec4 r) {
  inked(pic, r, polygon({{0.58f, 0.08f}, {0.22f, 0.56f}, {0.47f, 0.56f}, {0.4f, 0.92f}, {0.78f, 0.42f}, {0.53f, 0.42f}}),
        hex(0xffd21f));
  IconPainter::Fill(pic, r, polygon({{0.55f, 0.16f}, {0.3f, 0.5f}, {0.4f, 0.5f}}), hex(0xfff3a6, 0.9f));
}

void paintNuke(Picture& pic, glm::ivec4 r) {
  inked(pic, r, segment({0.62f, 0.3f}, {0.74f, 0.16f}, 0.03f), hex(0x8a6a4a));  // the fuse
  inked(pic, r, box({0.58f, 0.34f}, {0.09f, 0.07f}, 0.02f), hex(0x5a6275));      // its cap
  inked(pic, r, circle({0.46f, 0.6f}, 0.3f), hex(0x343d52));                      // the bomb
  IconPainter::Fill(pic, r, circle({0.36f, 0.5f}, 0.08f), hex(0x8c97b3, 0.9f));
  // The spark: a red-orange star with a yellow heart.
  std::vector<glm::vec2> star;
  // Sixteen corners, 22.5 degrees apart, alternate between radius 0.14 (even) and 0.06 (odd),
  // which gives eight spikes.
  for (int i = 0; i < 16; ++i) {
    const float a = float(i) * 3.14159265f / 8, rad = i % 2 ? 0.06f : 0.14f;
    star.push_back(glm::vec2(0.77f, 0.13f) + rad * glm::vec2(std::cos(a), std::sin(a)));
  }
  IconPainter::Fill(pic, r, polygon(star), hex(0xff5a2a));
  IconPainter::Fill(pic, r, circle({0.77f, 0.13f}, 0.05f), hex(0xffe066));
  // A red band marks the nuke.
  IconPainter::Fill(pic, r, [](glm::vec2 p) { return std::max(glm::length(p - glm::vec2(0.46f, 0.6f)) - 0.3f, std::abs(p.y - 0.66f) - 0.045f); },
                    hex(0xe5483a));
}

// The lower chevron spans 0.42 to 0.84 and the upper one 0.12 to 0.54. They overlap, so the upper
// one is drawn second to keep its whole rim.
void paintUnitBoost(Picture& pic, glm::ivec4 r) {
  auto chevron = [](float y) {
    return polygon({{0.5f, y}, {0.86f, y + 0.3f}, {0.72f, y + 0.42f}, {0.5f, y + 0.24f}, {0.28f, y + 0.42f}, {0.14f, y + 0.3f}});
  };
  inked(pic, r, chevron(0.42f), hex(0x2fd39a));
  inked(pic, r, chevron(0.12f), hex(0x7cf2c4));
}

void paintGift(Picture& pic, glm::ivec4 r) {
  inked(pic, r, box({0.5f, 0.64f}, {0.32f, 0.24f}, 0.04f), hex(0xe5483a));
  inked(pic, r, box({0.5f, 0.38f}, {0.37f, 0.08f}, 0.03f), hex(0xff6a55));
  inked(pic, r, circle({0.38f, 0.22f}, 0.09f), hex(0xffd447));
  inked(pic, r, circle({0.62f, 0.22f}, 0.09f), hex(0xffd447));
  IconPainter::Fill(pic, r, box({0.5f, 0.56f}, {0.07f, 0.32f}), hex(0xffd447));  // the ribbon over all
}

void paintFigure(Picture& pic, glm::ivec4 r) {
  inked(pic, r, box({0.5f, 0.78f}, {0.3f, 0.2f}, 0.18f), hex(0x27b8c9));  // shoulders
  inked(pic, r, circle({0.5f, 0.36f}, 0.19f), hex(0xf1d2b0));           // head
  IconPainter::Fill(pic, r, box({0.5f, 0.22f}, {0.2f, 0.06f}, 0.05f), hex(0x2a6fd6));  // cap
}

// A five-pointed star, point up, filling the icon.
Shape starShape() {
  std::vector<glm::vec2> v;
  for (int i = 0; i < 10; ++i) {
    // Starting at -90 degrees puts the first outer corner at the top, because y runs down. Steps
    // of 36 degrees alternate between the outer and the inner radius.
    const float a = -3.14159265f / 2 + float(i) * 3.14159265f / 5, rad = i % 2 ? 0.19f : 0.44f;
    v.push_back(glm::vec2(0.5f, 0.53f) + rad * glm::vec2(std::cos(a), std::sin(a)));
  }
  return polygon(std::move(v));
}

// A rating star: gold with a light highlight when lit, a pale grey one when not.
void paintStar(Picture& pic, glm::ivec4 r, bool lit) {
  inked(pic, r, starShape(), lit ? hex(0xffc21f) : hex(0xc9cfdb));
  IconPainter::Fill(pic, r, grow(starShape(), -0.09f), lit ? hex(0xffdd55) : hex(0xe3e7ef));
}

// A map's badge: a disc in the map's colours with its landmark (towers, a dune under the sun,
// a crescent over craters).
void paintMap(Picture& pic, glm::ivec4 r, int map) {
  // Indexed directly by `map`, which must be 0..2; Paint passes kind - 11 for kinds 11..13.
  const glm::vec4 sky[] = {hex(0x5aa9e6), hex(0xf2b45a), hex(0x3a3f6b)};
  inked(pic, r, circle({0.5f, 0.5f}, 0.44f), sky[map]);
  if (map == 0) {
    IconPainter::Fill(pic, r, box({0.34f, 0.6f}, {0.09f, 0.22f}), hex(0xf4f1ea));
    IconPainter::Fill(pic, r, box({0.55f, 0.52f}, {0.1f, 0.3f}), hex(0xb9a4e0));
    IconPainter::Fill(pic, r, box({0.72f, 0.66f}, {0.07f, 0.16f}), hex(0xe5735a));
  } else if (map == 1) {
    IconPainter::Fill(pic, r, circle({0.66f, 0.36f}, 0.11f), hex(0xfff1a8));
    // The larger of two distances is the overlap of two shapes: here the badge's disc and the area
    // below a wavy line, so the sand cannot spill over the round edge.
    IconPainter::Fill(pic, r, [](glm::vec2 p) { return std::max(glm::length(p - glm::vec2(0.5f, 0.5f)) - 0.44f, 0.64f - p.y - 0.08f * std::sin(p.x * 9)); },
                      hex(0xc98a3c));
  } else {
    // The second distance is negated, which cuts its circle out of the first and leaves the
    // crescent.
    IconPainter::Fill(pic, r, [](glm::vec2 p) { return std::max(glm::length(p - glm::vec2(0.46f, 0.46f)) - 0.24f, 0.2f - glm::length(p - glm::vec2(0.56f, 0.4f))); },
                      hex(0xf1f0e6));
    IconPainter::Fill(pic, r, circle({0.7f, 0.7f}, 0.05f), hex(0x8f93b8));
    IconPainter::Fill(pic, r, circle({0.32f, 0.74f}, 0.04f), hex(0x8f93b8));
  }
}

// The turret as a level marker: in the map's colour for a level passed, grey for one to come.
void paintTurret(Picture& pic, glm::ivec4 r, glm::vec4 colour) {
  inked(pic, r, segment({0.5f, 0.42f}, {0.5f, 0.14f}, 0.07f), colour * glm::vec4(0.75f, 0.75f, 0.75f, 1));
  inked(pic, r, circle({0.5f, 0.5f}, 0.2f), colour);
  inked(pic, r, box({0.5f, 0.76f}, {0.34f, 0.12f}, 0.05f), colour * glm::vec4(0.85f, 0.85f, 0.85f, 1));
  IconPainter::Fill(pic, r, circle({0.44f, 0.44f}, 0.06f), hex(0xffffff, 0.6f));
}

// A pointing hand, the finger up: the placement lesson's finger on the field.
void paintHand(Picture& pic, glm::ivec4 r) {
  const glm::vec4 skin = hex(0xffffff), shade = hex(0xd9e2f0);
  const Shape finger = segment({0.42f, 0.14f}, {0.42f, 0.56f}, 0.085f);
  const Shape palm = box({0.53f, 0.7f}, {0.21f, 0.2f}, 0.1f);
  const Shape thumb = segment({0.3f, 0.62f}, {0.2f, 0.5f}, 0.07f);
  // The three rims go down before any of the faces. Inking the parts one by one would draw dark
  // lines across the hand where finger, thumb and palm meet.
  IconPainter::Fill(pic, r, grow(finger, kOutline), kInk);
  IconPainter::Fill(pic, r, grow(palm, kOutline), kInk);
  IconPainter::Fill(pic, r, grow(thumb, kOutline), kInk);
  IconPainter::Fill(pic, r, finger, skin);
  IconPainter::Fill(pic, r, thumb, skin);
  IconPainter::Fill(pic, r, palm, skin);
  for (float x : {0.56f, 0.66f}) IconPainter::Fill(pic, r, segment({x, 0.52f}, {x, 0.6f}, 0.012f), shade);  // knuckles
}

struct Painted {
  const char* name;
  // 1..3 coins, 4 energy, 5 nuke, 6 unit booster, 7 gift, 8 figure, 9 lit star, 10 unlit star,
  // 11..13 the maps' badges, 14..16 their passed-level turrets, 17 a level to come, 18 a hand
  int kind;
};
// The size must equal the number of rows: a surplus element would have a null name, which kindOf
// would then compare against. Several names may share a kind.
constexpr std::array<Painted, 23> kPainted{{{"Icon_Coin", 1},
                                            {"Reward_Coin_Small", 1},
                                            {"Reward_Coin_Medium", 2},
                                            {"Reward_Coin_Large", 3},
                                            {"Shop_Coin_Small", 1},
                                            {"Shop_Coin_Medium", 2},
                                            {"Shop_Coin_Large", 3},
                                            {"Icon_Energy", 4},
                                            {"Booster_Nuke", 5},
                                            {"Booster_Unit", 6},
                                            {"Reward_Booster", 7},
                                            {"Reward_Unit", 8},
                                            {"Icon_Unit", 8},
                                            {"Star_Gold", 9},
                                            {"Star_Empty", 10},
                                            {"Icon_Map1", 11},
                                            {"Icon_Map2", 12},
                                            {"Icon_Map3", 13},
                                            {"Icon_TurretPassed_Map1", 14},
                                            {"Icon_TurretPassed_Map2", 15},
                                            {"Icon_TurretPassed_Map3", 16},
                                            {"Icon_Turret_Gray", 17},
                                            {"Icon_Hand", 18}}};

// Compares names exactly, including case. 0 means not found, so no row may use it as its kind.
int kindOf(std::string_view name) {
  for (const Painted& p : kPainted)
    if (name == p.name) return p.kind;
  return 0;
}

}  // namespace

void IconPainter::Fill(Picture& pic, glm::ivec4 rect, const Shape& shape, glm::vec4 colour) {
  // The width sets the scale for both axes, so shapes keep their proportions only in icon units of
  // a square. The floor of 1 avoids dividing by zero.
  const float scale = float(std::max(1, rect.z));
  // The loop is clipped to the picture while points are still measured from the rectangle's own
  // corner, so a shape hanging over the border is cut off, not moved.
  const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  const int x1 = std::min(pic.width(), rect.x + rect.z), y1 = std::min(pic.height(), rect.y + rect.w);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const glm::vec2 p((x - rect.x + 0.5f) / scale, (y - rect.y + 0.5f) / scale);
      // Coverage from the distance in pixels: a one-pixel soft edge.
      const float cover = std::clamp(0.5f - shape(p) * scale, 0.0f, 1.0f) * colour.a;
      if (cover <= 0) continue;
      const glm::vec4 under = glm::vec4(pic.pixel(x, y)) / 255.0f;
      const float a = cover + under.a * (1 - cover);
      glm::vec3 rgb = glm::vec3(colour) * cover + glm::vec3(under) * under.a * (1 - cover);
      // The sum above is weighted by alpha, while the picture stores straight colour, so the
      // weight is divided out again.
      if (a > 0) rgb /= a;
      pic.setPixel(x, y, glm::u8vec4(glm::clamp(glm::vec4(rgb, a), 0.0f, 1.0f) * 255.0f + 0.5f));
    }
}

void IconPainter::Disc(Picture& pic, glm::ivec4 rect, glm::vec3 colour) {
  const glm::vec3 rim = colour * 0.6f;
  Fill(pic, rect, circle({0.5f, 0.5f}, 0.49f), glm::vec4(rim, 1));
  // The face: lighter towards the upper middle, in a few soft steps.
  constexpr int kSteps = 24;  // enough that the steps do not show
  // The discs shrink from radius 0.45 to 0.15 while their centre rises from 0.5 to 0.44 and the
  // colour moves up to 45% towards white. Large ones must come first, or they would cover the
  // lighter ones.
  for (int i = 0; i < kSteps; ++i) {
    const float t = float(i) / (kSteps - 1);
    const glm::vec3 c = glm::mix(colour, glm::mix(colour, glm::vec3(1), 0.45f), t);
    Fill(pic, rect, circle({0.5f, 0.5f - 0.06f * t}, 0.45f - 0.3f * t), glm::vec4(c, 1));
  }
}

void IconPainter::Over(Picture& pic, int ox, int oy, const Picture& top) {
  // The offset coordinates go to the picture as they are, without the clipping that Fill does.
  for (int y = 0; y < top.height(); ++y)
    for (int x = 0; x < top.width(); ++x) {
      const glm::vec4 s = glm::vec4(top.pixel(x, y)) / 255.0f;  // premultiplied
      if (s.a <= 0) continue;
      const glm::vec4 d = glm::vec4(pic.pixel(ox + x, oy + y)) / 255.0f;  // straight
      const float a = s.a + d.a * (1 - s.a);
      // `top` already carries its alpha in its colour, so just the lower layer is multiplied by
      // its own alpha here.
      glm::vec3 rgb = glm::vec3(s) + glm::vec3(d) * d.a * (1 - s.a);
      if (a > 0) rgb /= a;
      pic.setPixel(ox + x, oy + y, glm::u8vec4(glm::clamp(glm::vec4(rgb, a), 0.0f, 1.0f) * 255.0f + 0.5f));
    }
}

bool IconPainter::Paints(std::string_view name) { return kindOf(name) != 0; }

Picture IconPainter::Paint(std::string_view name, int size) {
  const int kind = kindOf(name);
  if (!kind) return Picture();
  // Requests outside the range are adjusted, not refused: 8 gives a picture of 16 by 16, so the
  // caller should read the size from the result.
  size = std::clamp(size, 16, 1024);
  Picture pic(size, size);
  const glm::ivec4 r(0, 0, size, size);
  switch (kind) {
    case 1:
    case 2:
    // For these kinds the number is also the count of coins.
    case 3: paintCoins(pic, r, kind); break;
    case 4: paintEnergy(pic, r); break;
    case 5: paintNuke(pic, r); break;
    case 6: paintUnitBoost(pic, r); break;
    case 7: paintGift(pic, r); break;
    case 9:
    case 10: paintStar(pic, r, kind == 9); break;
    case 11:
    case 12:
    case 13: paintMap(pic, r, kind - 11); break;
    case 14: paintTurret(pic, r, hex(0x3fb6ff)); break;
    case 15: paintTurret(pic, r, hex(0xffb03a)); break;
    case 16: paintTurret(pic, r, hex(0xb58cff)); break;
    case 17: paintTurret(pic, r, hex(0x8a90a0)); break;
    case 18: paintHand(pic, r); break;
    // Kind 8 lands here, and so would a new kind added to the table without a case of its own.
    default: paintFigure(pic, r); break;
  }
  return pic;
}

void IconPainter::Install(SpriteLibrary& library) {
  // The first callback tells which names can be made, the second paints one at the default size
  // and adds it. Both use kindOf, so they agree on the names, and neither captures anything that
  // would have to outlive this call.
  library.addMaker(
      kMakerKey, [](std::string_view name) { return Paints(name); },
      [](SpriteLibrary& lib, std::string_view name) {
        Picture pic = Paint(name);
        if (pic.empty()) return false;
        lib.add(std::string(name), std::make_shared<const Picture>(std::move(pic)));
        return true;
      });
}

}  // namespace lh
