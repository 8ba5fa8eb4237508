#!/usr/bin/env python3
"""Writes the stage scenes Lv1..Lv19 and the stage HUD template from the layouts below.

Each stage is a run of segments laid out along the swim (the character starts at x = 0 and swims
toward -x at 25 units a second). Rings meant to be taken in the air sit on the path of a full-charge
leap, so a player who jumps at the right moment threads them all. Run it again after changing a layout:

    tools/make_stages.py            # rewrites scenes/Lv*.json and scenes/templates/StageHud.json
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "scenes")

SPEED = 25.0              # PlayerMove.movespeed
MASS = 260.0              # the character's rigid body
GRAVITY = 9.81 * 2.0      # gravity scale 2
FULL_JUMP = 4000.0 / MASS # launch speed of a full charge
WATER_Y = -3.0            # the water's surface: below the camera, which the stage keeps at height 0,
                          # so the camera looks down onto the water instead of along it
SWIM_Y = WATER_Y + 0.5    # the character's centre while it swims


def leap_y(t):
    """Height of the character t seconds after a full-charge leap leaves the water."""
    return SWIM_Y + FULL_JUMP * t - 0.5 * GRAVITY * t * t


def dumps(value, indent=0):
    """JSON with one object (or component) a line, so scene files read and diff well."""
    pad = "  " * indent
    if isinstance(value, dict) and ("objects" in value):
        head = ", ".join('"%s": %s' % (k, json.dumps(v)) for k, v in value.items() if k != "objects")
        body = ",\n".join(pad + "  " + object_line(o) for o in value["objects"])
        return "{%s, \"objects\": [\n%s\n%s]}\n" % (head, body, pad)
    return json.dumps(value)


def object_line(o):
    comps = o.get("components")
    rest = {k: v for k, v in o.items() if k != "components"}
    line = json.dumps(rest)[:-1]
    if comps:
        inner = ",\n      ".join(json.dumps(c) for c in comps)
        line += ', "components": [\n      ' + inner + "]"
    return line + "}"


def rect(amin, amax, omin=(0, 0), omax=(0, 0)):
    return {"class": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax),
            "offsetMin": list(omin), "offsetMax": list(omax)}


def hud_template():
    objs = [{"name": "Hud", "components": [rect((0, 0), (1, 1))]}]

    def text(name, parent, amin, amax, omin, omax, txt, size, color=(1, 1, 1, 1), align="center", active=True):
        o = {"name": name, "parent": parent}
        if not active:
            o["active"] = False
        o["components"] = [rect(amin, amax, omin, omax),
                           {"class": "Text", "text": txt, "fontSize": size, "color": list(color), "align": align}]
        return o

    objs.append({"name": "RingIcon", "parent": "Hud", "components": [
        rect((0, 1), (0, 1), (40, -140), (140, -40)), {"class": "Image", "sprite": "ring_icon"}]})
    objs.append(text("RingCountText", "Hud", (0, 1), (0, 1), (160, -140), (460, -40), "0", 80, align="left"))
    # The middle of the top row is the banner's: the stage's name sits under the strip.
    objs.append(text("StageText", "Hud", (0.5, 1), (0.5, 1), (-300, -255), (300, -165), "Stage", 64))
    objs.append({"name": "HealthBack", "parent": "Hud", "components": [
        rect((1, 1), (1, 1), (-470, -120), (-40, -60)), {"class": "Image", "sprite": "bar", "color": [0, 0, 0, 0.45]}]})
    objs.append({"name": "HealthBar", "parent": "HealthBack", "components": [
        rect((0, 0), (1, 1), (6, 6), (-6, -6)),
        {"class": "FilledImage", "sprite": "bar", "fill": 1, "method": "horizontal", "color": [0.35, 0.9, 0.35, 1]}]})
    objs.append(text("HealthLabel", "Hud", (1, 1), (1, 1), (-470, -190), (-40, -125), "Lives", 40, align="right"))
    objs.append(text("Getcombo", "Hud", (0.5, 0.5), (0.5, 0.5), (-500, 120), (500, 260), "COMBO! +5", 110,
                     (1, 0.9, 0.2, 1), active=False))
    objs.append(text("cOMBOfILED", "Hud", (0.5, 0.5), (0.5, 0.5), (-500, 120), (500, 240), "Combo broken", 90,
                     (1, 0.4, 0.4, 1), active=False))
    objs.append(text("GetHiiUi", "Hud", (0.5, 0.5), (0.5, 0.5), (-400, -40), (400, 80), "Ouch!", 100,
                     (1, 0.3, 0.3, 1), active=False))
    objs.append(text("GetGold", "Hud", (0.5, 0.5), (0.5, 0.5), (-500, 260), (500, 400), "GOLD RING! +5", 100,
                     (1, 0.8, 0.1, 1), active=False))
    for name, title, note, color in (("FinishUI", "Finish!", "Counting your rings...", (0.1, 0.45, 0.8, 0.92)),
                                     ("FailUI", "Out of lives", "Back to the map", (0.65, 0.12, 0.12, 0.92))):
        objs.append({"name": name, "parent": "Hud", "active": False, "components": [
            rect((0.5, 0.5), (0.5, 0.5), (-520, -260), (520, 260)), {"class": "Image", "sprite": "panel", "color": list(color)}]})
        objs.append(text(name + "Title", name, (0, 0.5), (1, 1), (20, 0), (-20, -20), title, 120))
        objs.append(text(name + "Note", name, (0, 0), (1, 0.5), (20, 20), (-20, 0), note, 56))
    return {"template": "StageHud", "objects": objs}


class Stage:
    def __init__(self, number):
        self.number = number
        self.objects = []
        self.x = -30.0          # where the next segment starts
        self.count = {}
        self.best = 0           # rings a flawless run takes
        self.run = 0            # green rings in a row so far, for the combo bonus

    def add(self, template, x, y, **extra):
        self.count[template] = self.count.get(template, 0) + 1
        o = {"name": "%s%d" % (template, self.count[template]), "template": template,
             "position": [round(x, 3), round(y, 3), 0]}
        o.update(extra)
        self.objects.append(o)

    def greens(self, n):
        self.best += n
        self.run += n
        while self.run >= 5:
            self.best += 5
            self.run -= 5

    # Segments: each lays its objects from self.x onward and moves self.x past what it needs.
    def swim_rings(self, n=5):
        for i in range(n):
            self.add("RingGreen", self.x - 3.0 * i, SWIM_Y)
        self.greens(n)
        self.x -= 3.0 * n + 12

    def arc(self, n=5):
        # rings on the rising and falling path of a full leap released at self.x
        for i in range(n):
            t = 0.25 + 0.15 * i
            self.add("RingGreen", self.x - SPEED * t, leap_y(t))
        self.greens(n)
        self.x -= SPEED * 1.6 + 16

    def gold(self):
        t = FULL_JUMP / GRAVITY
        self.add("RingGold", self.x - SPEED * t, leap_y(t))
        self.best += 1 + 5
        self.x -= SPEED * 1.6 + 16

    def red(self):
        self.add("RingRed", self.x, SWIM_Y)
        self.run = 0
        self.x -= 14

    def buoy(self):
        self.x -= 18
        self.add("HitBuoy", self.x, WATER_Y + 0.9)
        self.x -= 48  # the leap over it lands about 20 units on; leave room to charge the next

    def iron(self):
        self.x -= 18
        self.add("Iron", self.x, WATER_Y + 1.5, scale=[1.5, 3, 3])
        self.x -= 48

    def wood(self):
        self.add("Wood", self.x, WATER_Y + 1.5)
        self.x -= 16

    def health(self):
        self.add("Health", self.x, SWIM_Y)
        self.x -= 14

    def spinner(self):
        self.add("Spinner", self.x, WATER_Y + 5)
        self.objects[-1]["position"][2] = 8
        self.x -= 6

    def training(self):
        self.add("TrainingBox", -12, WATER_Y + 4)


def layout(n):
    """The segments of stage n: gentle at first, denser and with more obstacles later."""
    rng = random.Random(1000 + n)
    easy = ["swim_rings", "arc", "swim_rings", "wood", "health"]
    hard = ["arc", "buoy", "iron", "red", "gold", "spinner", "arc", "buoy"]
    segments = 8 + n
    plan = []
    for i in range(segments):
        pool = easy if (i < 3 or rng.random() > min(0.25 + 0.04 * n, 0.7)) else hard
        plan.append(rng.choice(pool))
    if n == 1:
        plan = ["swim_rings", "arc", "wood", "swim_rings", "buoy", "arc", "health", "gold", "swim_rings", "arc"]
    if "gold" not in plan:
        plan.insert(len(plan) // 2, "gold")
    return plan


def stage_scene(n):
    s = Stage(n)
    if n == 1:
        s.training()
    for seg in layout(n):
        getattr(s, seg)()
    finish_x = s.x - 20
    s.add("Finish", finish_x, WATER_Y)
    s.objects[-1]["name"] = "Finish"

    thresholds = [max(1, round(s.best * f)) for f in (0.3, 0.55, 0.8)]
    length = -finish_x + 400
    head = [
        {"name": "Water", "tag": "Ground", "position": [-length / 2 + 50, WATER_Y - 0.5, 0],
         "scale": [length + 100, 1, 400],
         "components": [
            {"class": "Renderer", "mesh": "box", "texture": "water", "textureScale": [round(length / 12, 1), 33]},
            # a slow current along the swim
            {"class": "ScrollText", "Oneway": True, "scrollSpeed": 0.08},
            {"class": "Collider", "shape": "box", "size": [1, 1, 1]}]},
        {"name": "Player", "tag": "Player", "position": [0, WATER_Y + 1.0, 0], "components": [
            {"class": "RigidBody", "mass": MASS, "gravityScale": 2},
            {"class": "Player"},
            {"class": "PlayerMove", "PlayerAnim": "PlayerModel", "PlayerCapsuleOBj": "PlayerCapsule",
             "PlayerTransform": "Player", "PlayerCapsule": "PlayerCapsule", "Splash": "Splash",
             "PlayerMesh": "PlayerMesh", "RingCountText": "RingCountText", "HealthNomUI": "HealthBar",
             "SDdive": "dive", "SDjump": "jump", "SDgthit": "hit", "Doljm1": "doljm1", "Doljm2": "doljm2",
             "Doljm3": "doljm3", "COMboyeah": "combo", "Besi": "clang",
             "Getcombo": "Getcombo", "cOMBOfILED": "cOMBOfILED", "GetHiiUi": "GetHiiUi", "GetGold": "GetGold",
             "FinishUI": "FinishUI", "FailUI": "FailUI", "CamOBJ": "Camera",
             "NameLv": "Stage %d" % n, "StageText": "StageText",
             "GetRing1": thresholds[0], "GetRing2": thresholds[1], "GetRing3": thresholds[2],
             "Texture": ["skin%d" % i for i in range(1, 17)], "rend": "PlayerMesh", "Ads": "Ads"}]},
        {"name": "Character", "template": "Character", "parent": "Player"},
        {"name": "Camera", "template": "StageCamera"},
        {"name": "Hud", "template": "StageHud"},
        {"name": "Ads", "components": [{"class": "IklanFullScreen"}]},
    ]
    return {"scene": "Lv%d" % n, "objects": head + s.objects}, s.best, thresholds


def main():
    with open(os.path.join(SCENES, "templates", "StageHud.json"), "w") as f:
        f.write(dumps(hud_template()))
    for n in range(1, 20):
        scene, best, thresholds = stage_scene(n)
        with open(os.path.join(SCENES, "Lv%d.json" % n), "w") as f:
            f.write(dumps(scene))
        print("Lv%d: %d objects, best %d rings, stars at %s" % (n, len(scene["objects"]), best, thresholds))


if __name__ == "__main__":
    main()
