#!/usr/bin/env python3
"""Writes the SVGs of the physics toys (1000, 1001, 1002, 1022), the sound
gadgets (1008, 1037, 1038, 1042-1045) and the ten stickers (1052-1061).

Run it from this folder: python3 toys-artwork.py. The frames' places that the
code reads (the drop chamber's 19 positions, the cannon's muzzle, the meter
bars) are printed for resources/tables/toys.txt."""

import math

OUT = "#111111"
PHYS = ("#33cc66", "#66ff99", "#339933")   # physics toys: green
SOUND = ("#cc3366", "#ff6699", "#993366")  # sound gadgets: raspberry


def r(x, y, w, h, fill, rx=0, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{extra}/>'


def panel(x, y, w, h, colours, rx=5):
    body, light, dark = colours
    return (r(x, y, w, h, OUT, rx) + r(x + 1, y + 1, w - 2, h - 2, light, max(rx - 1, 0)) +
            r(x + 2, y + 2, w - 3, h - 3, dark, max(rx - 1, 0)) + r(x + 2, y + 2, w - 4, h - 4, body, max(rx - 2, 0)))


def pin(x, y, side, W):
    """A metal stub centred on pin row y at the left (side 'in') or right edge."""
    x0 = 0 if side == "in" else W - 10
    return r(x0, y - 2, 10, 5, OUT) + r(x0 + 1, y - 1, 8, 3, "#999999") + r(x0 + 1, y - 1, 8, 1, "#dddddd")


def frame(n, x, y, w, h, content, vx=0, vy=0):
    return (f'  <svg data-frame="{n}" x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{vx} {vy} {w} {h}">\n'
            f'    {content}\n  </svg>\n')


def sheet(path, title, frames):
    """frames: list of (w, h, content[, vx, vy]); laid out in rows on the sheet."""
    x = y = rowh = 0
    width = 0
    parts = []
    for i, f in enumerate(frames, 1):
        w, h, content = f[0], f[1], f[2]
        vx, vy = (f[3], f[4]) if len(f) > 3 else (0, 0)
        if x and x + w > 640:
            x, y, rowh = 0, y + rowh + 2, 0
        parts.append(frame(i, x, y, w, h, content, vx, vy))
        x += w + 2
        rowh = max(rowh, h)
        width = max(width, x)
    with open(path, "w", encoding="utf-8") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{width}" height="{y + rowh}">\n  <title>{title}</title>\n')
        f.writelines(parts)
        f.write("</svg>\n")


def circle(cx, cy, rad, fill, stroke=OUT, sw=1.5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{rad}" fill="{fill}"{s}{extra}/>'


def path(d, fill="none", stroke=OUT, sw=2, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def g(content, tx=0, ty=0, scale=1.0):
    return f'<g transform="translate({tx} {ty}) scale({scale})">{content}</g>'


positions = {}

# ---------------------------------------------------------------- pendulum 1000
W, H = 165, 118
body = (pin(4, 81, "in", W) + pin(161, 81, "out", W) + panel(8, 2, 149, 114, PHYS) +
        r(18, 10, 129, 98, OUT, 3) + r(19, 11, 127, 96, "#003366", 2) +
        # the stars of the night sky behind the swing
        "".join(r(x, y, 1, 1, "#ffffcc") for x, y in [(30, 20), (130, 25), (40, 60), (120, 70), (60, 30), (110, 45), (28, 90), (138, 96)]) +
        # the ground and the beam with its pivot
        r(19, 104, 127, 3, "#996633") + r(19, 104, 127, 1, "#cc9966") +
        r(40, 12, 89, 6, OUT, 2) + r(41, 13, 87, 4, "#cccccc") + r(41, 13, 87, 1, "#ffffff") +
        r(80, 17, 9, 6, OUT, 1) + r(81, 18, 7, 4, "#999999") + circle(84.5, 21.5, 1.5, "#ffff00", OUT, 1))
bob = circle(8.5, 8.5, 7, "#ff3333", OUT, 1.5) + circle(6, 6, 2, "#ff9999", None)
sheet("1000-pendul.svg", "Pendul", [(W, H, body), (17, 17, bob)])
positions[1000] = [(21, 84)]

# ---------------------------------------------------------------- drop chamber 1001
W, H = 199, 152
FLOOR = 140
TOP = 32
tube = (r(70, 22, 60, 120, OUT, 2) + r(71, 23, 58, 118, "#ccffff") + r(74, 23, 4, 118, "#ffffff") +
        "".join(r(131, y, 4, 1, OUT) for y in range(40, 140, 10)) +
        r(71, FLOOR, 58, 2, "#666666"))
body = (pin(4, 30, "in", W) + pin(195, 33, "out", W) + panel(8, 2, 183, 148, PHYS) + tube +
        # the trap mechanism at the top and the lamp for "landed"
        r(64, 14, 72, 9, OUT, 2) + r(65, 15, 70, 7, "#999999") + r(65, 15, 70, 1, "#dddddd") +
        path("M10 30.5 H64", sw=2) + path("M136 33.5 H189", sw=2) +
        circle(160, 33.5, 6, "#ffcc00") + circle(158, 31.5, 2, "#ffff99", None) +
        r(20, 60, 36, 70, OUT, 3) + r(21, 61, 34, 68, "#ffffff", 2) +
        "".join(path(f"M26 {y}.5 H50", stroke="#999999", sw=1) for y in range(70, 126, 8)))
DOORS_AT = (24, 68)  # v, h


def doors(angle):
    """The two trap doors, hinged at the tube's walls, open by `angle` degrees."""
    out = ""
    for hx, sgn in ((3, 1), (61, -1)):
        a = math.radians(angle)
        ex, ey = hx + sgn * 28 * math.cos(a), 4 + 28 * math.sin(a)
        out += path(f"M{hx} 4 L{ex:.1f} {ey:.1f}", stroke=OUT, sw=4) + path(f"M{hx} 4 L{ex:.1f} {ey:.1f}", stroke="#cc9966", sw=2)
    return out


def feather():
    return (path("M3 27 C 4 18, 9 6, 14 2 C 15 10, 11 20, 3 27 Z", fill="#ffffff", sw=1.5) +
            path("M3 27 L 13 4", stroke="#999999", sw=1))


def elephant():
    return (r(3, 8, 26, 17, "#999999", 8, f' stroke="{OUT}" stroke-width="1.5"') +
            circle(28, 12, 7, "#999999") + path("M33 14 C 36 20, 35 26, 33 29", stroke=OUT, sw=4) +
            path("M33 14 C 36 20, 35 26, 33 29", stroke="#999999", sw=2) +
            r(6, 22, 5, 8, "#999999", 1, f' stroke="{OUT}" stroke-width="1"') +
            r(20, 22, 5, 8, "#999999", 1, f' stroke="{OUT}" stroke-width="1"') +
            path("M21 9 C 17 10, 17 17, 22 18", fill="#cccccc", sw=1.2) + circle(30, 10, 1, OUT, None))


def ball():
    return circle(7, 7, 6, "#ff6600", OUT, 1.5) + path("M2 7 H12 M7 1.5 V12.5", stroke="#ffffff", sw=1)


OBJECTS = [("fjer", feather, 16, 29, 79), ("elefant", elephant, 37, 31, 77), ("bold", ball, 14, 14, 94)]
frames = [(W, H, body), (64, 20, doors(0)), (64, 34, doors(80))]
drop_positions = [DOORS_AT]
for name, draw, w, h, fall in OBJECTS:
    start = (TOP, 100 - w // 2)
    for phase in range(4):
        # door and object together, the doors opening
        frames.append((64, TOP - DOORS_AT[0] + h + 2, doors(phase * 12) + g(draw(), 32 - w // 2, TOP - DOORS_AT[0])))
        drop_positions.append(DOORS_AT)
    frames.append((w, h, draw()))
    drop_positions.append(start)
    assert TOP + fall + h == FLOOR, (name, TOP + fall + h)
    landed = draw() if name != "bold" else path("M1 13 C 1 5, 13 5, 13 13 Z", fill="#ff6600", sw=1.5)
    frames.append((w, h, landed))
    drop_positions.append((TOP + fall, 100 - w // 2))
sheet("1001-tyngdekammer.svg", "Tyngdekraftkammeret", frames)
positions[1001] = drop_positions

# ---------------------------------------------------------------- cannon 1002
W, H = 199, 104
MUZZLE = (20, 22)  # v, h of the ball's top-left as it leaves
body = (pin(4, 42, "in", W) + pin(195, 43, "out", W) + panel(8, 2, 183, 100, PHYS) +
        r(12, 6, 175, 92, "#99ccff", 3) +
        path("M12 96 H187", stroke="#339933", sw=6) +
        # the cliff with the cannon on top
        path("M11 34 H32 L38 96 H11 Z", fill="#996633", sw=1.5) + path("M13 40 H30 M13 60 H33 M13 80 H35", stroke="#663300", sw=1) +
        r(11, 27, 11, 8, "#333333", 2) + circle(16, 32, 4, "#663300", OUT, 1.5) +
        path("M9 30 L 21 21 L 23 28 L 11 36 Z", fill="#444444", sw=1.5) +
        path("M12 42.5 H16", sw=2) + path("M170 43.5 H189", sw=2) + r(170, 36, 10, 14, "#ffcc00", 2, f' stroke="{OUT}" stroke-width="1"') +
        path("M60 96 Q 62 88 64 96 M120 96 Q 123 86 126 96", stroke="#006600", sw=2))
flash = path("M0 6 L 6 0 L 8 4 L 14 2 L 10 7 L 14 12 L 8 10 L 6 14 Z", fill="#ffcc00", sw=1)
cannonball = circle(5, 5, 4, "#333333", OUT, 1.5) + circle(3.5, 3.5, 1, "#cccccc", None)
sheet("1002-kanon.svg", "Kanon", [(W, H, body), (14, 14, flash), (10, 10, cannonball)])
positions[1002] = [MUZZLE]

# ---------------------------------------------------------------- planets 1022
W, H = 116, 112
PLANETS = [  # colour, radius, extra
    ("#999999", 14, "craters"), ("#ffcc66", 22, ""), ("#3366cc", 24, "land"), ("#cc6633", 18, ""),
    ("#cc9966", 34, "bands"), ("#ffcc99", 26, "ring"), ("#99ffff", 24, ""), ("#3366ff", 24, ""),
    ("#cccc99", 10, "")]


def planet(colour, rad, extra):
    cx, cy = 53, 50
    s = ""
    if extra == "ring":
        s += f'<ellipse cx="{cx}" cy="{cy}" rx="{rad + 14}" ry="7" fill="none" stroke="#cc9966" stroke-width="3"/>'
    s += circle(cx, cy, rad, colour, OUT, 1.5)
    if extra == "land":
        s += path(f"M{cx - 14} {cy - 12} q 8 -6 14 2 q 4 10 -6 14 z M{cx + 4} {cy + 6} q 10 -4 12 6 q -6 8 -12 2 z",
                  fill="#33cc33", stroke=None)
        s += f'<ellipse cx="{cx}" cy="{cy - rad + 4}" rx="10" ry="3" fill="#ffffff"/>'
    if extra == "bands":
        for dy, c in ((-16, "#996633"), (-6, "#ffcc99"), (4, "#996633"), (14, "#ffcc99")):
            half = math.sqrt(max(rad * rad - dy * dy, 0)) - 1
            s += r(f"{cx - half:.0f}", cy + dy - 2, f"{2 * half:.0f}", 4, c)
        s += f'<ellipse cx="{cx + 10}" cy="{cy + 10}" rx="6" ry="4" fill="#cc3300"/>'
    if extra == "craters":
        s += circle(cx - 4, cy - 4, 3, "#666666", None) + circle(cx + 5, cy + 4, 2, "#666666", None)
    if extra == "ring":
        s += path(f"M{cx - rad - 14} {cy} A {rad + 14} 7 0 0 0 {cx + rad + 14} {cy}", stroke="#cc9966", sw=3)
    s += circle(cx - rad * 0.4, cy - rad * 0.4, max(rad * 0.2, 1.5), "#ffffff", None, extra=' fill-opacity="0.6"')
    return s


body = (pin(112, 54, "out", W) + panel(2, 2, 106, 108, PHYS) + r(8, 7, 90, 102, OUT, 2) + r(9, 8, 88, 100, "#000033") +
        "".join(r(x, y, 1, 1, "#ffffff") for x, y in [(14, 14), (90, 20), (20, 80), (86, 86), (50, 12), (30, 40), (80, 60)]) +
        r(9, 94, 88, 14, "#000000"))
extras = [circle(8, 8, 7, "#ffcc00", "#ff6600", 1.5), circle(6, 6, 5, "#cccccc", OUT, 1),
          path("M1 13 L 9 5", stroke="#ccffff", sw=2) + circle(11, 3, 2.5, "#ffffff", None),
          path("M6 0 L7.5 4.5 L12 6 L7.5 7.5 L6 12 L4.5 7.5 L0 6 L4.5 4.5 Z", fill="#ffff66", sw=0.8)]
frames = [(W, H, planet(*p)) for p in PLANETS] + [(16, 16, e) for e in extras] + [(W, H, body)]
sheet("1022-solsystem.svg", "Solsystem", frames)

# ---------------------------------------------------------------- sound sources
def speaker_grille(x, y):
    return r(x, y, 10, 14, OUT, 2) + r(x + 1, y + 1, 8, 12, "#333333", 1) + "".join(
        r(x + 2, y + 3 + 3 * i, 6, 1, "#999999") for i in range(3))


def waves(x, y):
    return "".join(path(f"M{x + 4 * i} {y - 4 - 2 * i} q {3 + i} {4 + 2 * i} 0 {8 + 4 * i}", stroke="#ffff00", sw=2)
                   for i in range(3))


def dog_face():
    return (path("M6 8 C 0 10, 0 24, 6 26 Z", fill="#663300", sw=1.5) + path("M34 8 C 40 10, 40 24, 34 26 Z", fill="#663300", sw=1.5) +
            circle(20, 18, 14, "#cc9966") + f'<ellipse cx="20" cy="25" rx="8" ry="6" fill="#ffcc99"/>' +
            circle(14, 14, 2, OUT, None) + circle(26, 14, 2, OUT, None) + circle(20, 22, 2.5, OUT, None) +
            path("M16 27 Q 20 31 24 27", sw=1.5))


def cat_face():
    return (path("M8 12 L 8 0 L 18 7 Z M32 12 L 32 0 L 22 7 Z", fill="#ff9933", sw=1.5) + circle(20, 19, 14, "#ff9933") +
            path("M9 16 L 11 16 M29 16 L 31 16", sw=1) + f'<ellipse cx="14" cy="16" rx="2" ry="3" fill="#33cc33" stroke="{OUT}"/>' +
            f'<ellipse cx="26" cy="16" rx="2" ry="3" fill="#33cc33" stroke="{OUT}"/>' + path("M18 22 L 22 22 L 20 24 Z", fill="#ff6699", sw=1) +
            path("M4 22 H14 M4 26 H14 M26 22 H36 M26 26 H36", sw=1) + path("M16 27 Q 20 30 24 27", sw=1.5))


def hen():
    return (circle(20, 21, 12, "#ffffff") + path("M14 9 q 3 -6 6 0 q 3 -6 6 0", fill="#ff0000", sw=1.5) +
            path("M30 20 L 38 22 L 30 24 Z", fill="#ffcc00", sw=1.5) + circle(25, 17, 2, OUT, None) +
            path("M19 28 q 4 4 9 2", fill="#ff3333", sw=1) + path("M14 33 V38 M24 33 V38", stroke="#ff9900", sw=2))


def cow():
    return (path("M3 10 L 9 14 M37 10 L 31 14", stroke="#ffffcc", sw=3) + circle(20, 17, 13, "#ffffff") +
            f'<ellipse cx="13" cy="13" rx="5" ry="4" fill="{OUT}"/>' + f'<ellipse cx="20" cy="28" rx="10" ry="7" fill="#ff99cc" stroke="{OUT}" stroke-width="1.5"/>' +
            circle(16, 28, 1.5, OUT, None) + circle(24, 28, 1.5, OUT, None) + circle(15, 17, 1.8, "#ffffff", None) +
            circle(15, 17, 1.5, OUT, None) + circle(25, 17, 1.5, OUT, None))


W, H = 72, 56
body = pin(4, 28, "in", W) + pin(68, 28, "out", W) + panel(8, 2, 56, 52, SOUND) + r(13, 7, 40, 42, OUT, 4) + r(14, 8, 38, 40, "#ffffff", 3) + speaker_grille(52, 21)
animals = [dog_face(), cat_face(), hen(), cow()]
sheet("1042-dyrelyde.svg", "Dyrelyde",
      [(W, H, body)] + [(W, H, g(a, 14, 8, 0.95)) for a in animals] + [(W, H, waves(56, 28))])

W, H = 71, 58
body = pin(4, 29, "in", W) + pin(67, 29, "out", W) + panel(8, 2, 55, 54, SOUND) + r(13, 8, 38, 42, OUT, 4) + r(14, 9, 36, 40, "#ffffff", 3) + speaker_grille(51, 22)
icons = [
    # alarm clock, siren, bell, clapping hands, breath, laughter, cuckoo, crazy, spooky, chord
    circle(18, 20, 11, "#ff3333") + circle(18, 20, 8, "#ffffff", OUT, 1) + path("M18 14 V20 H22", sw=1.5) + circle(9, 9, 4, "#ffcc00") + circle(27, 9, 4, "#ffcc00"),
    path("M8 30 V18 A10 10 0 0 1 28 18 V30 Z", fill="#ff0000", sw=1.5) + r(5, 30, 26, 5, "#999999", 1, f' stroke="{OUT}"') + path("M2 12 L 6 14 M34 12 L 30 14 M18 2 V6", stroke="#ffcc00", sw=2),
    path("M8 28 C 8 10, 12 6, 18 6 C 24 6, 28 10, 28 28 Z", fill="#ffcc00", sw=1.5) + r(5, 28, 26, 4, "#cc9900", 2, f' stroke="{OUT}"') + circle(18, 34, 3, "#cc9900"),
    path("M6 30 L 14 10 L 20 12 L 16 32 Z", fill="#ffcc99", sw=1.5) + path("M30 30 L 22 10 L 16 12 L 20 32 Z", fill="#ffcc99", sw=1.5) + path("M8 6 L 11 9 M18 2 V6 M28 6 L 25 9", stroke="#ff6600", sw=2),
    path("M4 12 H24 Q 32 12 30 6 M4 20 H30 Q 36 20 34 26 M4 28 H20", stroke="#6699ff", sw=2.5),
    circle(18, 19, 14, "#ffcc00") + path("M10 14 q 3 -3 6 0 M20 14 q 3 -3 6 0", sw=1.5) + path("M9 21 Q 18 34 27 21 Z", fill="#cc0000", sw=1.5),
    r(6, 8, 24, 26, "#996633", 2, f' stroke="{OUT}" stroke-width="1.5"') + path("M4 9 L 18 1 L 32 9", fill="#663300", sw=1.5) + circle(18, 18, 5, "#ffffff", OUT, 1) + path("M18 18 L 24 14", sw=1) + path("M12 24 l 6 4 l 6 -4", fill="#ffcc00", sw=1),
    path("M18 19 m -2 0 a 2 2 0 1 1 4 0 a 5 5 0 1 1 -10 0 a 8 8 0 1 1 16 0 a 11 11 0 1 1 -22 0 a 14 14 0 1 1 28 0", stroke="#9933cc", sw=2.5),
    path("M6 34 V16 A12 12 0 0 1 30 16 V34 L 26 30 L 22 34 L 18 30 L 14 34 L 10 30 Z", fill="#ffffff", sw=1.5) + circle(13, 16, 2.5, OUT, None) + circle(23, 16, 2.5, OUT, None) + f'<ellipse cx="18" cy="24" rx="3" ry="4" fill="{OUT}"/>',
    path("M10 28 V8 L 28 4 V24", sw=2.5) + f'<ellipse cx="7" cy="28" rx="4" ry="3" fill="{OUT}"/><ellipse cx="25" cy="24" rx="4" ry="3" fill="{OUT}"/>' + path("M10 14 L 28 10", sw=2.5),
]
sheet("1043-forskellige-lyde.svg", "Forskellige lyde",
      [(W, H, body)] + [(W, H, g(i, 14, 11)) for i in icons] + [(W, H, waves(55, 29))])

# ---------------------------------------------------------------- tuning fork 1008
W, H = 71, 64


def fork_body(shift):
    s = pin(4, 32, "in", W) + pin(67, 32, "out", W) + panel(8, 2, 55, 60, SOUND) + r(13, 6, 45, 52, "#ffffff", 3, f' stroke="{OUT}" stroke-width="1"')
    s += r(18, 48, 36, 6, "#996633", 1, f' stroke="{OUT}" stroke-width="1"')  # the wooden block
    s += path("M36 48 V36", stroke=OUT, sw=4) + path("M36 48 V36", stroke="#cccccc", sw=2)
    for side in (-1, 1):
        x = 36 + side * (6 + shift)
        s += path(f"M36 36 Q {36 + side * 6} 36 {x} 30 V10", stroke=OUT, sw=5) + path(f"M36 36 Q {36 + side * 6} 36 {x} 30 V10", stroke="#cccccc", sw=3)
    if shift:
        for side in (-1, 1):
            x = 36 + side * 14
            s += path(f"M{x} 14 q {side * 3} 4 0 8 M{x + side * 4} 12 q {side * 4} 6 0 12", stroke="#3399ff", sw=1.5)
    return s


sheet("1008-stemmegaffel.svg", "Stemmegaffel", [(W, H, fork_body(s)) for s in (0, 1, -1, 1)])

# ---------------------------------------------------------------- tape player 1037
W, H = 66, 44
body = (pin(4, 22, "in", W) + pin(62, 22, "out", W) + panel(8, 2, 50, 40, SOUND) +
        r(12, 6, 42, 26, OUT, 3) + r(13, 7, 40, 24, "#333333", 2) + r(20, 24, 26, 6, "#663300") +
        r(14, 34, 8, 5, "#cccccc", 1, f' stroke="{OUT}"') + r(25, 34, 8, 5, "#ff3333", 1, f' stroke="{OUT}"') + r(36, 34, 8, 5, "#cccccc", 1, f' stroke="{OUT}"'))


def reels(turn):
    s = ""
    for cx in (23, 43):
        s += circle(cx, 17, 7, "#ffffff", OUT, 1.5) + circle(cx, 17, 2, "#333333", None)
        for k in range(3):
            a = math.radians(turn * 30 + k * 120)
            s += path(f"M{cx + 2.5 * math.cos(a):.1f} {17 + 2.5 * math.sin(a):.1f} L{cx + 6 * math.cos(a):.1f} {17 + 6 * math.sin(a):.1f}", stroke="#666666", sw=1.5)
    return s


sheet("1037-baandoptager.svg", "Båndoptager", [(W, H, body)] + [(W, H, reels(t)) for t in range(4)])

# ---------------------------------------------------------------- speaker 1038
W, H = 50, 30
body = (pin(4, 15, "in", W) + panel(8, 1, 40, 28, SOUND, 4) + r(13, 8, 8, 14, OUT, 1) + r(14, 9, 6, 12, "#666666") +
        path("M21 8 L 32 3 V27 L 21 22 Z", fill="#333333", sw=1.5) + path("M36 10 q 4 5 0 10 M40 7 q 6 8 0 16", stroke="#ffffff", sw=1.5))
sheet("1038-hoejttaler.svg", "Højttaler", [(W, H, body)])

# ---------------------------------------------------------------- transformer 1044
W, H = 98, 44
body = (pin(4, 14, "in", W) + pin(94, 14, "out", W) + panel(8, 2, 82, 40, SOUND) +
        r(46, 7, 39, 31, OUT, 2) + r(47, 8, 37, 29, "#000000") +
        circle(27, 22, 12, "#cccccc", OUT, 1.5) + circle(27, 22, 8, "#999999", OUT, 1) + path("M27 22 L 33 16", stroke="#ff0000", sw=2) +
        path("M10 14.5 H15 M79 14.5 H88", sw=2))
METER = [(11 + 0, 49 + 7 * i) for i in range(5)]


def bar(n):
    s = r(0, 0, 5, 22, "#000000")
    for k in range(n):
        colour = "#33ff33" if k < 3 else ("#ffff00" if k < 5 else "#ff3333")
        s += r(0, 19 - 3 * k, 5, 2, colour)
    return s


sheet("1044-lydomformer.svg", "Lydomformer", [(W, H, body)] + [(5, 22, bar(n)) for n in range(7)])
positions[1044] = METER

# ---------------------------------------------------------------- sound switch 1045
W, H = 69, 46
body = (pin(65, 23, "out", W) + panel(2, 2, 58, 42, SOUND) +
        r(13, 6, 14, 22, "#666666", 7, f' stroke="{OUT}" stroke-width="1.5"') + "".join(r(15, 10 + 4 * i, 10, 1, "#cccccc") for i in range(4)) +
        path("M10 20 Q 10 34 20 34 Q 30 34 30 20", sw=2) + path("M20 34 V40 M13 40 H27", sw=2) +
        circle(45, 23, 8, "#663333", OUT, 1.5) + path("M53 23.5 H59", sw=2))
lamp = circle(45, 23, 7, "#ff3333", None) + circle(43, 21, 2.5, "#ffcccc", None) + path("M34 10 l -3 -3 M45 8 v -4 M56 10 l 3 -3", stroke="#ffcc00", sw=2)
sheet("1045-lydafbryder.svg", "Lydafbryder", [(W, H, body), (W, H, lamp)])

# ---------------------------------------------------------------- stickers 1052-1061
STICKER_CARD = ("#ffffee", "#ffffff", "#cccc99")


def sticker(art, w=64, h=64):
    """The picture on a bevelled card, the kit's outline around it; frame 2
    is the same at half size (the second rectangle)."""
    card = panel(0, 0, w, h, STICKER_CARD, 10) + g(art, 5, 5, (w - 10) / w)
    return [(w, h, card), (w // 2, h // 2, g(card, 0, 0, 0.5))]


def rocket():
    return (path("M32 4 C 44 14, 44 34, 40 46 H24 C 20 34, 20 14, 32 4 Z", fill="#ffffff", sw=2.5) +
            path("M32 4 C 37 8, 40 12, 41 16 H23 C 24 12, 27 8, 32 4 Z", fill="#ff3333", sw=2) +
            circle(32, 26, 6, "#3399ff", OUT, 2) + circle(30, 24, 2, "#ccffff", None) +
            path("M24 34 L 14 48 L 24 46 Z M40 34 L 50 48 L 40 46 Z", fill="#ff3333", sw=2) +
            path("M26 46 L 32 60 L 38 46 Z", fill="#ffcc00", sw=2) + path("M29 47 L 32 55 L 35 47 Z", fill="#ff6600", stroke=None))


def sun():
    rays = "".join(path(f"M{32 + 20 * math.cos(a):.1f} {32 + 20 * math.sin(a):.1f} L{32 + 30 * math.cos(a):.1f} {32 + 30 * math.sin(a):.1f}", stroke="#ff9900", sw=4)
                   for a in [k * math.pi / 6 for k in range(12)])
    return (rays + circle(32, 32, 18, "#ffff00", OUT, 2.5) + circle(25, 28, 2.5, OUT, None) + circle(39, 28, 2.5, OUT, None) +
            path("M23 36 Q 32 46 41 36", sw=2.5) + circle(21, 35, 3, "#ff9999", None) + circle(43, 35, 3, "#ff9999", None))


def robot():
    return (path("M32 4 V10", sw=2.5) + circle(32, 4, 3, "#ff3333", OUT, 1.5) +
            r(16, 10, 32, 22, "#cccccc", 5, f' stroke="{OUT}" stroke-width="2.5"') + circle(25, 20, 4, "#33ccff", OUT, 2) + circle(39, 20, 4, "#33ccff", OUT, 2) +
            r(24, 26, 16, 3, OUT, 1) + r(12, 34, 40, 22, "#3399cc", 5, f' stroke="{OUT}" stroke-width="2.5"') +
            circle(32, 45, 5, "#ffcc00", OUT, 2) + r(4, 36, 8, 14, "#cccccc", 3, f' stroke="{OUT}" stroke-width="2"') +
            r(52, 36, 8, 14, "#cccccc", 3, f' stroke="{OUT}" stroke-width="2"') + r(18, 56, 10, 6, "#666666", 2, f' stroke="{OUT}" stroke-width="2"') +
            r(36, 56, 10, 6, "#666666", 2, f' stroke="{OUT}" stroke-width="2"'))


def star(cx, cy, ro, colour, sw=2):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = ro if k % 2 == 0 else ro * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return path("M" + " L".join(pts) + " Z", fill=colour, sw=sw)


def stars():
    return star(26, 30, 22, "#ffff00", 2.5) + star(50, 14, 11, "#ff66cc", 2) + star(50, 50, 10, "#33ccff", 2) + star(12, 56, 6, "#ff9900", 1.5)


def big(face):
    return g(face, 2, 2, 1.5)


def fish():
    return (path("M6 32 C 14 14, 40 12, 48 32 C 40 52, 14 50, 6 32 Z", fill="#ff9900", sw=2.5) +
            path("M46 32 L 60 20 L 58 32 L 60 44 Z", fill="#ff6600", sw=2.5) + circle(18, 28, 4, "#ffffff", OUT, 1.5) +
            circle(18, 28, 1.8, OUT, None) + path("M26 22 q 6 10 0 20 M34 22 q 6 10 0 20", stroke="#cc3300", sw=2) +
            circle(8, 14, 3, "#ccffff", OUT, 1) + circle(4, 6, 2, "#ccffff", OUT, 1))


def ladybird():
    return (circle(32, 12, 8, OUT, None) + circle(28, 10, 2, "#ffffff", None) + circle(36, 10, 2, "#ffffff", None) +
            path("M26 6 L 22 0 M38 6 L 42 0", sw=2) +
            f'<ellipse cx="32" cy="36" rx="22" ry="24" fill="#ff0000" stroke="{OUT}" stroke-width="2.5"/>' + path("M32 12 V60", sw=2.5) +
            "".join(circle(x, y, rr, OUT, None) for x, y, rr in [(22, 26, 4), (42, 26, 4), (20, 42, 5), (44, 42, 5), (28, 52, 3), (36, 52, 3)]))


def owl():
    return (path("M10 14 L 16 4 L 22 12 H42 L 48 4 L 54 14 V48 C 54 60, 10 60, 10 48 Z", fill="#996633", sw=2.5) +
            circle(23, 24, 9, "#ffffff", OUT, 2) + circle(41, 24, 9, "#ffffff", OUT, 2) + circle(24, 24, 4, OUT, None) +
            circle(40, 24, 4, OUT, None) + path("M29 32 L 32 38 L 35 32 Z", fill="#ffcc00", sw=1.5) +
            path("M20 44 q 3 3 6 0 M29 48 q 3 3 6 0 M38 44 q 3 3 6 0", stroke="#ffcc99", sw=2) +
            path("M16 60 V 62 M22 60 V62 M42 60 V62 M48 60 V62", stroke="#ff9900", sw=2.5))


def frog():
    return (f'<ellipse cx="32" cy="40" rx="26" ry="18" fill="#33cc33" stroke="{OUT}" stroke-width="2.5"/>' +
            circle(18, 20, 9, "#33cc33", OUT, 2.5) + circle(46, 20, 9, "#33cc33", OUT, 2.5) + circle(18, 20, 5, "#ffffff", None) +
            circle(46, 20, 5, "#ffffff", None) + circle(19, 21, 2.5, OUT, None) + circle(45, 21, 2.5, OUT, None) +
            path("M16 42 Q 32 54 48 42", sw=2.5) + circle(14, 40, 3, "#ff9999", None) + circle(50, 40, 3, "#ff9999", None))


STICKERS = [(1052, "raket", "Raket", rocket()), (1053, "sol", "Sol", sun()), (1054, "robot", "Robot", robot()),
            (1055, "stjerner", "Stjerner", stars()), (1056, "hund", "Hund", big(dog_face())), (1057, "kat", "Kat", big(cat_face())),
            (1058, "fisk", "Fisk", fish()), (1059, "mariehoene", "Mariehøne", ladybird()), (1060, "ugle", "Ugle", owl()),
            (1061, "froe", "Frø", frog())]
for ident, word, title, art in STICKERS:
    sheet(f"{ident}-{word}.svg", f"Klistermærke: {title}", sticker(art))

for ident, pts in sorted(positions.items()):
    print(f"positions {ident}")
    for v, h in pts:
        print(f"  {h} {v}")
