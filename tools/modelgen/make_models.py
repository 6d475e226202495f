#!/usr/bin/env python3
"""Writes the game's model, clip, effect and map-look files under content/.

Names: Model_<Kind> (player kinds), Model_<Kind>_<Map> (enemy kinds, one look per map),
Model_Turret_<Map>, Model_Portal, Shot_<Projectile>, Prop_<Map>_<Thing> (scenery),
Anim_<Rig> (clip sets), Fx_<Effect> (particle templates), Env_<Map> (sky, fog and light).

Every kind is put together here from a few shared rigs (biped, toilet creature, vehicle,
gun, barrier) so that a rig's clip set fits all of its kinds and palettes stay in one
place. Player bipeds play clip sets of their own (Anim_P_<kind>, timed to each kind's attack),
which this script names but does not write. Run it after changing a design; the files it
writes are the content the game reads, and running it on unchanged designs changes nothing.

    python3 tools/modelgen/make_models.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
MODELS = os.path.join(ROOT, "models")
EFFECTS = os.path.join(ROOT, "effects")
LOOKS = os.path.join(ROOT, "looks")


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- parts

def P(name, shape, size, colour, pos=(0, 0, 0), rot=None, children=None, **opts):
    p = {"name": name, "shape": shape, "size": list(size), "colour": colour, "position": list(pos)}
    if rot:
        p["rotation"] = list(rot)
    p.update(opts)
    if children:
        p["children"] = children
    return p


def J(name, pos, rot=None, children=None):
    """A joint: no shape, only a pivot that clips turn."""
    p = {"name": name, "position": list(pos)}
    if rot:
        p["rotation"] = list(rot)
    if children:
        p["children"] = children
    return p


def box(name, size, colour, pos=(0, 0, 0), rot=None, children=None, **o):
    return P(name, "box", size, colour, pos, rot, children, **o)


def rbox(name, size, colour, pos=(0, 0, 0), rot=None, children=None, radius=0.08, round=False, **o):
    """A rounded box where it shows (44 triangles), a plain one elsewhere (12)."""
    if not round:
        return P(name, "box", size, colour, pos, rot, children, **o)
    return P(name, "roundedBox", size, colour, pos, rot, children, radius=radius, segments=1, **o)


def sph(name, size, colour, pos=(0, 0, 0), rot=None, children=None, seg=6, rings=3, **o):
    return P(name, "sphere", size, colour, pos, rot, children, segments=seg, rings=rings, **o)


def cap(name, size, colour, pos=(0, 0, 0), rot=None, children=None, seg=6, **o):
    return P(name, "capsule", size, colour, pos, rot, children, segments=seg, rings=1, **o)


def cyl(name, size, colour, pos=(0, 0, 0), rot=None, children=None, seg=6, taper=1, **o):
    q = P(name, "cylinder", size, colour, pos, rot, children, segments=seg, **o)
    if taper != 1:
        q["taper"] = taper
    return q


def cone(name, size, colour, pos=(0, 0, 0), rot=None, children=None, seg=6, **o):
    return P(name, "cone", size, colour, pos, rot, children, segments=seg, **o)


def tor(name, size, tube, colour, pos=(0, 0, 0), rot=None, seg=6, **o):
    """A band round something: a short cylinder reads the same at unit size for far fewer triangles than a torus."""
    return P(name, "cylinder", (size[0], max(tube * 2, size[1]), size[2]), colour, pos, rot, None, segments=seg, **o)


def glow(colour):
    return {"emissive": colour}


def ring(colour="#e6fcff"):
    """The light ring every player unit wears at its feet."""
    return P("Ring", "ring", (1.5, 0, 1.5), colour, (0, 0.04, 0), radius=0.14, segments=10,
             emissive="#2a6a78", unlit=True, castShadows=False)


def enemy_ring(colour="#ffd6a0", dashes=5, radius=0.7):
    """The enemies' team mark: a broken ring of short dashes with a spike between each two, so
    it reads apart from the squad's solid ring by its shape alone. Flat quads of two triangles
    each: the whole ring costs what the squad's does."""
    parts = []
    for i in range(dashes):
        a = 360.0 * i / dashes
        r = math.radians(a)
        parts.append(P("Dash%d" % i, "quad", (0.5, 0, 0.14), colour, (radius * math.sin(r), 0, radius * math.cos(r)),
                       (0, a + 90, 0), emissive="#6a3010", unlit=True, castShadows=False))
        b = a + 180.0 / dashes
        q = math.radians(b)
        parts.append(P("Spike%d" % i, "quad", (0.22, 0, 0.22), colour,
                       ((radius + 0.08) * math.sin(q), 0, (radius + 0.08) * math.cos(q)), (0, b + 45, 0),
                       emissive="#6a3010", unlit=True, castShadows=False))
    return J("Ring", (0, 0.04, 0), None, parts)


def find(parts, name):
    every = find_all(parts, name)
    return every[0] if every else None


def drop(parts, name):
    parts[:] = [p for p in parts if p.get("name") != name]
    for p in parts:
        drop(p.get("children", []), name)


def find_all(parts, name):
    found = []
    for p in parts:
        if p.get("name") == name:
            found.append(p)
        found += find_all(p.get("children", []), name)
    return found


def shadow(w=0.9, h=2.0, d=0.8):
    return {"shape": "capsule", "size": [w, h, d], "segments": 6, "rings": 1, "position": [0, h / 2, 0]}


STATES = {"0": "idle", "1": "run", "2": "attack", "3": "victory"}

# ---------------------------------------------------------------- biped rig
# Body (torso, pivot at 0.95) with Head, ArmL, ArmR; LegL, LegR at the hips. Arms and legs
# hang down from their pivots, so a rotation of -90 about X points one forward.

BODY_Y = 0.95


def biped(name, torso, head, arm_l, arm_r, leg, clip_set, extras=None, body_extras=None, player=True,
          shadow_size=(0.9, 2.0, 0.8), ring_colour="#e6fcff"):
    body = dict(torso)
    body["name"] = "Body"
    body["position"] = [0, BODY_Y, 0]
    head = dict(head)
    head["name"] = "Head"
    kids = [head,
            J("ArmL", (-0.45, 0.28, 0), None, arm_l),
            J("ArmR", (0.45, 0.28, 0), None, arm_r)]
    kids += body_extras or []
    body["children"] = body.get("children", []) + kids
    parts = [body,
             J("LegL", (-0.2, 0.5, 0), None, [dict(leg, name="Leg", position=[0, -0.24, 0])]),
             J("LegR", (0.2, 0.5, 0), None, [dict(leg, name="Leg", position=[0, -0.24, 0])])]
    parts += extras or []
    if player:
        parts.append(ring(ring_colour))
        clip_set = "Anim_" + name  # each player kind's clips are timed to its own attack
    else:
        parts.append(enemy_ring())
    return {"name": name, "clipSet": clip_set, "states": STATES, "shadowCaster": shadow(*shadow_size), "parts": parts}


def sleeve(colour, hand=None, length=0.6, width=0.24, extra=None):
    kids = []
    if hand:
        kids.append(sph("Hand", (0.26, 0.26, 0.26), hand, (0, -length / 2 - 0.05, 0), seg=4, rings=2))
    kids += extra or []
    return [cap("Sleeve", (width, length, width), colour, (0, -length / 2 + 0.06, 0), children=kids or None, seg=4)]


def key(t, x, y, z):
    return [t, x, y, z]


def biped_clips(style):
    """idle, run, attack and victory for one way of fighting."""
    # Rest poses of the arms per style: [ArmL, ArmR] Euler angles.
    hold = {
        "shoot": ([-55, 0, 25], [-75, 0, 0]),
        "flame": ([-50, 0, 25], [-70, 0, 0]),
        "bazooka": ([-70, 0, 15], [-100, 0, -10]),
        "punch": ([-50, 0, 10], [-50, 0, -10]),
        "slash": ([-20, 0, 10], [-60, 0, -20]),
        "throw": ([0, 0, 10], [0, 0, -10]),
        "bomb": ([-165, 0, 20], [-165, 0, -20]),
        "cast": ([0, 0, 10], [-40, 0, -10]),
    }[style]
    al, ar = hold
    by = BODY_Y

    def arms(t, dl=(0, 0, 0), dr=(0, 0, 0)):
        return ([t, al[0] + dl[0], al[1] + dl[1], al[2] + dl[2]], [t, ar[0] + dr[0], ar[1] + dr[1], ar[2] + dr[2]])

    i0l, i0r = arms(0)
    i1l, i1r = arms(0.8, (6, 0, 4), (-6, 0, -4))
    i2l, i2r = arms(1.6)
    idle = {"name": "idle", "loop": True, "length": 1.6, "tracks": [
        {"path": "Body", "position": [key(0, 0, by, 0), key(0.8, 0, by + 0.05, 0), key(1.6, 0, by, 0)]},
        {"path": "Body/Head", "rotation": [key(0, 0, -6, 0), key(0.8, 0, 6, 0), key(1.6, 0, -6, 0)]},
        {"path": "Body/ArmL", "rotation": [i0l, i1l, i2l]},
        {"path": "Body/ArmR", "rotation": [i0r, i1r, i2r]},
    ]}
    swing = 0 if style in ("shoot", "flame", "bazooka", "bomb") else 28
    r0l, r0r = arms(0, (-swing, 0, 0), (swing, 0, 0))
    r1l, r1r = arms(0.25, (swing, 0, 0), (-swing, 0, 0))
    r2l, r2r = arms(0.5, (-swing, 0, 0), (swing, 0, 0))
    run = {"name": "run", "loop": True, "length": 0.5, "speed": "moveSpeed", "tracks": [
        {"path": "Body", "position": [key(0, 0, by, 0), key(0.125, 0, by + 0.1, 0), key(0.25, 0, by, 0),
                                      key(0.375, 0, by + 0.1, 0), key(0.5, 0, by, 0)]},
        {"path": "Body", "rotation": [key(0, 8, 0, 0), key(0.5, 8, 0, 0)]},
        {"path": "LegL", "rotation": [key(0, 38, 0, 0), key(0.25, -38, 0, 0), key(0.5, 38, 0, 0)]},
        {"path": "LegR", "rotation": [key(0, -38, 0, 0), key(0.25, 38, 0, 0), key(0.5, -38, 0, 0)]},
        {"path": "Body/ArmL", "rotation": [r0l, r1l, r2l]},
        {"path": "Body/ArmR", "rotation": [r0r, r1r, r2r]},
    ]}
    # The attack: where the blow lands (hit) and ends (stop), in seconds.
    if style in ("shoot", "flame"):
        length, hit, stop = (0.5, 0.1, 0.35) if style == "shoot" else (1.0, 0.12, 0.9)
        kick = -14 if style == "shoot" else -4
        tracks = [
            {"path": "Body/ArmR", "rotation": [key(0, ar[0] - 10, 0, 0), key(hit, ar[0] - 10, 0, 0),
                                               key(hit + 0.05, ar[0] - 10 - kick, 0, 0), key(length, ar[0] - 10, 0, 0)]},
            {"path": "Body/ArmL", "rotation": [key(0, al[0] - 15, 0, al[2]), key(length, al[0] - 15, 0, al[2])]},
            {"path": "Body", "rotation": [key(0, 0, 0, 0), key(hit, 0, 0, 0), key(hit + 0.05, -5, 0, 0), key(length, 0, 0, 0)]},
        ]
    elif style == "bazooka":
        length, hit, stop = 0.9, 0.3, 0.5
        tracks = [
            {"path": "Body", "rotation": [key(0, 0, 0, 0), key(hit, 4, 0, 0), key(hit + 0.06, -14, 0, 0), key(length, 0, 0, 0)]},
            {"path": "Body/ArmR", "rotation": [key(0, *ar), key(length, *ar)]},
            {"path": "Body/ArmL", "rotation": [key(0, -80, 0, 15), key(length, -80, 0, 15)]},
        ]
    elif style == "punch":
        length, hit, stop = 0.6, 0.2, 0.35
        tracks = [
            {"path": "Body/ArmR", "rotation": [key(0, -50, 0, -10), key(0.12, -30, 0, -10), key(hit, -100, 0, 0),
                                               key(stop, -95, 0, 0), key(length, -50, 0, -10)]},
            {"path": "Body/ArmL", "rotation": [key(0, -50, 0, 10), key(hit, -35, 0, 10), key(length, -50, 0, 10)]},
            {"path": "Body", "rotation": [key(0, 0, 0, 0), key(hit, 10, -20, 0), key(length, 0, 0, 0)]},
        ]
    elif style == "slash":
        length, hit, stop = 0.7, 0.3, 0.45
        tracks = [
            {"path": "Body/ArmR", "rotation": [key(0, -60, 0, -20), key(0.2, -150, 40, -20), key(hit, -80, -60, 0),
                                               key(stop, -60, -70, 0), key(length, -60, 0, -20)]},
            {"path": "Body", "rotation": [key(0, 0, 0, 0), key(0.2, 0, 25, 0), key(hit, 8, -25, 0), key(length, 0, 0, 0)]},
        ]
    elif style == "throw":
        length, hit, stop = 0.8, 0.45, 0.6
        tracks = [
            {"path": "Body/ArmR", "rotation": [key(0, 0, 0, -10), key(0.3, 150, 0, -10), key(hit, -80, 0, -5),
                                               key(stop, -60, 0, -5), key(length, 0, 0, -10)]},
            {"path": "Body", "rotation": [key(0, 0, 0, 0), key(0.3, -10, 0, 0), key(hit, 12, 0, 0), key(length, 0, 0, 0)]},
        ]
    elif style == "bomb":
        length, hit, stop = 0.7, 0.35, 0.5
        tracks = [
            {"path": "Body/ArmL", "rotation": [key(0, -165, 0, 20), key(0.25, -185, 0, 20), key(hit, -80, 0, 20), key(length, -165, 0, 20)]},
            {"path": "Body/ArmR", "rotation": [key(0, -165, 0, -20), key(0.25, -185, 0, -20), key(hit, -80, 0, -20), key(length, -165, 0, -20)]},
            {"path": "Body", "rotation": [key(0, 0, 0, 0), key(0.25, -8, 0, 0), key(hit, 15, 0, 0), key(length, 0, 0, 0)]},
        ]
    else:  # cast
        length, hit, stop = 0.8, 0.4, 0.6
        tracks = [
            {"path": "Body/ArmR", "rotation": [key(0, -40, 0, -10), key(0.3, -170, 0, -10), key(hit, -90, 0, 0),
                                               key(stop, -85, 0, 0), key(length, -40, 0, -10)]},
            {"path": "Body/ArmL", "rotation": [key(0, 0, 0, 10), key(0.3, -60, 0, 40), key(length, 0, 0, 10)]},
            {"path": "Body", "position": [key(0, 0, by, 0), key(0.3, 0, by + 0.12, 0), key(hit, 0, by, 0), key(length, 0, by, 0)]},
        ]
    attack = {"name": "attack", "loop": True, "length": length, "speed": "attackSpeed", "tracks": tracks,
              "events": [{"time": hit, "name": "AttackEvent"}, {"time": stop, "name": "StopAttackEvent"}]}
    victory = {"name": "victory", "loop": True, "length": 0.8, "tracks": [
        {"path": "Body", "position": [key(0, 0, by, 0), key(0.3, 0, by + 0.5, 0), key(0.6, 0, by, 0), key(0.8, 0, by, 0)]},
        {"path": "Body", "rotation": [key(0, 0, 0, 0), key(0.3, 0, 180, 0), key(0.6, 0, 359, 0), key(0.8, 0, 359, 0)]},
        {"path": "Body/ArmL", "rotation": [key(0, 0, 0, 150), key(0.4, 0, 0, 165), key(0.8, 0, 0, 150)]},
        {"path": "Body/ArmR", "rotation": [key(0, 0, 0, -150), key(0.4, 0, 0, -165), key(0.8, 0, 0, -150)]},
        {"path": "LegL", "rotation": [key(0, 0, 0, 0), key(0.3, -20, 0, 0), key(0.6, 0, 0, 0)]},
        {"path": "LegR", "rotation": [key(0, 0, 0, 0), key(0.3, -20, 0, 0), key(0.6, 0, 0, 0)]},
    ]}
    return [idle, run, attack, victory]


BIPED_STYLES = ["shoot", "flame", "bazooka", "punch", "slash", "throw", "bomb", "cast"]


def clip_set_name(style):
    return "Anim_Biped" + style.capitalize()


# ---------------------------------------------------------------- other rigs

def simple_clips(idle_tracks, run_tracks, attack_tracks, hit, stop, length, victory_tracks, idle_len=1.6, run_len=0.5,
                 victory_len=0.8):
    return [
        {"name": "idle", "loop": True, "length": idle_len, "tracks": idle_tracks},
        {"name": "run", "loop": True, "length": run_len, "speed": "moveSpeed", "tracks": run_tracks},
        {"name": "attack", "loop": True, "length": length, "speed": "attackSpeed", "tracks": attack_tracks,
         "events": [{"time": hit, "name": "AttackEvent"}, {"time": stop, "name": "StopAttackEvent"}]},
        {"name": "victory", "loop": True, "length": victory_len, "tracks": victory_tracks},
    ]


def toilet_clips():
    # Rig: Bowl (y 0.75) with Lid (hinge at the back of the seat), Tank with Face and Weapon; FootL, FootR.
    by = 0.75
    return simple_clips(
        [{"path": "Bowl", "position": [key(0, 0, by, 0), key(0.8, 0, by + 0.04, 0), key(1.6, 0, by, 0)]},
         {"path": "Bowl/Lid", "rotation": [key(0, -10, 0, 0), key(0.8, -25, 0, 0), key(1.6, -10, 0, 0)]}],
        [{"path": "Bowl", "position": [key(0, 0, by, 0), key(0.125, 0, by + 0.16, 0), key(0.25, 0, by, 0),
                                       key(0.375, 0, by + 0.16, 0), key(0.5, 0, by, 0)]},
         {"path": "Bowl", "rotation": [key(0, 0, 0, -8), key(0.25, 0, 0, 8), key(0.5, 0, 0, -8)]},
         {"path": "FootL", "rotation": [key(0, 40, 0, 0), key(0.25, -40, 0, 0), key(0.5, 40, 0, 0)]},
         {"path": "FootR", "rotation": [key(0, -40, 0, 0), key(0.25, 40, 0, 0), key(0.5, -40, 0, 0)]}],
        [{"path": "Bowl/Lid", "rotation": [key(0, -10, 0, 0), key(0.2, -70, 0, 0), key(0.5, -70, 0, 0), key(0.7, -10, 0, 0)]},
         {"path": "Bowl", "rotation": [key(0, 0, 0, 0), key(0.3, 0, 0, 0), key(0.36, -12, 0, 0), key(0.7, 0, 0, 0)]},
         {"path": "Bowl/Tank/Weapon", "rotation": [key(0, 0, 0, 0), key(0.3, 0, 0, 0), key(0.4, 0, 0, 90), key(0.7, 0, 0, 120)]}],
        0.3, 0.5, 0.7,
        [{"path": "Bowl", "position": [key(0, 0, by, 0), key(0.3, 0, by + 0.6, 0), key(0.6, 0, by, 0), key(0.8, 0, by, 0)]},
         {"path": "Bowl/Lid", "rotation": [key(0, -10, 0, 0), key(0.3, -100, 0, 0), key(0.6, -10, 0, 0)]}])


def vehicle_clips():
    # Rig: Hull (y 0.55) with Turret (Barrel under it); TrackL, TrackR.
    hy = 0.55
    return simple_clips(
        [{"path": "Hull", "position": [key(0, 0, hy, 0), key(0.8, 0, hy + 0.02, 0), key(1.6, 0, hy, 0)]},
         {"path": "Hull/Turret", "rotation": [key(0, 0, -8, 0), key(0.8, 0, 8, 0), key(1.6, 0, -8, 0)]}],
        [{"path": "Hull", "position": [key(0, 0, hy, 0), key(0.125, 0, hy + 0.05, 0), key(0.25, 0, hy, 0),
                                       key(0.375, 0, hy + 0.05, 0), key(0.5, 0, hy, 0)]},
         {"path": "Hull", "rotation": [key(0, -2, 0, 0), key(0.25, 2, 0, 0), key(0.5, -2, 0, 0)]}],
        [{"path": "Hull/Turret/Barrel", "position": [key(0, 0, 0.05, 0.55), key(0.15, 0, 0.05, 0.55), key(0.2, 0, 0.05, 0.3),
                                                     key(0.8, 0, 0.05, 0.55)]},
         {"path": "Hull", "rotation": [key(0, 0, 0, 0), key(0.15, 0, 0, 0), key(0.22, -6, 0, 0), key(0.8, 0, 0, 0)]}],
        0.15, 0.5, 0.8,
        [{"path": "Hull/Turret", "rotation": [key(0, 0, 0, 0), key(0.4, 0, 180, 0), key(0.8, 0, 359, 0)]},
         {"path": "Hull", "position": [key(0, 0, hy, 0), key(0.2, 0, hy + 0.25, 0), key(0.4, 0, hy, 0), key(0.8, 0, hy, 0)]}])


def gun_clips():
    # Rig: Tripod; Gun (pivot at 1.0) with Barrel and Drum.
    gy = 1.0
    return simple_clips(
        [{"path": "Gun", "rotation": [key(0, 0, -15, 0), key(0.8, 0, 15, 0), key(1.6, 0, -15, 0)]}],
        [{"path": "Gun", "rotation": [key(0, 0, -15, 0), key(0.25, 0, 15, 0), key(0.5, 0, -15, 0)]}],
        [{"path": "Gun", "position": [key(0, 0, gy, 0), key(0.05, 0, gy, -0.08), key(0.1, 0, gy, 0), key(0.15, 0, gy, -0.08),
                                      key(0.2, 0, gy, 0)], "ease": "linear"},
         {"path": "Gun/Barrel", "rotation": [key(0, 0, 0, 0), key(0.1, 0, 0, 180), key(0.2, 0, 0, 359)], "ease": "linear"}],
        0.05, 0.18, 0.2,
        [{"path": "Gun", "rotation": [key(0, -30, 0, 0), key(0.4, -30, 180, 0), key(0.8, -30, 359, 0)]}],
        run_len=1.0)


def barrier_clips():
    # Rig: Wall (pivot at the ground) holding everything.
    return simple_clips(
        [{"path": "Wall", "scale": [key(0, 1, 1, 1), key(0.8, 1.02, 0.98, 1.02), key(1.6, 1, 1, 1)]}],
        [{"path": "Wall", "scale": [key(0, 1, 1, 1), key(0.25, 1.03, 0.97, 1.03), key(0.5, 1, 1, 1)]}],
        [{"path": "Wall", "scale": [key(0, 1, 1, 1), key(0.2, 1.1, 0.9, 1.1), key(0.3, 0.95, 1.08, 0.95), key(0.6, 1, 1, 1)]}],
        0.2, 0.45, 0.6,
        [{"path": "Wall", "position": [key(0, 0, 0, 0), key(0.3, 0, 0.4, 0), key(0.6, 0, 0, 0), key(0.8, 0, 0, 0)]}])


def spin_clip(path, seconds, axis="y"):
    rot = {"y": lambda a: [0, a, 0], "z": lambda a: [0, 0, a], "x": lambda a: [a, 0, 0]}[axis]
    return [{"name": "idle", "loop": True, "length": seconds, "tracks": [
        {"path": path, "ease": "linear", "rotation": [[0] + rot(0), [seconds / 2] + rot(180), [seconds] + rot(359.9)]}]}]


# ---------------------------------------------------------------- palettes

SKIN = "#ffe3c4"
TEAL, TEAL_D, BLUE, BLUE_D, NAVY, WHITE, ICE, CYAN = ("#2ec4b6", "#1f9e94", "#4a9ff0", "#2f78c8", "#34589e",
                                                      "#f4f7fa", "#bfefff", "#5ff0ff")
STEEL, DARK = "#8ea4b8", "#2d3142"


# What makes each kind its own at battle size, laid over its build above: the whole model's
# scale (size and build), its accent colour (worn by its signature prop and by its portrait's
# disc, within its side's palette) and the signature prop itself, readable from the battle
# camera's height: the squad is seen from behind and above, the enemies from the front.
#   kind: (scale, accent, {part: {field: value} or None to drop it} changes, [(parent, part), ...] additions)
# Every unit stays within its triangle budget: a new prop is paid for by details that do not
# read from that far.
SIGNATURES = {
    "P_AkShoot": ((1.0, 1.0, 1.0), "#1f9e94", {"Stock": None}, [
        ("Body", box("SlungRifle", (0.1, 1.7, 0.12), "#1f9e94", (0, 0.1, -0.4), (0, 0, 38)))]),
    "P_Swat": ((1.05, 1.05, 1.05), "#bfefff", {"Shield": {"size": [0.14, 1.35, 1.05]}}, [
        ("Body", cyl("Radio", (0.05, 0.9, 0.05), STEEL, (0.28, 0.75, -0.3), seg=3))]),
    "P_PunchCombo": ((1.12, 0.9, 1.12), "#4a9ff0", {"Glove": {"size": [0.66, 0.66, 0.66]}, "Eyes": None}, [
        ("Head", box("BandTails", (0.26, 0.5, 0.04), "#4a9ff0", (0, -0.12, -0.32), (20, 0, 0)))]),
    "P_Saitama": ((0.86, 0.86, 0.86), "#f4f7fa", {"Cape": {"size": [1.25, 1.45, 0.05], "position": [0, -0.32, -0.42],
                                                           "rotation": [-10, 0, 0], "colour": "#f4f7fa"}}, []),
    "P_Goku": ((0.95, 0.95, 0.95), "#a8c8ff", {
        "CrestA": {"size": [0.42, 1.1, 0.42], "position": [0, 0.58, -0.05]},
        "CrestB": {"size": [0.36, 0.8, 0.36], "position": [-0.3, 0.36, -0.05], "rotation": [-15, 0, 55]},
        "CrestC": {"size": [0.36, 0.8, 0.36], "position": [0.3, 0.36, -0.05], "rotation": [-15, 0, -55]}}, [
        ("Head", cone("CrestD", (0.34, 0.7, 0.34), ICE, (0, 0.25, -0.3), (-70, 0, 0), seg=4))]),
    "P_DeathVader": ((1.12, 1.12, 1.12), "#7b8cff", {
        "Cape": {"size": [1.3, 1.55, 0.05], "position": [0, -0.3, -0.44], "rotation": [-12, 0, 0]},
        "Brim": {"size": [1.0, 0.14, 1.0]}}, []),
    "P_StormTrooper": ((1.0, 1.0, 1.0), "#6fe3c8", {
        "PadL": {"size": [0.46, 0.18, 0.46], "position": [-0.52, 0.44, 0]},
        "PadR": {"size": [0.46, 0.18, 0.46], "position": [0.52, 0.44, 0]}}, [
        ("Body", box("Pack", (0.72, 0.72, 0.34), "#6fe3c8", (0, 0.08, -0.46)))]),
    "P_FireMan": ((0.96, 1.0, 0.96), "#8fe3ff", {
        "Helmet": {"size": [1.3, 0.16, 1.3], "position": [0, 0.22, -0.02], "taper": 0.55, "colour": WHITE},
        "TankPack": {"size": [0.36, 1.1, 0.36], "position": [-0.2, 0.2, -0.42], "colour": "#8fe3ff"}, "Flap": None}, [
        ("Body", cyl("TankPackR", (0.36, 1.1, 0.36), "#8fe3ff", (0.2, 0.2, -0.42), seg=4))]),
    "P_FuelBomb": ((1.0, 1.0, 1.0), "#57c7a0", {
        "Canister": {"size": [0.56, 1.5, 0.5], "position": [0.3, 0.45, -0.45], "colour": "#57c7a0"}}, []),
    "P_ClownPomni": ((0.9, 0.9, 0.9), "#9ad9ea", {
        "HatL": {"size": [0.3, 1.1, 0.3], "position": [-0.38, 0.4, 0], "rotation": [0, 0, 70]},
        "HatR": {"size": [0.3, 1.1, 0.3], "position": [0.38, 0.4, 0], "rotation": [0, 0, -70]},
        "Bell": {"position": [0, 0.5, 0], "size": [0.22, 0.22, 0.22]}}, []),
    "P_TvMan": ((1.0, 1.0, 1.0), "#7fd4ff", {
        "Head": {"size": [1.35, 0.9, 0.62]},
        "AntL": {"size": [0.05, 0.85, 0.05], "position": [-0.2, 0.8, 0], "rotation": [0, 0, 32]},
        "AntR": {"size": [0.05, 0.85, 0.05], "position": [0.2, 0.8, 0], "rotation": [0, 0, -32]}}, []),
    "P_SpeakerMan": ((0.95, 1.1, 0.95), "#00b4d8", {"Head": {"size": [0.74, 1.3, 0.6], "position": [0, 1.02, 0]},
                                                     "Tweeter": {"position": [0, 0.42, 0.3]}}, []),
    "P_SuperSpeakerMan": ((1.2, 1.2, 1.2), "#3a5fd9", {}, []),
    "P_CameraMan": ((1.0, 1.0, 1.0), "#6c8ebf", {"Flash": None, "Strap": None}, [
        ("Head", cyl("ReelL", (0.56, 0.1, 0.56), "#6c8ebf", (-0.26, 0.6, -0.05), (90, 0, 0), seg=5)),
        ("Head", cyl("ReelR", (0.56, 0.1, 0.56), "#6c8ebf", (0.26, 0.6, -0.05), (90, 0, 0), seg=5))]),
    "P_Tank": ((1.0, 1.0, 1.0), "#2ec4b6", {}, []),
    "P_MachineGun": ((1.0, 1.0, 1.0), "#8ea4b8", {}, []),
    "P_Barrie": ((1.0, 1.0, 1.0), "#2f78c8", {}, []),
    "P_ElectricBarrie": ((1.0, 1.0, 1.0), "#5ff0ff", {}, []),
    "P_BombBarrie": ((1.0, 1.0, 1.0), "#34589e", {}, []),
    # Enemies: the accent stays with the kind on every map, whatever the map's palette.
    "E_Punching": ((1.22, 1.18, 1.22), "#ff4d6d", {"Fist": {"size": [0.56, 0.56, 0.56], "colour": "#ff4d6d"}}, []),
    "E_AkShoot": ((0.92, 1.06, 0.92), "#ffb703", {}, [
        ("Body", box("SlungRifle", (0.1, 1.75, 0.12), "#ffb703", (0, 0.1, -0.4), (0, 0, -40)))]),
    "E_HoldBomb": ((0.95, 0.95, 0.95), "#ffe14d", {"Fuse": None}, []),
    "E_ThrowGrenade": ((1.2, 0.88, 1.2), "#ff8c42", {"NadeA": None, "NadeB": None, "Belt": None}, [
        ("Body", rbox("Satchel", (0.36, 0.5, 0.5), "#ff8c42", (0.58, -0.3, 0))),
        ("Body", rbox("SatchelL", (0.36, 0.5, 0.5), "#ff8c42", (-0.58, -0.3, 0)))]),
    "E_FireMan": ((0.96, 1.04, 0.96), "#ff6b35", {
        "TankA": {"size": [0.34, 1.6, 0.34], "position": [-0.15, 0.62, -0.44], "colour": "#ff6b35"},
        "TankB": {"size": [0.34, 1.6, 0.34], "position": [0.15, 0.62, -0.44], "colour": "#ff6b35"}, "Snout": None}, []),
    "E_Bazooka": ((1.08, 1.0, 1.08), "#ffd23f", {
        "Launcher": {"rotation": [-22, 0, 0]},
        "Tube": {"size": [0.42, 2.4, 0.42], "position": [0, 0, -0.35]},
        "Warhead": {"colour": "#ffd23f", "size": [0.4, 0.5, 0.4]}, "Mouth": None}, []),
    "E_Witch": ((1.0, 1.0, 1.0), "#d65db1", {"Band": None, "Sash": None, "Nose": None}, [
        ("Body", cyl("Broom", (0.07, 1.9, 0.07), "#d65db1", (0.15, 0.1, -0.45), (0, 0, 62), seg=3))]),
    "E_Alien": ((0.9, 0.9, 0.9), "#f15bb5", {"Head": {"size": [1.3, 0.95, 0.95]}, "Collar": None, "Emitter": None}, []),
    "E_BazookaToilet": ((0.95, 0.95, 0.95), "#ff9f1c", {
        "Tube": {"size": [0.34, 1.7, 0.34], "position": [0.5, 0.25, 0.0], "rotation": [60, 0, 0], "colour": "#ff9f1c"},
        "Mouth": {"position": [0.5, 0.7, 0.5], "rotation": [60, 0, 0]}}, []),
    "E_SixGunToilet": ((1.12, 1.12, 1.12), "#e63946", {"Drum": {"size": [0.72, 0.72, 0.4], "colour": "#e63946"},
                                                      "Barrel4": None, "Barrel1": None}, []),
}


def sign(model, kind):
    """Lays a kind's signature over its model (see SIGNATURES)."""
    scale, accent, changes, additions = SIGNATURES[kind]
    if scale != (1.0, 1.0, 1.0):
        model["scale"] = list(scale)
    model["accent"] = accent
    for name, fields in changes.items():
        found = find_all(model["parts"], name)
        if not found:
            raise SystemExit("%s: no part %s to change" % (kind, name))
        if fields is None:  # a detail that would cost more than it shows at this size
            drop(model["parts"], name)
            continue
        for part in found:
            part.update(fields)
    for parent, part in additions:
        found = find(model["parts"], parent)
        if found is None:
            raise SystemExit("%s: no part %s to add %s to" % (kind, parent, part["name"]))
        found.setdefault("children", []).append(part)
    return model


def player_models():
    m = {}
    boot = box("Leg", (0.28, 0.5, 0.32), NAVY)
    # Gunners and fighters.
    m["P_AkShoot"] = biped("P_AkShoot", cap("", (0.8, 1.05, 0.65), TEAL),
        sph("", (0.6, 0.6, 0.6), SKIN, (0, 0.74, 0), children=[
            cyl("Beret", (0.66, 0.14, 0.66), BLUE_D, (0.05, 0.26, 0), (0, 0, -12), seg=6),
            box("Eyes", (0.36, 0.07, 0.05), DARK, (0, 0.04, 0.29))]),
        sleeve(TEAL, SKIN), sleeve(TEAL, SKIN, extra=[
            box("Rifle", (0.12, 0.14, 1.05), DARK, (0, -0.4, 0.32), (90, 0, 0)),
            box("Stock", (0.12, 0.3, 0.16), BLUE_D, (0, -0.05, 0.0))]),
        boot, clip_set_name("shoot"))
    m["P_Swat"] = biped("P_Swat", rbox("", (0.9, 1.0, 0.7), NAVY, radius=0.2),
        sph("", (0.62, 0.6, 0.62), SKIN, (0, 0.72, 0), children=[
            sph("Helmet", (0.72, 0.5, 0.72), BLUE_D, (0, 0.14, -0.02), seg=6, rings=3),
            box("Visor", (0.5, 0.14, 0.06), CYAN, (0, 0.04, 0.3), **glow("#1a6070"))]),
        sleeve(NAVY, extra=[rbox("Shield", (0.14, 0.95, 0.7), ICE, (-0.12, -0.3, 0.25), radius=0.06,
                                 children=[box("Stripe", (0.16, 0.12, 0.72), WHITE, (0, 0.2, 0))])]),
        sleeve(NAVY, SKIN, extra=[box("Pistol", (0.12, 0.14, 0.4), DARK, (0, -0.4, 0.1), (90, 0, 0))]),
        box("Leg", (0.3, 0.5, 0.34), DARK, ), clip_set_name("shoot"))
    m["P_PunchCombo"] = biped("P_PunchCombo", cap("", (0.78, 1.0, 0.6), WHITE),
        sph("", (0.6, 0.6, 0.6), SKIN, (0, 0.72, 0), children=[
            tor("Headband", (0.64, 0.12, 0.64), 0.06, TEAL, (0, 0.1, 0), seg=4),
            box("Eyes", (0.34, 0.07, 0.05), DARK, (0, 0.02, 0.29))]),
        sleeve(SKIN, None, 0.5, 0.2, [sph("Glove", (0.48, 0.48, 0.5), BLUE, (0, -0.36, 0.04))]),
        sleeve(SKIN, None, 0.5, 0.2, [sph("Glove", (0.48, 0.48, 0.5), BLUE, (0, -0.36, 0.04))]),
        box("Leg", (0.3, 0.5, 0.32), TEAL), clip_set_name("punch"))
    m["P_Saitama"] = biped("P_Saitama", cap("", (0.78, 1.05, 0.62), NAVY),
        sph("", (0.66, 0.7, 0.66), SKIN, (0, 0.76, 0), children=[
            box("Eyes", (0.3, 0.04, 0.04), DARK, (0, 0.02, 0.32))]),
        sleeve(NAVY, WHITE), sleeve(NAVY, None, extra=[sph("Fist", (0.34, 0.34, 0.34), WHITE, (0, -0.38, 0))]),
        box("Leg", (0.28, 0.5, 0.32), WHITE), clip_set_name("punch"),
        body_extras=[cyl("Scarf", (0.7, 0.18, 0.6), WHITE, (0, 0.46, 0), seg=4, rot=(0, 45, 0)),
                     box("Cape", (0.7, 0.9, 0.05), TEAL, (0, 0.0, -0.36), (-8, 0, 0))])
    m["P_Goku"] = biped("P_Goku", cap("", (0.8, 1.05, 0.62), TEAL, children=[
            box("Sash", (0.84, 0.14, 0.66), WHITE, (0, -0.18, 0))]),
        sph("", (0.6, 0.6, 0.6), SKIN, (0, 0.74, 0), children=[
            cone("CrestA", (0.3, 0.6, 0.3), ICE, (0, 0.38, -0.05), (-25, 0, 0), seg=4),
            cone("CrestB", (0.26, 0.5, 0.26), ICE, (-0.2, 0.3, -0.05), (-15, 0, 35), seg=4),
            cone("CrestC", (0.26, 0.5, 0.26), ICE, (0.2, 0.3, -0.05), (-15, 0, -35), seg=4),
            box("Eyes", (0.34, 0.07, 0.05), DARK, (0, 0.02, 0.29))]),
        sleeve(TEAL, SKIN), sleeve(TEAL, SKIN, extra=[sph("Orb", (0.34, 0.34, 0.34), CYAN, (0, -0.5, 0.1),
                                                          seg=4, rings=2, emissive="#3fd0e0", unlit=True)]),
        box("Leg", (0.28, 0.5, 0.32), BLUE_D), clip_set_name("cast"))
    m["P_DeathVader"] = biped("P_DeathVader", rbox("", (0.9, 1.05, 0.7), NAVY, radius=0.2, children=[
            box("Panel", (0.36, 0.26, 0.05), CYAN, (0, 0.1, 0.36), **glow("#1a5a66"))]),
        sph("", (0.66, 0.64, 0.66), "#3a4e8c", (0, 0.74, 0), children=[
            cyl("Brim", (0.82, 0.12, 0.82), "#2a3566", (0, -0.14, 0), seg=4, taper=0.85, rot=(0, 45, 0)),
            box("Visor", (0.44, 0.1, 0.06), ICE, (0, 0.04, 0.31), **glow("#406080"))]),
        sleeve("#2a3566", STEEL),
        sleeve("#2a3566", STEEL, extra=[box("Hilt", (0.1, 0.1, 0.26), STEEL, (0, -0.42, 0.04)),
                                         cyl("Blade", (0.1, 1.2, 0.1), CYAN, (0, -0.42, 0.7), (90, 0, 0), seg=4,
                                             emissive="#40e0ff", unlit=True)]),
        box("Leg", (0.3, 0.5, 0.34), "#2a3566"), clip_set_name("slash"),
        body_extras=[box("Cape", (0.9, 1.3, 0.05), BLUE_D, (0, -0.2, -0.4), (-10, 0, 0))],
        shadow_size=(1.0, 2.1, 0.9))
    m["P_StormTrooper"] = biped("P_StormTrooper", rbox("", (0.82, 1.0, 0.62), WHITE, radius=0.2, children=[
            box("Chest", (0.5, 0.2, 0.05), TEAL, (0, 0.16, 0.31))]),
        rbox("", (0.62, 0.62, 0.62), WHITE, (0, 0.74, 0), radius=0.22, children=[
            box("Visor", (0.5, 0.12, 0.06), TEAL_D, (0, 0.06, 0.3), **glow("#0e4a46")),
            box("Mouth", (0.2, 0.12, 0.06), STEEL, (0, -0.14, 0.3))]),
        sleeve(WHITE, STEEL), sleeve(WHITE, STEEL, extra=[box("Blaster", (0.12, 0.16, 0.6), DARK, (0, -0.4, 0.2), (90, 0, 0))]),
        box("Leg", (0.3, 0.52, 0.34), WHITE), clip_set_name("shoot"),
        body_extras=[rbox("PadL", (0.3, 0.14, 0.36), TEAL, (-0.42, 0.42, 0), radius=0.06),
                     rbox("PadR", (0.3, 0.14, 0.36), TEAL, (0.42, 0.42, 0), radius=0.06)])
    m["P_FireMan"] = biped("P_FireMan", cap("", (0.86, 1.05, 0.7), BLUE_D, children=[
            box("Stripe", (0.9, 0.1, 0.74), "#e8ff6a", (0, -0.15, 0), **glow("#303a10")),
            cyl("TankPack", (0.34, 0.7, 0.34), WHITE, (0, 0.05, -0.4), seg=4)]),
        sph("", (0.6, 0.6, 0.6), SKIN, (0, 0.74, 0), children=[
            cyl("Helmet", (0.66, 0.3, 0.66), "#ffe14d", (0, 0.3, -0.02), seg=5, taper=0.7),
            box("Flap", (0.62, 0.3, 0.05), "#ffe14d", (0, 0.08, -0.3))]),
        sleeve(BLUE_D, WHITE), sleeve(BLUE_D, None, extra=[cyl("Nozzle", (0.14, 0.55, 0.14), STEEL, (0, -0.4, 0.25),
                                                                (90, 0, 0), seg=4, taper=0.6)]),
        box("Leg", (0.3, 0.5, 0.34), DARK), clip_set_name("flame"))
    m["P_FuelBomb"] = biped("P_FuelBomb", cap("", (0.82, 1.0, 0.66), "#57c7a0", children=[
            cyl("Canister", (0.36, 0.66, 0.3), BLUE, (0, 0.05, -0.42), seg=6)]),
        sph("", (0.6, 0.6, 0.6), SKIN, (0, 0.74, 0), children=[
            rbox("Mask", (0.5, 0.3, 0.2), STEEL, (0, -0.04, 0.24), radius=0.08),
            box("Goggles", (0.5, 0.12, 0.06), CYAN, (0, 0.12, 0.28), **glow("#1a6070"))]),
        sleeve("#57c7a0", SKIN), sleeve("#57c7a0", SKIN, extra=[cyl("Flask", (0.22, 0.32, 0.22), ICE, (0, -0.5, 0.05), seg=4,
                                                                     emissive="#1a5a70")]),
        box("Leg", (0.3, 0.5, 0.34), NAVY), clip_set_name("throw"))
    m["P_ClownPomni"] = biped("P_ClownPomni", cap("", (0.74, 0.95, 0.6), WHITE, children=[
            tor("Ruff", (0.84, 0.16, 0.84), 0.09, ICE, (0, 0.44, 0), seg=5)]),
        sph("", (0.58, 0.58, 0.58), WHITE, (0, 0.72, 0), children=[
            sph("Nose", (0.14, 0.14, 0.14), CYAN, (0, 0, 0.3), seg=4, rings=2),
            cone("HatL", (0.24, 0.6, 0.24), TEAL, (-0.2, 0.36, 0), (0, 0, 40), seg=5),
            cone("HatR", (0.24, 0.6, 0.24), BLUE, (0.2, 0.36, 0), (0, 0, -40), seg=5, children=[
                sph("Bell", (0.16, 0.16, 0.16), "#ffe14d", (0, 0.32, 0), seg=4, rings=2)])]),
        sleeve(TEAL, WHITE), sleeve(BLUE, WHITE, extra=[cyl("Pin", (0.12, 0.5, 0.12), WHITE, (0, -0.5, 0), seg=4, taper=0.4)]),
        box("Leg", (0.26, 0.5, 0.3), NAVY), clip_set_name("throw"))
    # Heads made of machines.
    m["P_TvMan"] = biped("P_TvMan", rbox("", (0.76, 1.0, 0.56), NAVY, radius=0.14, children=[
            box("Tie", (0.12, 0.5, 0.05), TEAL, (0, 0.1, 0.29))]),
        rbox("", (1.0, 0.76, 0.62), BLUE, (0, 0.86, 0), radius=0.1, children=[
            box("Screen", (0.76, 0.54, 0.05), CYAN, (0, 0, 0.31), **glow("#2aa8c0"), unlit=True),
            cyl("AntL", (0.04, 0.5, 0.04), WHITE, (-0.14, 0.56, 0), (0, 0, 25), seg=4),
            cyl("AntR", (0.04, 0.5, 0.04), WHITE, (0.14, 0.56, 0), (0, 0, -25), seg=4)]),
        sleeve(NAVY, WHITE), sleeve(NAVY, WHITE), box("Leg", (0.28, 0.5, 0.32), DARK), clip_set_name("cast"),
        shadow_size=(1.0, 2.3, 0.8))
    speaker = lambda w: [cyl("Cone", (w * 0.8, 0.12, w * 0.8), DARK, (0, 0, 0.28), (90, 0, 0), seg=6, taper=0.5),
                         sph("Dome", (w * 0.3, w * 0.3, 0.16), CYAN, (0, 0, 0.32), seg=4, rings=2, **glow("#208090"))]
    m["P_SpeakerMan"] = biped("P_SpeakerMan", cap("", (0.78, 1.0, 0.6), TEAL),
        rbox("", (0.7, 0.82, 0.56), NAVY, (0, 0.82, 0), radius=0.1, children=speaker(0.62) + [
            cyl("Tweeter", (0.2, 0.08, 0.2), WHITE, (0, 0.3, 0.28), (90, 0, 0), seg=6)]),
        sleeve(TEAL, WHITE), sleeve(TEAL, WHITE), box("Leg", (0.28, 0.5, 0.32), NAVY), clip_set_name("cast"),
        shadow_size=(0.9, 2.3, 0.8))
    m["P_SuperSpeakerMan"] = biped("P_SuperSpeakerMan", rbox("", (1.1, 1.1, 0.7), BLUE_D, radius=0.2, children=[
            cyl("Belly", (0.5, 0.1, 0.5), CYAN, (0, 0, 0.36), (90, 0, 0), seg=5, **glow("#1a7080"))]),
        rbox("", (1.1, 0.8, 0.6), WHITE, (0, 0.86, 0), radius=0.12, children=[
            cyl("ConeL", (0.46, 0.12, 0.46), NAVY, (-0.26, 0, 0.28), (90, 0, 0), seg=6, taper=0.5),
            cyl("ConeR", (0.46, 0.12, 0.46), NAVY, (0.26, 0, 0.28), (90, 0, 0), seg=6, taper=0.5)
            ]),
        sleeve(BLUE_D, WHITE, 0.7, 0.3), sleeve(BLUE_D, WHITE, 0.7, 0.3), box("Leg", (0.36, 0.5, 0.4), NAVY),
        clip_set_name("cast"),
        body_extras=[rbox("AmpL", (0.36, 0.44, 0.36), TEAL, (-0.7, 0.5, 0), radius=0.06),
                     rbox("AmpR", (0.36, 0.44, 0.36), TEAL, (0.7, 0.5, 0), radius=0.06)],
        shadow_size=(1.3, 2.4, 0.9))
    m["P_CameraMan"] = biped("P_CameraMan", cap("", (0.78, 1.0, 0.6), "#4a6fa5", children=[
            box("Strap", (0.1, 1.0, 0.64), WHITE, (0, 0, 0), (0, 0, 35))]),
        rbox("", (0.9, 0.6, 0.6), "#5a6e8c", (0, 0.8, 0), radius=0.08, children=[
            cyl("Lens", (0.42, 0.34, 0.42), STEEL, (0, -0.02, 0.42), (90, 0, 0), seg=6, children=[
                cyl("Glass", (0.3, 0.05, 0.3), CYAN, (0, 0.18, 0), seg=5, emissive="#2090a0")]),
            box("Flash", (0.3, 0.2, 0.2), WHITE, (-0.22, 0.4, 0), emissive="#808080")]),
        sleeve("#4a6fa5", SKIN), sleeve("#4a6fa5", SKIN), box("Leg", (0.28, 0.5, 0.32), NAVY), clip_set_name("cast"))
    # Machines.
    m["P_Tank"] = {"name": "P_Tank", "clipSet": "Anim_Vehicle", "states": STATES,
        "shadowCaster": {"shape": "box", "size": [1.6, 1.0, 2.0], "position": [0, 0.5, 0]},
        "parts": [
            rbox("Hull", (1.4, 0.5, 1.9), TEAL, (0, 0.55, 0), radius=0.12, children=[
                box("Stripe", (1.44, 0.1, 1.2), WHITE, (0, 0.1, 0)),
                J("Turret", (0, 0.35, -0.1), None, [
                    rbox("Dome", (0.9, 0.4, 0.9), BLUE, (0, 0, 0), radius=0.15, round=True),
                    cyl("Hatch", (0.36, 0.1, 0.36), WHITE, (0, 0.24, -0.1), seg=6),
                    J("Barrel", (0, 0.05, 0.55), None, [cyl("Tube", (0.16, 0.9, 0.16), WHITE, (0, 0, 0.25), (90, 0, 0), seg=6),
                                                       cyl("Muzzle", (0.24, 0.16, 0.24), NAVY, (0, 0, 0.72), (90, 0, 0), seg=6)])])]),
            rbox("TrackL", (0.36, 0.42, 2.1), NAVY, (-0.72, 0.22, 0), radius=0.16),
            rbox("TrackR", (0.36, 0.42, 2.1), NAVY, (0.72, 0.22, 0), radius=0.16),
            P("Ring", "ring", (2.5, 0, 2.5), "#e6fcff", (0, 0.04, 0), radius=0.16, segments=10, emissive="#2a6a78",
              unlit=True, castShadows=False)]}
    m["P_MachineGun"] = {"name": "P_MachineGun", "clipSet": "Anim_Gun", "states": STATES,
        "shadowCaster": {"shape": "cylinder", "size": [1.0, 1.3, 1.0], "segments": 6, "position": [0, 0.65, 0]},
        "parts": [
            J("Tripod", (0, 0, 0), None, [
                cyl("LegA", (0.08, 1.05, 0.08), STEEL, (0, 0.48, 0.22), (-25, 0, 0), seg=4),
                cyl("LegB", (0.08, 1.05, 0.08), STEEL, (0.2, 0.48, -0.12), (15, 0, -22), seg=4),
                cyl("LegC", (0.08, 1.05, 0.08), STEEL, (-0.2, 0.48, -0.12), (15, 0, 22), seg=4),
                cyl("Post", (0.16, 0.3, 0.16), NAVY, (0, 0.88, 0), seg=6)]),
            J("Gun", (0, 1.0, 0), None, [
                rbox("Receiver", (0.55, 0.45, 0.9), TEAL, (0, 0.05, 0), radius=0.08),
                box("AmmoBox", (0.34, 0.36, 0.44), BLUE, (-0.44, 0.0, 0.0), children=[
                    box("Belt", (0.1, 0.06, 0.3), "#ffd166", (0.18, 0.1, 0))]),
                rbox("Guard", (0.9, 0.55, 0.06), WHITE, (0, 0.15, 0.42), radius=0.05),
                J("Barrel", (0, 0.05, 0.45), None, [cyl("Tube", (0.18, 1.0, 0.18), DARK, (0, 0, 0.5), (90, 0, 0), seg=6),
                                                   cyl("Jacket", (0.28, 0.4, 0.28), STEEL, (0, 0, 0.25), (90, 0, 0), seg=6)])]),
            ring()]}
    # Barriers.
    def fence(name, posts, planks, post_colour, plank_colour, extra):
        kids = []
        for i, x in enumerate(posts):
            kids.append(cyl("Post%d" % i, (0.22, 1.3, 0.22), post_colour, (x, 0.65, 0), seg=6))
        for i, y in enumerate(planks):
            kids.append(rbox("Plank%d" % i, (2.3, 0.32, 0.16), plank_colour, (0, y, 0), radius=0.06))
        kids += extra
        return {"name": name, "clipSet": "Anim_Barrier", "states": STATES,
                "shadowCaster": {"shape": "box", "size": [2.4, 1.3, 0.3], "position": [0, 0.65, 0]},
                "parts": [J("Wall", (0, 0, 0), None, kids),
                          P("Ring", "ring", (2.8, 0, 1.2), "#e6fcff", (0, 0.04, 0), radius=0.12, segments=10,
                            emissive="#2a6a78", unlit=True, castShadows=False)]}
    m["P_Barrie"] = fence("P_Barrie", (-1.05, 0, 1.05), (0.45, 0.95), BLUE_D, WHITE, [
        box("Sign", (0.5, 0.36, 0.05), TEAL, (0.5, 0.7, 0.1)),
        cone("CapA", (0.3, 0.2, 0.3), TEAL, (-1.05, 1.4, 0), seg=6), cone("CapB", (0.3, 0.2, 0.3), TEAL, (0, 1.4, 0), seg=6),
        cone("CapC", (0.3, 0.2, 0.3), TEAL, (1.05, 1.4, 0), seg=6)])
    m["P_ElectricBarrie"] = {"name": "P_ElectricBarrie", "clipSet": "Anim_Barrier", "states": STATES,
        "shadowCaster": {"shape": "box", "size": [2.4, 1.6, 0.3], "position": [0, 0.8, 0]},
        "parts": [J("Wall", (0, 0, 0), None, [
            rbox("BaseL", (0.5, 0.3, 0.5), NAVY, (-1.05, 0.15, 0), radius=0.08),
            rbox("BaseR", (0.5, 0.3, 0.5), NAVY, (1.05, 0.15, 0), radius=0.08),
            cyl("PoleL", (0.18, 1.5, 0.18), STEEL, (-1.05, 0.9, 0), seg=6),
            cyl("PoleR", (0.18, 1.5, 0.18), STEEL, (1.05, 0.9, 0), seg=6),
            tor("CoilL", (0.42, 0.5, 0.42), 0.05, BLUE, (-1.05, 1.0, 0)), tor("CoilR", (0.42, 0.5, 0.42), 0.05, BLUE, (1.05, 1.0, 0)),
            sph("TipL", (0.3, 0.3, 0.3), CYAN, (-1.05, 1.7, 0), seg=4, rings=2, emissive="#40e0ff", unlit=True),
            sph("TipR", (0.3, 0.3, 0.3), CYAN, (1.05, 1.7, 0), seg=4, rings=2, emissive="#40e0ff", unlit=True),
            box("Beam1", (1.9, 0.06, 0.06), CYAN, (0, 0.7, 0), emissive="#40e0ff", unlit=True, castShadows=False),
            box("Beam2", (1.9, 0.06, 0.06), CYAN, (0, 1.05, 0), (0, 0, 4), emissive="#40e0ff", unlit=True, castShadows=False),
            box("Beam3", (1.9, 0.06, 0.06), CYAN, (0, 1.4, 0), (0, 0, -4), emissive="#40e0ff", unlit=True, castShadows=False)]),
            P("Ring", "ring", (2.8, 0, 1.2), "#e6fcff", (0, 0.04, 0), radius=0.12, segments=10, emissive="#2a6a78",
              unlit=True, castShadows=False)]}
    barrels = []
    for i, (x, y) in enumerate([(-0.7, 0.4), (0, 0.4), (0.7, 0.4), (-0.35, 1.1), (0.35, 1.1)]):
        barrels.append(cyl("Drum%d" % i, (0.62, 0.7, 0.62), BLUE if i % 2 else TEAL, (x, y, 0), seg=6))
    m["P_BombBarrie"] = {"name": "P_BombBarrie", "clipSet": "Anim_Barrier", "states": STATES,
        "shadowCaster": {"shape": "box", "size": [2.1, 1.5, 0.7], "position": [0, 0.75, 0]},
        "parts": [J("Wall", (0, 0, 0), None, barrels + [
            sph("Bomb", (0.5, 0.5, 0.5), NAVY, (0, 1.72, 0), seg=6, rings=3, children=[
                cyl("Fuse", (0.06, 0.24, 0.06), WHITE, (0.08, 0.28, 0), (0, 0, -25), seg=4),
                sph("Spark", (0.14, 0.14, 0.14), "#ffe14d", (0.14, 0.42, 0), seg=4, rings=2, emissive="#ffb000", unlit=True)])]),
            P("Ring", "ring", (2.6, 0, 1.4), "#e6fcff", (0, 0.04, 0), radius=0.12, segments=10, emissive="#2a6a78",
              unlit=True, castShadows=False)]}
    return {kind: sign(model, kind) for kind, model in m.items()}


# Enemy looks per map: main, second and dark colours, and the map's detail on the head.
ENEMY_LOOKS = {
    "City": {"main": "#e63946", "second": "#ff8c42", "dark": "#6a2c70", "skin": "#ffb08a", "porcelain": "#fff0e4"},
    "Desert": {"main": "#ff9f1c", "second": "#c8553d", "dark": "#7a3b1e", "skin": "#e0a070", "porcelain": "#ffd9a8"},
    "Moon": {"main": "#9b5de5", "second": "#f15bb5", "dark": "#3d1e6d", "skin": "#c9b6ff", "porcelain": "#e9d8ff"},
}


def map_detail(look_name, lk, y=0.26, w=0.66):
    """What an enemy wears on its head on each map."""
    if look_name == "City":
        return [cyl("Cap", (w, 0.18, w), lk["dark"], (0, y, 0), seg=4, taper=0.85, rot=(0, 45, 0))]
    if look_name == "Desert":
        return [cyl("Wrap", (w + 0.04, 0.26, w + 0.04), "#f2e2c0", (0, y - 0.02, 0), seg=4, taper=0.8, rot=(0, 45, 0))]
    return [cyl("Antenna", (0.04, 0.4, 0.04), "#ffffff", (0, y + 0.12, 0), seg=3),
            sph("Bulb", (0.16, 0.16, 0.16), "#ff5ad0", (0, y + 0.36, 0), seg=4, rings=2, emissive="#c02090", unlit=True)]


def enemy_models(look_name):
    lk = ENEMY_LOOKS[look_name]
    main, second, dark, skin, porcelain = lk["main"], lk["second"], lk["dark"], lk["skin"], lk["porcelain"]
    eyes = lambda z=0.3: box("Eyes", (0.4, 0.09, 0.06), "#ffe14d", (0, 0.04, z), emissive="#604000")
    m = {}
    # Bruiser with huge fists and a jutting jaw.
    m["E_Punching"] = biped("E_Punching", rbox("", (1.05, 1.0, 0.75), main, radius=0.25),
        rbox("", (0.62, 0.52, 0.58), skin, (0, 0.7, 0.04), radius=0.18, children=[eyes(), box("Jaw", (0.5, 0.16, 0.2), dark, (0, -0.2, 0.24))]
             + map_detail(look_name, lk, 0.24, 0.62)),
        sleeve(second, None, 0.55, 0.26, [rbox("Fist", (0.44, 0.44, 0.44), dark, (0, -0.38, 0), radius=0.14)]),
        sleeve(second, None, 0.55, 0.26, [rbox("Fist", (0.44, 0.44, 0.44), dark, (0, -0.38, 0), radius=0.14)]),
        box("Leg", (0.32, 0.5, 0.36), dark), clip_set_name("punch"), player=False, shadow_size=(1.1, 2.0, 0.8))
    m["E_AkShoot"] = biped("E_AkShoot", cap("", (0.82, 1.05, 0.66), main),
        sph("", (0.6, 0.58, 0.6), skin, (0, 0.74, 0), children=[eyes(0.28)]
            + map_detail(look_name, lk)),
        sleeve(second, skin), sleeve(second, skin, extra=[box("Rifle", (0.12, 0.16, 1.0), dark, (0, -0.4, 0.3), (90, 0, 0))]),
        box("Leg", (0.3, 0.5, 0.34), dark), clip_set_name("shoot"), player=False)
    m["E_HoldBomb"] = biped("E_HoldBomb", cap("", (0.76, 0.95, 0.62), second),
        sph("", (0.58, 0.58, 0.58), skin, (0, 0.7, 0), children=[eyes(0.28)]
            + map_detail(look_name, lk, 0.24, 0.6)),
        sleeve(second, skin), sleeve(second, skin), box("Leg", (0.28, 0.5, 0.32), dark), clip_set_name("bomb"),
        body_extras=[sph("Bomb", (0.8, 0.8, 0.8), "#2d2235", (0, 1.35, 0.1), seg=6, rings=3, children=[
            cyl("Fuse", (0.08, 0.3, 0.08), "#f4e4c0", (0.12, 0.42, 0), (0, 0, -25), seg=3),
            sph("Spark", (0.2, 0.2, 0.2), "#ffe14d", (0.2, 0.6, 0), seg=4, rings=2, emissive="#ff9000", unlit=True)])],
        player=False, shadow_size=(0.9, 2.6, 0.8))
    m["E_ThrowGrenade"] = biped("E_ThrowGrenade", cap("", (0.84, 1.0, 0.66), main, children=[
            box("Belt", (0.88, 0.14, 0.7), dark, (0, -0.2, 0)),
            sph("NadeA", (0.2, 0.24, 0.2), "#5a7a3a", (-0.25, -0.2, 0.34), seg=4, rings=2),
            sph("NadeB", (0.2, 0.24, 0.2), "#5a7a3a", (0.25, -0.2, 0.34), seg=4, rings=2)]),
        sph("", (0.6, 0.6, 0.6), skin, (0, 0.74, 0), children=[eyes(0.28)] + map_detail(look_name, lk)),
        sleeve(second, skin), sleeve(second, skin, extra=[sph("Grenade", (0.26, 0.3, 0.26), "#5a7a3a", (0, -0.5, 0), seg=4, rings=2)]),
        box("Leg", (0.3, 0.5, 0.34), dark), clip_set_name("throw"), player=False)
    m["E_FireMan"] = biped("E_FireMan", rbox("", (0.9, 1.05, 0.7), dark, radius=0.2, children=[
            cyl("TankA", (0.26, 0.8, 0.26), main, (-0.17, 0.05, -0.44), seg=4),
            cyl("TankB", (0.26, 0.8, 0.26), main, (0.17, 0.05, -0.44), seg=4)]),
        sph("", (0.62, 0.62, 0.62), second, (0, 0.74, 0), children=[
            box("Goggles", (0.5, 0.14, 0.06), "#ffe14d", (0, 0.06, 0.3), emissive="#805000"),
            cyl("Snout", (0.2, 0.16, 0.2), dark, (0, -0.12, 0.3), (90, 0, 0), seg=4)] + map_detail(look_name, lk)),
        sleeve(main, dark), sleeve(main, None, extra=[cyl("Torch", (0.16, 0.7, 0.16), "#4a3a3a", (0, -0.42, 0.3), (90, 0, 0), seg=5),
                                                      cone("Pilot", (0.14, 0.2, 0.14), "#ffd040", (0, -0.42, 0.72), (90, 0, 0), seg=4,
                                                           emissive="#ff8000", unlit=True)]),
        box("Leg", (0.3, 0.5, 0.34), main), clip_set_name("flame"), player=False)
    m["E_Bazooka"] = biped("E_Bazooka", cap("", (0.84, 1.0, 0.66), second),
        sph("", (0.6, 0.6, 0.6), skin, (0, 0.74, 0), children=[eyes(0.28)] + map_detail(look_name, lk)),
        sleeve(main, skin), sleeve(main, skin), box("Leg", (0.3, 0.5, 0.34), dark), clip_set_name("bazooka"),
        body_extras=[J("Launcher", (0.36, 0.5, 0.1), None, [
            cyl("Tube", (0.3, 1.5, 0.3), main, (0, 0, 0.15), (90, 0, 0), seg=5),
            cyl("Mouth", (0.38, 0.2, 0.38), dark, (0, 0, 0.9), (90, 0, 0), seg=5),
            cone("Warhead", (0.24, 0.3, 0.24), "#ffe14d", (0, 0, 1.05), (90, 0, 0), seg=6)])],
        player=False)
    m["E_Witch"] = biped("E_Witch", cone("", (1.0, 1.25, 1.0), dark, seg=6, children=[
            box("Sash", (0.5, 0.1, 0.5), second, (0, 0.1, 0))]),
        sph("", (0.56, 0.56, 0.56), skin, (0, 0.8, 0), children=[
            eyes(0.27), cone("Nose", (0.12, 0.26, 0.12), skin, (0, -0.04, 0.32), (70, 0, 0), seg=4),
            cyl("HatBrim", (1.0, 0.05, 1.0), main, (0, 0.2, 0), seg=6),
            cone("HatTop", (0.56, 0.8, 0.56), main, (0, 0.6, -0.05), (-12, 0, 0), seg=6, children=[
                tor("Band", (0.5, 0.1, 0.5), 0.05, second, (0, -0.3, 0), seg=4)])]),
        sleeve(dark, skin), sleeve(dark, skin, extra=[cyl("Wand", (0.06, 0.6, 0.06), "#5a3a2a", (0, -0.5, 0.2), (70, 0, 0), seg=4),
                                                      sph("Star", (0.18, 0.18, 0.18), "#ffe14d", (0, -0.6, 0.48), seg=4, rings=2,
                                                          emissive="#ff9000", unlit=True)]),
        box("Leg", (0.24, 0.5, 0.28), "#2a1a2a"), clip_set_name("cast"), player=False, shadow_size=(1.0, 2.4, 0.9))
    m["E_Alien"] = biped("E_Alien", cap("", (0.66, 0.9, 0.52), main, children=[
            tor("Collar", (0.64, 0.1, 0.52), 0.05, second, (0, 0.38, 0), seg=4)]),
        sph("", (0.9, 0.8, 0.8), second, (0, 0.82, 0), seg=6, rings=3, children=[
            sph("EyeL", (0.26, 0.18, 0.1), "#1a1030", (-0.18, 0.02, 0.37), seg=4, rings=2, emissive="#20e040"),
            sph("EyeR", (0.26, 0.18, 0.1), "#1a1030", (0.18, 0.02, 0.37), seg=4, rings=2, emissive="#20e040"),
            cyl("FeelerL", (0.05, 0.4, 0.05), dark, (-0.2, 0.5, 0), (0, 0, 20), seg=3),
            cyl("FeelerR", (0.05, 0.4, 0.05), dark, (0.2, 0.5, 0), (0, 0, -20), seg=3)]
            + ([] if look_name == "Moon" else map_detail(look_name, lk, 0.34, 0.6)[:1])),
        sleeve(main, second, 0.6, 0.18),
        sleeve(main, second, 0.6, 0.18, [cyl("RayGun", (0.16, 0.4, 0.16), dark, (0, -0.45, 0.16), (90, 0, 0), seg=5, children=[
            sph("Emitter", (0.2, 0.2, 0.2), "#5aff7a", (0, 0.26, 0), seg=4, rings=2, emissive="#20c040", unlit=True)])]),
        box("Leg", (0.22, 0.5, 0.26), dark), clip_set_name("shoot"), player=False)
    # Walking toilets: a bowl on two stubby feet, a cistern with a grumpy face, a lid that snaps.
    def toilet(name, weapon):
        return {"name": name, "clipSet": "Anim_Toilet", "states": STATES,
                "shadowCaster": {"shape": "capsule", "size": [1.0, 1.9, 1.0], "segments": 6, "rings": 1, "position": [0, 0.95, 0]},
                "parts": [
                    cyl("Bowl", (0.95, 0.7, 1.05), porcelain, (0, 0.75, 0), seg=6, taper=1.3, children=[
                        J("Lid", (0, 0.36, -0.5), None, [cyl("Cover", (1.1, 0.08, 1.12), main, (0, 0.02, 0.55), seg=6)]),
                        box("Tank", (0.95, 0.85, 0.36), porcelain, (0, 0.7, -0.5), children=[
                            box("EyeL", (0.2, 0.2, 0.05), "#ffe14d", (-0.2, 0.08, 0.19), (0, 0, -12), emissive="#604000"),
                            box("EyeR", (0.2, 0.2, 0.05), "#ffe14d", (0.2, 0.08, 0.19), (0, 0, 12), emissive="#604000"),
                            box("Mouth", (0.46, 0.1, 0.05), dark, (0, -0.2, 0.19)),
                            J("Weapon", (0, 0.5, 0), None, weapon)] + map_detail(look_name, lk, 0.52, 0.5)[:2])]),
                    J("FootL", (-0.26, 0.4, 0), None, [box("Foot", (0.26, 0.44, 0.4), dark, (0, -0.2, 0.06))]),
                    J("FootR", (0.26, 0.4, 0), None, [box("Foot", (0.26, 0.44, 0.4), dark, (0, -0.2, 0.06))]),
                    enemy_ring()]}
    m["E_BazookaToilet"] = toilet("E_BazookaToilet", [
        cyl("Tube", (0.3, 1.3, 0.3), second, (0.5, 0.05, 0.2), (90, 0, 0), seg=5),
        cyl("Mouth", (0.38, 0.18, 0.38), dark, (0.5, 0.05, 0.86), (90, 0, 0), seg=5)])
    m["E_SixGunToilet"] = toilet("E_SixGunToilet", [
        box("Drum", (0.5, 0.5, 0.3), dark, (0, 0.05, 0.3))] +
        [cyl("Barrel%d" % i, (0.1, 0.8, 0.1), "#4a3a3a", (0.16 * [1, 0.5, -0.5, -1, -0.5, 0.5][i],
                                                          0.05 + 0.16 * [0, 0.87, 0.87, 0, -0.87, -0.87][i], 0.7),
             (90, 0, 0), seg=3) for i in range(6)])
    return {kind: sign(model, kind) for kind, model in m.items()}


def turret(look_name):
    bases = {
        "City": [rbox("Base", (2.4, 0.8, 2.4), "#c9d6e3", (0, 0.4, 0), radius=0.12, children=[
                    box("Stripe", (2.44, 0.16, 2.44), TEAL, (0, 0.1, 0))])],
        "Desert": [cyl("Base", (2.6, 0.7, 2.6), "#d9c08a", (0, 0.35, 0), seg=8, taper=0.9, children=[
                    tor("Sandbags", (2.7, 0.3, 2.7), 0.22, "#bfa26a", (0, 0.3, 0), seg=8)])],
        "Moon": [cyl("Base", (2.4, 0.5, 2.4), "#9aa6b8", (0, 0.25, 0), seg=8, children=[
                    cyl("FootA", (0.3, 0.6, 0.3), STEEL, (1.1, -0.1, 1.1), seg=4),
                    cyl("FootB", (0.3, 0.6, 0.3), STEEL, (-1.1, -0.1, 1.1), seg=4),
                    cyl("FootC", (0.3, 0.6, 0.3), STEEL, (1.1, -0.1, -1.1), seg=4),
                    cyl("FootD", (0.3, 0.6, 0.3), STEEL, (-1.1, -0.1, -1.1), seg=4),
                    P("Lights", "ring", (2.3, 0, 2.3), CYAN, (0, 0.27, 0), radius=0.14, segments=12, emissive="#40d0ff", unlit=True)])],
    }
    heads = {
        "City": (BLUE, WHITE), "Desert": (TEAL, "#fff4e0"), "Moon": (WHITE, CYAN),
    }
    hc, tc = heads[look_name]
    head = J("Head", (0, 1.0, 0), None, [
        sph("Dome", (1.5, 1.1, 1.5), hc, (0, 0.35, 0), seg=8, rings=4),
        box("Window", (0.8, 0.2, 0.1), CYAN, (0, 0.5, 0.66), emissive="#2aa8c0"),
        J("Barrel", (0, 0.3, 0.6), None, [cyl("TubeL", (0.2, 1.2, 0.2), tc, (-0.22, 0, 0.4), (90, 0, 0), seg=6),
                                          cyl("TubeR", (0.2, 1.2, 0.2), tc, (0.22, 0, 0.4), (90, 0, 0), seg=6)])]
        + ([cyl("Dish", (0.6, 0.1, 0.6), WHITE, (0.5, 1.0, -0.3), (30, 0, 0), seg=8, taper=0.4)] if look_name == "Moon" else [])
        + ([cyl("FlagPole", (0.06, 1.0, 0.06), WHITE, (-0.5, 1.1, -0.4), seg=4),
            box("Flag", (0.04, 0.36, 0.56), TEAL, (-0.5, 1.42, -0.12))] if look_name == "City" else [])
        + ([cyl("Awning", (1.2, 0.08, 1.2), "#fff4e0", (0, 1.05, -0.2), seg=8, taper=0.3)] if look_name == "Desert" else []))
    clips = [
        {"name": "idle", "loop": True, "length": 4, "tracks": [
            {"path": "Head", "rotation": [key(0, 0, -25, 0), key(2, 0, 25, 0), key(4, 0, -25, 0)]}]},
        {"name": "attack", "loop": True, "length": 0.6, "speed": "attackSpeed", "tracks": [
            {"path": "Head/Barrel", "position": [key(0, 0, 0.3, 0.6), key(0.1, 0, 0.3, 0.6), key(0.15, 0, 0.3, 0.4), key(0.6, 0, 0.3, 0.6)]}],
         "events": [{"time": 0.1, "name": "AttackEvent"}, {"time": 0.3, "name": "StopAttackEvent"}]},
        {"name": "victory", "loop": True, "length": 1.2, "tracks": [
            {"path": "Head", "rotation": [key(0, 0, 0, 0), key(0.6, 0, 180, 0), key(1.2, 0, 359, 0)]}]},
    ]
    return {"name": "Turret_" + look_name, "clips": clips, "states": {"0": "idle", "1": "idle", "2": "attack", "3": "victory"},
            "shadowCaster": {"shape": "cylinder", "size": [2.2, 2.2, 2.2], "segments": 6, "position": [0, 1.1, 0]},
            "parts": bases[look_name] + [head, ring()]}


def portal():
    return {"name": "Portal", "clips": spin_clip("Swirl", 2.0, "z"), "states": {"0": "idle"},
            "parts": [
                P("Frame", "torus", (3.0, 3.0, 3.0), "#7a2fb0", (0, 1.7, 0), (90, 0, 0), radius=0.25, segments=12, rings=4,
                  emissive="#401060"),
                J("Swirl", (0, 1.7, 0), None, [
                    cyl("Disc", (2.6, 0.04, 2.6), "#ff6ad5", (0, 0, 0), (90, 0, 0), seg=12, emissive="#a02080",
                        unlit=True, castShadows=False),
                    box("ArmA", (2.2, 0.12, 0.1), "#ffd0f0", (0, 0, 0), emissive="#ff80e0", unlit=True, castShadows=False),
                    box("ArmB", (2.2, 0.12, 0.1), "#ffd0f0", (0, 0, 0), (0, 0, 60), emissive="#ff80e0", unlit=True, castShadows=False),
                    box("ArmC", (2.2, 0.12, 0.1), "#ffd0f0", (0, 0, 0), (0, 0, 120), emissive="#ff80e0", unlit=True, castShadows=False)]),
                cyl("FootL", (0.5, 0.3, 0.5), "#3d1e6d", (-1.3, 0.15, 0), seg=6),
                cyl("FootR", (0.5, 0.3, 0.5), "#3d1e6d", (1.3, 0.15, 0), seg=6)]}


def projectiles():
    m = {}
    m["Bullet"] = {"name": "Bullet", "parts": [
        cap("Slug", (0.14, 0.4, 0.14), "#fff3b0", (0, 0, 0), (90, 0, 0), emissive="#806020", unlit=True, castShadows=False)]}
    m["Grenade"] = {"name": "Grenade", "clips": spin_clip("Body", 0.5, "x"), "states": {"0": "idle"}, "parts": [
        J("Body", (0, 0, 0), None, [sph("Shell", (0.3, 0.36, 0.3), "#5a7a3a", seg=6, rings=4),
                                    cyl("Pin", (0.1, 0.1, 0.1), "#d0d0d0", (0, 0.2, 0), seg=4)])]}
    m["Rocket"] = {"name": "Rocket", "parts": [
        cyl("Tube", (0.2, 0.7, 0.2), "#f4f0e8", (0, 0, 0), (90, 0, 0), seg=6, children=[
            cone("Tip", (0.2, 0.3, 0.2), "#e63946", (0, 0.5, 0), seg=6),
            box("FinA", (0.44, 0.18, 0.04), "#e63946", (0, -0.3, 0)),
            box("FinB", (0.04, 0.18, 0.44), "#e63946", (0, -0.3, 0)),
            cone("Flame", (0.16, 0.3, 0.16), "#ffd040", (0, -0.5, 0), (180, 0, 0), seg=5, emissive="#ff8000", unlit=True,
                 castShadows=False)])]}
    m["FuelBomb"] = {"name": "FuelBomb", "clips": spin_clip("Body", 0.6, "x"), "states": {"0": "idle"}, "parts": [
        J("Body", (0, 0, 0), None, [cyl("Flask", (0.26, 0.36, 0.26), ICE, seg=6, emissive="#1a5a70"),
                                    cyl("Neck", (0.1, 0.16, 0.1), WHITE, (0, 0.24, 0), seg=4),
                                    cone("Wick", (0.1, 0.16, 0.1), "#ffd040", (0, 0.38, 0), seg=4, emissive="#ff8000", unlit=True)])]}
    # The nuke booster's bomb: a fat finned shell with warning bands, spinning as it falls.
    m["Nuke"] = {"name": "Nuke", "clips": spin_clip("Body", 1.2, "y"), "states": {"0": "idle"}, "parts": [
        J("Body", (0, 0, 0), None, [
            cap("Shell", (0.7, 1.5, 0.7), "#4a5a3a", seg=8),
            cyl("BandA", (0.74, 0.12, 0.74), "#ffd040", (0, 0.25, 0), seg=8),
            cyl("BandB", (0.74, 0.12, 0.74), "#ffd040", (0, -0.1, 0), seg=8),
            cone("Nose", (0.5, 0.4, 0.5), "#e63946", (0, -0.85, 0), (180, 0, 0), seg=8),
            box("FinA", (0.9, 0.36, 0.06), "#2f3a26", (0, 0.75, 0)),
            box("FinB", (0.06, 0.36, 0.9), "#2f3a26", (0, 0.75, 0))])]}
    # The unit booster's supply crate: a strapped box under a little flag.
    m["Crate"] = {"name": "Crate", "parts": [
        rbox("Box", (0.9, 0.7, 0.9), "#c8894a", (0, 0.35, 0), radius=0.06, children=[
            box("StrapA", (0.94, 0.72, 0.1), "#5a3a20", (0, 0, 0)),
            box("StrapB", (0.1, 0.72, 0.94), "#5a3a20", (0, 0, 0)),
            cyl("Pole", (0.05, 0.7, 0.05), "#d0d0d0", (0.3, 0.65, 0.3), seg=4),
            box("Flag", (0.3, 0.2, 0.03), "#4cc9f0", (0.45, 0.9, 0.3))])]}
    return m


def scenery():
    m = {}
    # City: building blocks with windows, a lamp post, a bench and a road stripe.
    def block(name, colour, floors):
        h = 1.6 * floors
        wins = []
        for f in range(floors):
            for i, x in enumerate((-1.0, 0, 1.0)):
                wins.append(box("Win%d%d" % (f, i), (0.6, 0.7, 0.08), "#e8fbff", (x, 1.0 + f * 1.6, 1.52), emissive="#304050"))
        return {"name": name, "parts": [
            rbox("Block", (3.6, h, 3.0), colour, (0, h / 2, 0), radius=0.2),
            rbox("Roof", (3.8, 0.3, 3.2), "#fff4e0", (0, h + 0.1, 0), radius=0.1),
            box("Door", (0.8, 1.2, 0.1), "#ffd166", (0, 0.6, 1.52))] + wins}
    m["Prop_City_BlockLow"] = block("Prop_City_BlockLow", "#ff8a80", 2)
    m["Prop_City_BlockMid"] = block("Prop_City_BlockMid", "#7fc8ff", 3)
    m["Prop_City_BlockTall"] = block("Prop_City_BlockTall", "#b39ddb", 4)
    m["Prop_City_Lamp"] = {"name": "Prop_City_Lamp", "parts": [
        cyl("Pole", (0.14, 3.2, 0.14), "#5a6a7a", (0, 1.6, 0), seg=6),
        box("Arm", (0.7, 0.1, 0.1), "#5a6a7a", (0.3, 3.15, 0)),
        cone("Hood", (0.5, 0.24, 0.5), "#5a6a7a", (0.62, 3.1, 0), seg=6),
        sph("Light", (0.32, 0.22, 0.32), "#ffe14d", (0.62, 2.96, 0), seg=6, rings=3, emissive="#c09020", unlit=True)]}
    m["Prop_City_Tree"] = {"name": "Prop_City_Tree", "parts": [
        cyl("Trunk", (0.3, 1.2, 0.3), "#a0704a", (0, 0.6, 0), seg=6),
        sph("Crown", (1.8, 2.0, 1.8), "#5cbf5a", (0, 2.0, 0), seg=7, rings=4)]}
    m["Prop_City_Car"] = {"name": "Prop_City_Car", "parts": [
        rbox("Body", (1.5, 0.6, 2.8), "#ffd166", (0, 0.55, 0), radius=0.2),
        rbox("Cabin", (1.3, 0.5, 1.5), "#e8fbff", (0, 1.05, -0.1), radius=0.15),
        cyl("WheelFL", (0.5, 0.2, 0.5), DARK, (-0.72, 0.25, 0.85), (0, 0, 90), seg=8),
        cyl("WheelFR", (0.5, 0.2, 0.5), DARK, (0.72, 0.25, 0.85), (0, 0, 90), seg=8),
        cyl("WheelBL", (0.5, 0.2, 0.5), DARK, (-0.72, 0.25, -0.85), (0, 0, 90), seg=8),
        cyl("WheelBR", (0.5, 0.2, 0.5), DARK, (0.72, 0.25, -0.85), (0, 0, 90), seg=8)]}
    m["Prop_City_Road"] = {"name": "Prop_City_Road", "parts": [
        box("Asphalt", (10, 0.1, 10), "#9ea6b8", (0, -0.05, 0), castShadows=False),
        box("Dash", (0.3, 0.02, 2.0), "#ffffff", (0, 0.01, -2.5), castShadows=False),
        box("Dash2", (0.3, 0.02, 2.0), "#ffffff", (0, 0.01, 2.5), castShadows=False),
        rbox("KerbL", (0.5, 0.3, 10), "#f4f4f4", (-5.2, 0.1, 0), radius=0.1),
        rbox("KerbR", (0.5, 0.3, 10), "#f4f4f4", (5.2, 0.1, 0), radius=0.1)]}
    # Desert: dunes, rocks, cacti.
    m["Prop_Desert_Dune"] = {"name": "Prop_Desert_Dune", "parts": [
        sph("Dune", (7, 1.8, 4.5), "#f1c27d", (0, 0, 0), seg=8, rings=4, castShadows=False),
        sph("Crest", (3.5, 1.2, 2.5), "#f6d39a", (1.2, 0.4, 0.3), seg=7, rings=4, castShadows=False)]}
    m["Prop_Desert_Rock"] = {"name": "Prop_Desert_Rock", "parts": [
        rbox("RockA", (1.8, 1.3, 1.5), "#c8744a", (0, 0.6, 0), (0, 20, 8), radius=0.3),
        rbox("RockB", (1.0, 0.8, 0.9), "#d98a5a", (1.1, 0.4, 0.5), (0, -30, -10), radius=0.2)]}
    m["Prop_Desert_Cactus"] = {"name": "Prop_Desert_Cactus", "parts": [
        cap("Stem", (0.55, 2.6, 0.55), "#4caf50", (0, 1.3, 0), seg=7),
        cap("ArmL", (0.36, 1.0, 0.36), "#4caf50", (-0.45, 1.5, 0), seg=6),
        cap("ArmLJoin", (0.5, 0.3, 0.3), "#4caf50", (-0.25, 1.15, 0), (0, 0, 90), seg=6),
        cap("ArmR", (0.32, 0.8, 0.32), "#4caf50", (0.42, 1.9, 0), seg=6),
        cap("ArmRJoin", (0.42, 0.28, 0.28), "#4caf50", (0.22, 1.62, 0), (0, 0, 90), seg=6),
        sph("Flower", (0.24, 0.16, 0.24), "#ff6a8a", (0, 2.62, 0), seg=4, rings=2)]}
    m["Prop_Desert_Ground"] = {"name": "Prop_Desert_Ground", "parts": [
        box("Sand", (10, 0.1, 10), "#f4d59a", (0, -0.05, 0), castShadows=False),
        box("Track", (3, 0.02, 10), "#e8c27e", (0, 0.01, 0), castShadows=False)]}
    # Moon: grey ground with craters, rocks, a flag and earth in the sky.
    m["Prop_Moon_Crater"] = {"name": "Prop_Moon_Crater", "parts": [
        P("Rim", "torus", (3.2, 0.6, 3.2), "#a0a4b0", (0, 0.05, 0), radius=0.35, segments=10, rings=3, castShadows=False),
        P("Floor", "disc", (2.6, 0, 2.6), "#6e7280", (0, 0.02, 0), segments=10, castShadows=False)]}
    m["Prop_Moon_Rock"] = {"name": "Prop_Moon_Rock", "parts": [
        sph("RockA", (1.6, 1.1, 1.4), "#8d909c", (0, 0.45, 0), (0, 30, 10), seg=4, rings=2),
        sph("RockB", (0.8, 0.6, 0.7), "#a9acb8", (0.9, 0.25, 0.4), seg=4, rings=2)]}
    m["Prop_Moon_Ground"] = {"name": "Prop_Moon_Ground", "parts": [
        box("Dust", (10, 0.1, 10), "#b8bcc8", (0, -0.05, 0), castShadows=False),
        P("Pock", "disc", (1.2, 0, 1.2), "#9a9eab", (2.5, 0.01, -2), segments=8, castShadows=False),
        P("Pock2", "disc", (0.8, 0, 0.8), "#9a9eab", (-3, 0.01, 3), segments=8, castShadows=False)]}
    m["Prop_Moon_Antenna"] = {"name": "Prop_Moon_Antenna", "parts": [
        cyl("Mast", (0.12, 2.6, 0.12), "#d0d4dc", (0, 1.3, 0), seg=5),
        cyl("Dish", (1.2, 0.2, 1.2), WHITE, (0, 2.5, 0.2), (55, 0, 0), seg=8, taper=0.3),
        sph("Beacon", (0.2, 0.2, 0.2), "#ff5ad0", (0, 2.7, 0), seg=4, rings=2, emissive="#c02090", unlit=True)]}
    m["Prop_Moon_Planet"] = {"name": "Prop_Moon_Planet", "parts": [
        sph("Planet", (8, 8, 8), "#4aa8ff", (0, 0, 0), seg=10, rings=6, emissive="#102840", castShadows=False),
        sph("Land", (4, 3, 2), "#5cd08a", (1, 1, 3.3), seg=6, rings=4, emissive="#103020", castShadows=False)]}
    return m


# ---------------------------------------------------------------- effects (particle templates)

def fx(name, **ps):
    comp = {"type": "ParticleSystem"}
    comp.update(ps)
    return {"name": name, "components": [comp]}


def effects():
    e = {}
    e["Fx_Spawn"] = fx("Fx_Spawn", duration=0.6, burst=24, rate=0, shape="Circle", shapeRadius=0.7, speedMin=1.5, speedMax=3,
                       gravity=-2, sizeStart=0.35, sizeEnd=0.05, lifetimeMin=0.4, lifetimeMax=0.7, look="Spark",
                       blend="Additive", colourStart=[0.7, 1, 1, 1], colourEnd=[0.2, 0.6, 1, 0])
    e["Fx_Death"] = fx("Fx_Death", duration=0.8, burst=28, rate=0, shape="Sphere", shapeRadius=0.4, speedMin=2.5, speedMax=5,
                       gravity=6, drag=1, sizeStart=0.45, sizeEnd=0.1, lifetimeMin=0.4, lifetimeMax=0.8, look="Square",
                       colourStart=[1, 0.85, 0.3, 1], colourEnd=[1, 0.35, 0.25, 0])
    e["Fx_Hit"] = fx("Fx_Hit", duration=0.3, burst=10, rate=0, shape="Hemisphere", shapeRadius=0.1, speedMin=2, speedMax=4,
                     gravity=4, sizeStart=0.3, sizeEnd=0.05, lifetimeMin=0.15, lifetimeMax=0.3, look="Disc",
                     colourStart=[1, 1, 0.7, 1], colourEnd=[1, 0.6, 0.2, 0])
    # A short flash of a few big puffs with a little smoke after it: cheap enough for many at once.
    e["Fx_Explosion"] = fx("Fx_Explosion", duration=0.5, burst=8, rate=0, maxParticles=10, shape="Sphere", shapeRadius=0.35,
                           speedMin=2.5, speedMax=5, drag=4, gravity=-1, sizeStart=1.1, sizeEnd=0.5, sizeJitter=0.3,
                           lifetimeMin=0.2, lifetimeMax=0.4, look="SoftDisc", blend="Alpha",
                           colourStart=[1, 0.78, 0.3, 1], colourEnd=[0.95, 0.3, 0.08, 0])
    e["Fx_Explosion"]["children"] = [dict(fx("Smoke", duration=0.6, burst=3, rate=0, maxParticles=4, shape="Sphere",
                                             shapeRadius=0.4, speedMin=1, speedMax=2.5, drag=3, gravity=-1.5, sizeStart=0.6,
                                             sizeEnd=1.1, sizeJitter=0.25, lifetimeMin=0.35, lifetimeMax=0.6, look="SoftDisc",
                                             colourStart=[0.45, 0.42, 0.42, 0.55], colourEnd=[0.6, 0.58, 0.58, 0]))]
    e["Fx_Fire"] = fx("Fx_Fire", looping=True, duration=1.0, burst=0, rate=40, shape="Cone", coneAngle=12, shapeRadius=0.08,
                      speedMin=4, speedMax=6, drag=1, gravity=-2, sizeStart=0.3, sizeEnd=0.9, lifetimeMin=0.3, lifetimeMax=0.5,
                      look="SoftDisc", blend="Additive", colourStart=[1, 0.9, 0.4, 1], colourEnd=[1, 0.25, 0.1, 0])
    e["Fx_ElectricField"] = fx("Fx_ElectricField", looping=True, duration=0.5, burst=6, rate=30, shape="Circle",
                               shapeRadius=1.5, speedMin=0.2, speedMax=1, sizeStart=0.4, sizeEnd=0.1, lifetimeMin=0.1,
                               lifetimeMax=0.25, look="Spark", blend="Additive", colourStart=[0.6, 1, 1, 1],
                               colourEnd=[0.3, 0.5, 1, 0])
    e["Fx_LaserSpark"] = fx("Fx_LaserSpark", looping=True, duration=0.3, burst=4, rate=25, shape="Point", speedMin=1.5,
                            speedMax=3, gravity=3, sizeStart=0.25, sizeEnd=0.02, lifetimeMin=0.1, lifetimeMax=0.25,
                            look="Spark", blend="Additive", colourStart=[1, 0.6, 1, 1], colourEnd=[0.6, 0.2, 1, 0])
    e["Fx_Upgrade"] = fx("Fx_Upgrade", duration=1.2, burst=20, rate=15, shape="Circle", shapeRadius=0.8, speedMin=1,
                         speedMax=2, gravity=-3, sizeStart=0.3, sizeEnd=0.1, lifetimeMin=0.6, lifetimeMax=1.0, look="Spark",
                         blend="Additive", colourStart=[1, 0.95, 0.5, 1], colourEnd=[0.4, 1, 0.8, 0])
    return e


# ---------------------------------------------------------------- map looks (sky, fog, light)

def environments():
    def env(name, sky_top, horizon, bottom, amb_sky, amb_ground, sun, intensity, fog_start, fog_end):
        return {"name": name, "components": [{"type": "RenderEnvironment", "settings": {
            "skyTop": sky_top, "skyHorizon": horizon, "skyBottom": bottom, "ambientSky": amb_sky,
            "ambientGround": amb_ground, "sunColour": sun, "sunIntensity": intensity,
            "fogStart": fog_start, "fogEnd": fog_end}}]}
    return {
        # A bright blue midday over the street.
        "Env_City": env("Env_City", "#5c9ef2", "#cde8ff", "#eee6d6", "#7585a3", "#57504c", "#fff0d0", 0.75, 35, 110),
        # Hot, pale sky; warm light and a dusty horizon.
        "Env_Desert": env("Env_Desert", "#63b4f0", "#ffe6b8", "#f4d59a", "#8a8070", "#6a5040", "#ffe2b0", 0.85, 30, 100),
        # A dark sky with a violet edge; the ground is lit cold and white.
        "Env_Moon": env("Env_Moon", "#0a0d24", "#3a3060", "#1a1830", "#5a5a80", "#383848", "#f0f4ff", 0.9, 45, 130),
    }


def main():
    for style in BIPED_STYLES:
        write(MODELS, clip_set_name(style), {"clips": biped_clips(style)})
    write(MODELS, "Anim_Toilet", {"clips": toilet_clips()})
    write(MODELS, "Anim_Vehicle", {"clips": vehicle_clips()})
    write(MODELS, "Anim_Gun", {"clips": gun_clips()})
    write(MODELS, "Anim_Barrier", {"clips": barrier_clips()})
    for kind, model in player_models().items():
        write(MODELS, "Model_" + kind, model)
    for look in ENEMY_LOOKS:
        for kind, model in enemy_models(look).items():
            model["name"] = kind + "_" + look
            write(MODELS, "Model_%s_%s" % (kind, look), model)
        write(MODELS, "Model_Turret_" + look, turret(look))
    write(MODELS, "Model_Portal", portal())
    # Shots and scenery are single pieces, not kinds: they go by their own prefixes.
    for name, model in projectiles().items():
        write(MODELS, "Shot_" + name, model)
    for name, model in scenery().items():
        write(MODELS, name, model)
    for name, effect in effects().items():
        write(EFFECTS, name, effect)
    for name, environment in environments().items():
        write(LOOKS, name, environment)


if __name__ == "__main__":
    main()
