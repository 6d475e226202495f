#!/usr/bin/env python3
"""Writes the per-level looks of the player kinds: Model_<kind>_Lv<N>.json for N >= 2.

Each level look is the kind's own model (Model_<kind>.json, read as it stands) with details
added on its parts, so a kind keeps its outline and a higher level reads at a glance from the
battle camera: steel shoulder plates or armour, then a cape (or a belt where the back is taken),
then a gold crown or trim, and at the top level a glowing gem above the unit and gold plates.
A kind with fewer levels climbs the same ladder in bigger steps, so its last level always
glows. The tank changes its turret top per level instead (Model_P_TankTop_Lv<N>, one barrel
per muzzle), worn by the level bodies of its template.

Each level adds at most 64 triangles to the kind's own model (tests/content checks it).

Only the level files are written; the kinds' own models are never touched. Run it again after
changing a kind's model to carry the change into its level looks:
    python3 tools/modelgen/make_level_looks.py [content-dir]
"""
import copy
import json
import os
import sys

STEEL = "#c9d3e0"
CAPE = "#d1495b"
GOLD = "#ffc93c"
GOLD_GLOW = "#6a4a00"
GEM = "#fff2a8"
GEM_GLOW = "#ffb000"

# Kinds and how many levels their records name looks for.
BIPEDS = {
    "P_PunchCombo": 5, "P_AkShoot": 5, "P_Swat": 5, "P_FuelBomb": 5, "P_FireMan": 5, "P_SpeakerMan": 5,
    "P_TvMan": 5, "P_ClownPomni": 5, "P_StormTrooper": 5, "P_Goku": 3, "P_Saitama": 3,
    "P_SuperSpeakerMan": 2, "P_DeathVader": 3,
}
# Kinds whose back already carries something (a cape, a tank): they get a belt, not a cape.
BACK_TAKEN = {"P_FuelBomb", "P_FireMan", "P_Saitama", "P_DeathVader"}
OBJECTS = {"P_Barrie": 5, "P_BombBarrie": 3, "P_ElectricBarrie": 4, "P_MachineGun": 5}


def tier(level, levels):
    """The step of the five-step ladder that `level` of `levels` shows (1..5)."""
    if levels <= 1:
        return 1
    return 1 + round((level - 1) * 4 / (levels - 1))


def box(name, size, position, colour, rotation=None, emissive=None):
    p = {"name": name, "shape": "box", "size": size, "colour": colour, "position": position}
    if rotation:
        p["rotation"] = rotation
    if emissive:
        p["emissive"] = emissive
    return p


def gem(position, size=0.3):
    return {"name": "LevelGem", "shape": "sphere", "size": [size, size * 1.3, size], "colour": GEM,
            "emissive": GEM_GLOW, "unlit": True, "position": position, "segments": 4, "rings": 2}


def find(parts, name):
    for p in parts:
        if p.get("name") == name:
            return p
        found = find(p.get("children", []), name)
        if found:
            return found
    return None


def add(part, *details):
    part.setdefault("children", []).extend(details)


def dress_biped(model, kind, t):
    body = find(model["parts"], "Body")
    head = find(body.get("children", []), "Head")
    arm = find(body.get("children", []), "ArmR")
    w, h, d = body["size"]
    plate = GOLD if t >= 5 else STEEL
    glow = GOLD_GLOW if t >= 5 else None
    if t >= 2:
        sx, sy = (arm["position"][0], arm["position"][1]) if arm else (w / 2, h * 0.3)
        add(body,
            box("PlateL", [0.34, 0.12, d * 0.95], [-sx, sy + 0.1, 0], plate, [0, 0, 18], glow),
            box("PlateR", [0.34, 0.12, d * 0.95], [sx, sy + 0.1, 0], plate, [0, 0, -18], glow))
    if t >= 3:
        if kind in BACK_TAKEN:
            add(body, box("Belt", [w * 1.06, 0.12, d * 1.06], [0, -h * 0.28, 0], GOLD if t >= 4 else CAPE))
        else:
            add(body, box("LevelCape", [w * 0.6, h * 0.8, 0.05], [0, 0.02, -(d / 2 + 0.06)], CAPE, [6, 0, 0]))
    if t >= 4 and head:
        hw, hh = head["size"][0], head["size"][1]
        add(head, {"name": "Crown", "shape": "cylinder", "size": [hw * 0.75, 0.16, hw * 0.75], "colour": GOLD,
                   "emissive": GOLD_GLOW, "position": [0, hh / 2 + 0.1, 0], "segments": 5})
    if t >= 5 and head:
        add(head, gem([0, head["size"][1] / 2 + 0.5, 0]))


def dress_object(model, kind, t):
    plate = GOLD if t >= 5 else STEEL
    glow = GOLD_GLOW if t >= 5 else None
    if kind == "P_Barrie":
        wall = find(model["parts"], "Wall")
        if t >= 2:
            add(wall, box("PlateL", [0.9, 0.56, 0.06], [-0.55, 0.7, 0.12], plate, None, glow),
                box("PlateR", [0.9, 0.56, 0.06], [0.55, 0.7, -0.12], plate, None, glow))
        if t >= 3:
            add(wall, box("FlagPole", [0.06, 0.7, 0.06], [0, 1.75, 0], STEEL),
                box("Flag", [0.5, 0.32, 0.04], [0.27, 1.92, 0], CAPE))
        if t >= 4:
            add(wall, box("Trim", [2.4, 0.08, 0.22], [0, 1.13, 0], GOLD, None, GOLD_GLOW))
        if t >= 5:
            add(wall, gem([0, 2.35, 0], 0.36))
    elif kind == "P_BombBarrie":
        wall = find(model["parts"], "Wall")
        if t >= 2:
            for i, x in enumerate([-0.7, 0.0, 0.7]):
                add(wall, {"name": f"Band{i}", "shape": "cylinder", "size": [0.68, 0.1, 0.68], "colour": plate,
                           "position": [x, 0.4, 0], "segments": 4, **({"emissive": glow} if glow else {})})
        if t >= 3:
            add(wall, box("FlagPole", [0.06, 0.7, 0.06], [-0.45, 1.75, 0], STEEL),
                box("Flag", [0.5, 0.32, 0.04], [-0.18, 1.92, 0], CAPE))
        if t >= 4:
            add(wall, {"name": "BombBand", "shape": "cylinder", "size": [0.54, 0.08, 0.54], "colour": GOLD,
                       "emissive": GOLD_GLOW, "position": [0, 1.72, 0], "segments": 6})
        if t >= 5:
            add(wall, gem([0, 2.45, 0], 0.36))
    elif kind == "P_ElectricBarrie":
        wall = find(model["parts"], "Wall")
        if t >= 2:
            add(wall, box("PlateL", [0.62, 0.12, 0.62], [-1.05, 0.36, 0], plate, None, glow),
                box("PlateR", [0.62, 0.12, 0.62], [1.05, 0.36, 0], plate, None, glow))
        if t >= 3:
            for side, x in (("L", -1.05), ("R", 1.05)):
                add(wall, {"name": "CoilRing" + side, "shape": "cylinder", "size": [0.56, 0.12, 0.56],
                           "colour": "#5ff0ff", "emissive": "#1a8a9a", "position": [x, 1.28, 0], "segments": 6})
        if t >= 4:
            add(wall, box("Beam4", [1.9, 0.08, 0.08], [0, 1.75, 0], GOLD, None, GOLD_GLOW))
        if t >= 5:
            add(wall, gem([0, 2.2, 0], 0.36))
    elif kind == "P_MachineGun":
        gun = find(model["parts"], "Gun")
        if t >= 2:
            add(gun, box("ShieldL", [0.28, 0.5, 0.06], [-0.58, 0.15, 0.4], plate, [0, 20, 0], glow),
                box("ShieldR", [0.28, 0.5, 0.06], [0.58, 0.15, 0.4], plate, [0, -20, 0], glow))
        if t >= 3:
            add(gun, box("FlagPole", [0.05, 0.6, 0.05], [-0.44, 0.5, -0.1], STEEL),
                box("Flag", [0.4, 0.26, 0.04], [-0.22, 0.68, -0.1], CAPE))
        if t >= 4:
            add(gun, box("Trim", [0.6, 0.07, 0.94], [0, 0.3, 0], GOLD, None, GOLD_GLOW))
        if t >= 5:
            add(gun, gem([0, 0.8, 0], 0.3))


def tank_top(base, level):
    """The tank's turret top of `level`: one barrel per muzzle the template gives that level."""
    model = copy.deepcopy(base)
    model["name"] = f"P_TankTop_Lv{level}"
    turret = find(model["parts"], "Turret")
    barrel = find(turret["children"], "Barrel")
    turret["children"].remove(barrel)
    xs = {2: [-0.12, 0.12], 3: [-0.2, 0.0, 0.2]}[level]
    for i, x in enumerate(xs):
        b = copy.deepcopy(barrel)
        b["name"] = f"Barrel{i}"
        b["position"] = [x, barrel["position"][1], barrel["position"][2] + (0.05 if x == 0 and level == 3 else 0)]
        turret["children"].append(b)
    plate = GOLD if level >= 3 else STEEL
    add(turret, box("PlateL", [0.1, 0.34, 0.8], [-0.52, 0, 0], plate, None, GOLD_GLOW if level >= 3 else None),
        box("PlateR", [0.1, 0.34, 0.8], [0.52, 0, 0], plate, None, GOLD_GLOW if level >= 3 else None))
    if level >= 3:
        add(turret, gem([0, 0.75, -0.1], 0.34))
    return model


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content")
    models = os.path.join(content, "models")
    for kinds, dress in ((BIPEDS, dress_biped), (OBJECTS, dress_object)):
        for kind, levels in kinds.items():
            with open(os.path.join(models, f"Model_{kind}.json")) as f:
                base = json.load(f)
            for level in range(2, levels + 1):
                model = copy.deepcopy(base)
                model["name"] = f"{kind}_Lv{level}"
                dress(model, kind, tier(level, levels))
                with open(os.path.join(models, f"Model_{kind}_Lv{level}.json"), "w") as f:
                    json.dump(model, f, indent=1)
                    f.write("\n")
    with open(os.path.join(models, "Model_P_TankTop.json")) as f:
        top = json.load(f)
    for level in (2, 3):
        with open(os.path.join(models, f"Model_P_TankTop_Lv{level}.json"), "w") as f:
            json.dump(tank_top(top, level), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
