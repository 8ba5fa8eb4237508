#!/usr/bin/env python3
"""Writes the stage scenes Lv1..Lv19 and the stage HUD template from the stage descriptions.

tools/stages.txt describes each stage in one line: what it brings in, its look and its segments in the
order the character meets them (the character starts at x = 0 and swims toward -x at 25 units a
second). Rings meant to be taken in the air sit on the path of a full-charge leap, so a player who
leaps at the right moment threads them all. Run it again after changing a description:

    tools/make_stages.py            # rewrites scenes/Lv*.json and scenes/templates/StageHud.json
    tools/make_stages.py --check    # fails when the committed scene files differ from what it would write
"""
import json
import math
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "scenes")



def tuning(name):
    """A number of the character's swim and leap, read from the game's own header so it is written once."""
    header = os.path.join(ROOT, "game", "stage", "player_tuning.hpp")
    with open(header) as f:
        m = re.search(r"inline constexpr float %s = ([0-9]+(?:\.[0-9]*)?)f;" % name, f.read())
    if not m:
        raise SystemExit("make_stages.py: no 'inline constexpr float %s = <number>f;' in %s" % (name, header))
    return float(m.group(1))


SPEED = tuning("kSwimSpeed")                   # PlayerMove.movespeed
MASS = 260.0                                   # the character's rigid body
GRAVITY = 9.81 * 2.0                           # gravity scale 2
FULL_JUMP = tuning("kFullCharge") / MASS       # launch speed of a full charge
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


# The band of the stage's name and banner texts, from the top middle of the HUD (reference pixels): under
# the ad banner strip (150 high), above the top of a full leap (the character's box reaches 273 from the
# top), and between the star bar's labels and the lives; a little right of the middle, where the band is
# widest at every aspect from 16:9 to a phone's.
BAND_MIN, BAND_MAX = (-330, -255), (500, -152)


def hud_template():
    objs = [{"name": "Hud", "components": [
        rect((0, 0), (1, 1)), {"class": "StagePause", "PauseButton": "PauseButton", "PausePanel": "PausePanel"}]}]

    def text(name, parent, amin, amax, omin, omax, txt, size, color=(1, 1, 1, 1), align="center", active=True):
        o = {"name": name, "parent": parent}
        if not active:
            o["active"] = False
        o["components"] = [rect(amin, amax, omin, omax),
                           {"class": "Text", "text": txt, "fontSize": size, "color": list(color), "align": align}]
        return o

    objs.append({"name": "RingIcon", "parent": "Hud", "components": [
        rect((0, 1), (0, 1), (40, -140), (140, -40)), {"class": "Image", "sprite": "ring_icon"},
        {"class": "RingMarker", "MarkedSprite": "ring_icon_marked"}]})
    objs.append(text("RingCountText", "Hud", (0, 1), (0, 1), (160, -140), (460, -40), "0", 80, align="left"))
    # The middle of the top row is the ad banner's. Under it, above the highest point a full leap takes
    # the character to, runs the band where the stage's name and the banner texts print, clear of the
    # character and of the counters on either side; a banner text shown takes the band from the name.
    objs.append(text("StageText", "Hud", (0.5, 1), (0.5, 1), BAND_MIN, BAND_MAX, "Stage", 64))
    # The stars as a goal: a bar that fills with the rings toward the third star, with a notch at each
    # star's threshold (placed and labelled from the stage's own thresholds when the stage starts).
    objs.append({"name": "StarBar", "parent": "Hud", "components": [
        rect((0, 1), (0, 1), (60, -196), (560, -172)), {"class": "Image", "sprite": "bar", "color": [0, 0, 0, 0.5]},
        {"class": "StarBar", "Player": "Player", "Fill": "StarFill", "Notch1": "StarNotch1", "Notch2": "StarNotch2",
         "Notch3": "StarNotch3", "Label1": "StarLabel1", "Label2": "StarLabel2", "Label3": "StarLabel3",
         "LitSprite": "star_on", "DimSprite": "star_off"}]})
    objs.append({"name": "StarFill", "parent": "StarBar", "components": [
        rect((0, 0), (1, 1), (4, 4), (-4, -4)),
        {"class": "FilledImage", "sprite": "bar", "fill": 0, "method": "horizontal", "color": [1.0, 0.8, 0.2, 1]}]})
    for i in (1, 2, 3):
        objs.append({"name": "StarNotch%d" % i, "parent": "StarBar", "components": [
            rect((1, 0.5), (1, 0.5), (-30, -30), (30, 30)), {"class": "Image", "sprite": "star_off"}]})
        objs.append(text("StarLabel%d" % i, "StarNotch%d" % i, (0.5, 0), (0.5, 0), (-70, -52), (70, -4), "0", 40))
    # The lives bar leaves the top right corner to the pause button and the middle to the banner strip;
    # its fill uncovers one heart a life.
    objs.append({"name": "HealthBack", "parent": "Hud", "components": [
        rect((1, 1), (1, 1), (-440, -140), (-200, -60)), {"class": "Image", "sprite": "heart_strip", "color": [0, 0, 0, 0.45]}]})
    objs.append({"name": "HealthBar", "parent": "HealthBack", "components": [
        rect((0, 0), (1, 1)),
        {"class": "FilledImage", "sprite": "heart_strip", "fill": 1, "method": "horizontal", "color": [1.0, 0.3, 0.4, 1]}]})
    objs.append(text("HealthLabel", "Hud", (1, 1), (1, 1), (-460, -200), (-200, -140), "Lives", 40, align="right"))
    # The jump gauge, shown while the pointer is held: it fills with the charge and lights FULL at the cap.
    objs.append({"name": "ChargeMeter", "parent": "Hud", "components": [
        {"class": "ChargeMeter", "Player": "Player", "Gauge": "ChargeGauge", "Fill": "ChargeFill", "FullMark": "ChargeFull"}]})
    objs.append({"name": "ChargeGauge", "parent": "Hud", "components": [
        rect((0, 0.5), (0, 0.5), (70, -300), (170, 220)), {"class": "Image", "sprite": "bar", "color": [0, 0, 0, 0.5]}]})
    objs.append({"name": "ChargeFill", "parent": "ChargeGauge", "components": [
        rect((0, 0), (1, 1), (10, 10), (-10, -10)),
        {"class": "FilledImage", "sprite": "bar", "fill": 0, "method": "vertical", "color": [0.3, 0.85, 1.0, 1]}]})
    objs.append({"name": "ChargeTop", "parent": "ChargeGauge", "components": [
        rect((0, 1), (1, 1), (-14, -6), (14, 6)), {"class": "Image", "sprite": "bar", "color": [1, 1, 1, 0.9]}]})
    objs.append(text("ChargeLabel", "ChargeGauge", (0.5, 0), (0.5, 0), (-120, -70), (120, -10), "JUMP", 44))
    objs.append(text("ChargeFull", "ChargeGauge", (0.5, 1), (0.5, 1), (-120, 14), (120, 84), "FULL", 56, (1, 0.85, 0.2, 1)))
    # The how-to line, shown by stage 1's training zone while the character is in it; low on the right,
    # where it covers neither the character (left of the middle), the top corners (counters, lives,
    # pause) nor the banners in the middle.
    objs.append({"name": "HowToHint", "parent": "Hud", "active": False, "components": [
        rect((1, 0), (1, 0), (-1160, 40), (-40, 150)), {"class": "Image", "sprite": "bar", "color": [0, 0, 0, 0.5]}]})
    objs.append(text("HowToHintText", "HowToHint", (0, 0), (1, 1), (30, 0), (-30, 0), "Hold to dive, release to leap", 60))
    for name, words, size, color in (("Getcombo", "COMBO! +5", 96, (1, 0.9, 0.2, 1)),
                                     ("cOMBOfILED", "Combo broken", 80, (1, 0.4, 0.4, 1)),
                                     ("GetHiiUi", "Ouch!", 96, (1, 0.3, 0.3, 1)),
                                     ("GetGold", "GOLD RING! +5", 80, (1, 0.8, 0.1, 1))):
        objs.append(text(name, "Hud", (0.5, 1), (0.5, 1), BAND_MIN, BAND_MAX, words, size, color, active=False))
    objs.append({"name": "BannerBand", "parent": "Hud", "components": [
        {"class": "BannerBand", "Title": "StageText", "Banner1": "Getcombo", "Banner2": "cOMBOfILED",
         "Banner3": "GetHiiUi", "Banner4": "GetGold"}]})
    # Opaque panels; their notes say what comes next and are no buttons, so they read as plain lines.
    for name, title, note, color in (("FinishUI", "Finish!", "Counting your rings...", (0.1, 0.45, 0.8, 1)),
                                     ("FailUI", "Out of lives", "Back to the map", (0.65, 0.12, 0.12, 1))):
        objs.append({"name": name, "parent": "Hud", "active": False, "components": [
            rect((0.5, 0.5), (0.5, 0.5), (-520, -260), (520, 260)), {"class": "Image", "sprite": "panel", "color": list(color)}]})
        if name == "FinishUI":
            # The finish counts the stage's rings up and lights the stars they earn, under its title.
            objs[-1]["components"].append({"class": "FinishTally", "Count": "FinishUICount", "Star1": "FinishUIStar1",
                                           "Star2": "FinishUIStar2", "Star3": "FinishUIStar3", "LitSprite": "star_on"})
            objs.append(text(name + "Title", name, (0, 1), (1, 1), (20, -150), (-20, -20), title, 110))
            for i in (1, 2, 3):
                objs.append({"name": "FinishUIStar%d" % i, "parent": name, "components": [
                    rect((0.5, 0.5), (0.5, 0.5), (-180 + 130 * (i - 1), 0), (-80 + 130 * (i - 1), 100)),
                    {"class": "Image", "sprite": "star_off"}]})
            objs.append(text(name + "Count", name, (0.5, 0.5), (0.5, 0.5), (-300, -110), (300, -15), "0 rings", 64))
            objs.append(text(name + "Note", name, (0, 0), (1, 0), (20, 30), (-20, 110), note, 44, (1, 0.9, 0.86, 1)))
            continue
        objs.append(text(name + "Title", name, (0, 0.5), (1, 1), (20, 0), (-20, -20), title, 120))
        objs.append(text(name + "Note", name, (0, 0), (1, 0.5), (20, 20), (-20, 0), note, 48, (1, 0.9, 0.86, 1)))
    pause_hud(objs, text)
    return {"template": "StageHud", "objects": objs}


def pause_hud(objs, text):
    """The pause button in the top right corner (the back and pause keys press it too) and its panel,
    last so it covers the whole HUD. Buttons are 140 reference pixels: 50 CSS pixels on a phone on its side."""
    def act(action):
        return [{"object": "Hud", "component": "StagePause", "action": action}]

    objs.append({"name": "PauseButton", "parent": "Hud", "components": [
        rect((1, 1), (1, 1), (-180, -180), (-40, -40)), {"class": "Image", "sprite": "button", "color": [0.05, 0.2, 0.4, 0.55]},
        {"class": "Button", "back": True, "pause": True, "onClick": act("Pause")}]})
    for side, x0, x1 in (("Left", -30, -8), ("Right", 8, 30)):
        objs.append({"name": "PauseBar" + side, "parent": "PauseButton", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (x0, -36), (x1, 36)), {"class": "Image", "sprite": "bar", "color": [1, 1, 1, 1]}]})
    objs.append({"name": "PausePanel", "parent": "Hud", "active": False, "components": [
        rect((0, 0), (1, 1)), {"class": "Image", "sprite": "fade", "color": [0.01, 0.03, 0.08, 0.75]}]})
    objs.append({"name": "PauseBox", "parent": "PausePanel", "components": [
        rect((0.5, 0.5), (0.5, 0.5), (-450, -330), (450, 330)), {"class": "Image", "sprite": "panel", "color": [0.08, 0.26, 0.5, 1]}]})
    objs.append(text("PauseTitle", "PauseBox", (0.5, 1), (0.5, 1), (-400, -150), (400, -40), "PAUSED", 96))
    for name, label, anchor, y0, color, action, back in (
            ("ResumeButton", "RESUME", 0.5, -40, (0.25, 0.72, 0.35, 1), "Resume", True),
            ("StageMapButton", "STAGE MAP", 0, 50, (0.16, 0.55, 0.88, 1), "StageMap", False)):
        button = {"class": "Button", **({"back": True, "pause": True} if back else {}), "onClick": act(action)}
        objs.append({"name": name, "parent": "PauseBox", "components": [
            rect((0.5, anchor), (0.5, anchor), (-300, y0), (300, y0 + 140)),
            {"class": "Image", "sprite": "button", "color": list(color)}, button]})
        objs.append(text(name + "Label", name, (0, 0), (1, 1), (8, 8), (-8, -8), label, 56))



APEX = FULL_JUMP / GRAVITY   # seconds from a full leap's take-off to its top
SPIN_SPEED = 90.0            # the spinner's turn, degrees per second


class Stage:
    def __init__(self, number):
        self.number = number
        self.objects = []
        self.x = -30.0          # where the next segment starts
        self.count = {}
        self.greens = 0
        self.afloat = 0         # green rings on the water line, which a run without a press swims through
        self.golds = 0
        self.healths = 0

    def add(self, template, x, y, **extra):
        self.count[template] = self.count.get(template, 0) + 1
        o = {"name": "%s%d" % (template, self.count[template]), "template": template,
             "position": [round(x, 3), round(y, 3), 0]}
        o.update(extra)
        self.objects.append(o)
        if template == "RingGreen":
            self.greens += 1
        elif template == "RingGold":
            self.golds += 1
        elif template == "Health":
            self.healths += 1
        return o

    def offer(self):
        """Rings a flawless run counts: every green ring, a bonus of five for each five in a row (red
        rings are leapt over, so the row never breaks), each gold ring with its bonus, each health ring."""
        return self.greens + 5 * (self.greens // 5) + 6 * self.golds + self.healths

    def idle(self):
        """The most rings a run without a single press can count: the green rings on the water line with
        their bonus for each five in a row, and the health pickups (red rings on the water only take away)."""
        return self.afloat + 5 * (self.afloat // 5) + self.healths

    # Segments: each lays its objects from self.x onward and moves self.x past what it needs.
    def leap(self, times, gold_at=None):
        """Green rings (a gold one at `gold_at`) on the path of a full leap released at self.x."""
        for i, t in enumerate(times):
            self.add("RingGold" if i == gold_at else "RingGreen", self.x - SPEED * t, leap_y(t))
        self.x -= SPEED * 1.6 + 16  # the leap lands about 39 units on; leave room to charge the next

    def swim(self, n):
        for i in range(n):
            self.add("RingGreen", self.x - 3.0 * i, SWIM_Y)
        self.afloat += n
        self.x -= 3.0 * n + 12

    def arc(self, n):
        self.leap([APEX + 0.17 * (i - (n - 1) / 2) for i in range(n)])

    def wide(self, n):
        self.leap([0.15 + (1.4 - 0.15) * i / (n - 1) for i in range(n)])

    def gold(self):
        self.leap([APEX], gold_at=0)

    def goldarc(self):
        self.leap([APEX - 0.4, APEX - 0.2, APEX, APEX + 0.2, APEX + 0.4], gold_at=2)

    def under(self, template, y, rings, **extra):
        """An object on the water at the top of a leap, and `rings` rings around that top (none: the
        leap over it is the whole point)."""
        at = self.x - SPEED * APEX
        self.add(template, at, y, **extra)
        if rings:
            self.arc(rings)
        else:
            self.x -= SPEED * 1.6 + 16

    def red(self, rings=3):
        self.under("RingRed", SWIM_Y, rings)

    def buoy(self, rings=3):
        self.under("HitBuoy", WATER_Y + 0.9, rings)

    def iron(self, rings=3):
        self.under("Iron", WATER_Y + 1.5, rings, scale=[1.5, 3, 3])

    def spinner(self, rings=3):
        # The character meets the blade a whole number of seconds after the start; the blade turns a
        # half turn in two seconds, so whichever way it turns it stands upright across the water then.
        hub = self.x - SPEED * APEX
        arrive = math.ceil(-hub / SPEED)
        self.x -= arrive * SPEED + hub  # on to the next whole second (never back)
        hub = self.x - SPEED * APEX
        angle = (-SPIN_SPEED * arrive) % 180
        self.add("Spinner", hub, WATER_Y, rotation=[round(angle, 3), 0, 0])
        if rings:
            self.arc(rings)
        else:
            self.x -= SPEED * 1.6 + 16

    def wood(self):
        self.add("Wood", self.x, WATER_Y + 1.5)
        self.x -= 16

    def health(self):
        self.add("Health", self.x, SWIM_Y)
        self.x -= 14

    def gap(self, n):
        self.x -= n

    def training(self):
        # The zone (76 units long, as its template has it) runs from just ahead of the start to where
        # stage 1's first leap is released, so its how-to line stays up until the player has to act.
        self.add("TrainingBox", -1.5 - 38, WATER_Y + 4)

    def segment(self, word):
        name = word.rstrip("0123456789")
        number = word[len(name):]
        step = getattr(self, name, None) if name in SEGMENTS else None
        if step is None:
            raise SystemExit("tools/stages.txt: stage %d: unknown segment '%s'" % (self.number, word))
        if number:
            step(int(number))
        else:
            step()


SEGMENTS = {"swim", "arc", "wide", "gold", "goldarc", "red", "buoy", "iron", "spinner", "wood", "health", "gap",
            "training"}

# What share of a flawless run the first two stars ask for, and how many rings short of a flawless run
# the third star still forgives: it needs a good run, not a perfect one, and the later the stage, the
# less it forgives (a missed ring of a five-ring row costs six with the row's bonus).
STAR_SHARES = (0.4, 0.7)
# The second star asks at least this share of a flawless run less than the third.
STAR_SPACING = 0.12
# The first star also asks for this many rings more than a run without a single press counts: a star is
# earned by leaping, never by letting the character swim along.
IDLE_MARGIN = 5


# The slow motions of a flawless run: each five green rings in a row pay a combo (time scale 0.3 for 0.5
# scaled seconds), each gold ring one at 0.5 for 0.5. A stage spends at most this share of its real
# time slowed, so the slow motion stays a reward rather than the pace of the stage.
COMBO_SLOW = (0.3, 0.5)
GOLD_SLOW = (0.5, 0.5)
MOST_SLOW_SHARE = 0.25


def slow_share(seconds, combos, golds):
    """The share of a flawless run's real time spent in slow motion, when `seconds` of swimming (scaled
    time) hold `combos` combos and `golds` gold rings (slow motions that overlap counted apart)."""
    slow = combos * COMBO_SLOW[1] / COMBO_SLOW[0] + golds * GOLD_SLOW[1] / GOLD_SLOW[0]
    scaled = combos * COMBO_SLOW[1] + golds * GOLD_SLOW[1]
    return slow / (seconds - scaled + slow)


def third_star_slack(n):
    return round(13 - 6 * (n - 1) / 18)


# The three looks, one for each band of stages: the camera template brings the sky, the light and the
# fog; the water takes a colour, a size of its wave pattern (units per repeat) and a current.
LOOKS = {
    "calm": {"camera": "StageCamera", "water": None, "pattern": 12, "current": 0.08},
    "dusk": {"camera": "StageCameraDusk", "water": [1, 0.74, 0.66, 1], "pattern": 8, "current": 0.12},
    "night": {"camera": "StageCameraNight", "water": [0.45, 0.55, 0.9, 1], "pattern": 18, "current": 0.05},
}


def read_descriptions():
    stages = {}
    with open(os.path.join(ROOT, "tools", "stages.txt")) as f:
        for line_no, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = [p.strip() for p in line.split("|")]
            if len(parts) != 4 or not parts[0].startswith("Lv"):
                raise SystemExit("tools/stages.txt:%d: expected 'LvN | brings in | look | segments'" % line_no)
            n = int(parts[0][2:])
            if parts[2] not in LOOKS:
                raise SystemExit("tools/stages.txt:%d: unknown look '%s' (%s)" % (line_no, parts[2], ", ".join(LOOKS)))
            stages[n] = {"teaches": parts[1], "look": parts[2], "segments": parts[3].split()}
    missing = [n for n in range(1, 20) if n not in stages]
    if missing:
        raise SystemExit("tools/stages.txt: no description for stage(s) %s" % missing)
    return stages


def stage_scene(n, description):
    s = Stage(n)
    for word in description["segments"]:
        s.segment(word)
    finish_x = s.x - 60  # the last bonus is paid before the finish counts the rings
    s.add("Finish", finish_x, WATER_Y)
    s.objects[-1]["name"] = "Finish"

    offer = s.offer()
    thresholds = [max(1, round(offer * share)) for share in STAR_SHARES] + [offer - third_star_slack(n)]
    thresholds[0] = max(thresholds[0], s.idle() + IDLE_MARGIN)
    # The stars stand apart on the stage's star bar, whose notches sit at the thresholds.
    thresholds[1] = min(thresholds[1], thresholds[2] - round(offer * STAR_SPACING))
    if not thresholds[0] < thresholds[1] < thresholds[2] <= offer:
        raise SystemExit("tools/stages.txt: stage %d: the stars at %s do not rise toward the %d rings on offer" %
                         (n, thresholds, offer))
    length = -finish_x + 400
    look = LOOKS[description["look"]]
    water = {"class": "Renderer", "mesh": "box", "texture": "water",
             "textureScale": [round(length / look["pattern"], 1), round(400 / look["pattern"])]}
    if look["water"]:
        water["color"] = look["water"]
    head = [
        {"name": "Water", "tag": "Ground", "position": [-length / 2 + 50, WATER_Y - 0.5, 0],
         "scale": [length + 100, 1, 400],
         "components": [
            water,
            # a slow current along the swim
            {"class": "ScrollText", "Oneway": True, "scrollSpeed": look["current"]},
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
        {"name": "Camera", "template": look["camera"]},
        {"name": "Hud", "template": "StageHud"},
        {"name": "Ads", "components": [{"class": "IklanFullScreen"}]},
    ]
    seconds = -finish_x / SPEED
    share = slow_share(seconds, s.greens // 5, s.golds)
    if share > MOST_SLOW_SHARE:
        raise SystemExit("tools/stages.txt: stage %d: a flawless run spends %.0f %% of its time in slow motion "
                         "(%d combos, %d gold rings in %.0f s); at most %.0f %%: fewer rows of rings, or more room "
                         "between them" % (n, share * 100, s.greens // 5, s.golds, seconds, MOST_SLOW_SHARE * 100))
    return {"scene": "Lv%d" % n, "objects": head + s.objects}, offer, thresholds, seconds, s.idle(), share


def main():
    check = "--check" in sys.argv[1:]
    outputs = {os.path.join(SCENES, "templates", "StageHud.json"): dumps(hud_template())}
    lines = []
    for n, description in sorted(read_descriptions().items()):
        scene, offer, thresholds, seconds, idle, share = stage_scene(n, description)
        outputs[os.path.join(SCENES, "Lv%d.json" % n)] = dumps(scene)
        lines.append("Lv%d: %s; %d objects, %.0f s of swimming, %.0f %% of it slowed, %d rings on offer (at most %d "
                     "without a press), stars at %s" % (n, description["teaches"], len(scene["objects"]), seconds,
                                                        share * 100, offer, idle, thresholds))
    stale = []
    for path, text in outputs.items():
        if check:
            try:
                with open(path) as f:
                    if f.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
        else:
            with open(path, "w") as f:
                f.write(text)
    if check:
        if stale:
            print("stale (run tools/make_stages.py): " + ", ".join(os.path.relpath(p, ROOT) for p in stale))
            return 1
        return 0
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
