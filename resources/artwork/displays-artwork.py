#!/usr/bin/env python3
"""Draws the SVG sources of the displays, the text gadgets, the clocks, the
judge and the projector's six picture sets, in the house style.

    python3 resources/artwork/displays-artwork.py

writes, beside this script:
  1013-lille-talvindue.svg  1014-stort-talvindue.svg  1016-gloedelampe.svg
  1018-farveblander.svg     1050-skaerm.svg           1049-diagram.svg
  1047-opslagstavle.svg     1046-tekstvindue.svg      1017-hjerte.svg
  1011-metronom.svg         1009-ur.svg               1004-stopur.svg
  1051-dommer.svg
  200-maanefaser.svg  201-symboler.svg  202-stjernetegn.svg
  203-spaadomme.svg   204-tal.svg       205-rockstjerne.svg

The SVG files are the sources the build uses; this script is how they were
drawn, kept so that a change of the common pieces reaches every picture.
The projector's pictures lie on its screen: each picture frame's rectangle
is its place on the gadget (viewBox origin 29, 10, 84 x 80).
"""
import math

from housestyle import OUT, CLOCK, digit, rect, stroke, fillpath, circle, sheet, write
from housestyle import panel as house_panel

GREEN = '#33ff33'

# Families: body, light edge, dark edge.
DISPLAY = ('#666699', '#9999cc', '#333366')
WOOD = ('#996633', '#cc9966', '#663300')
JUDGE = ('#cc3333', '#ff6666', '#993333')


def panel(x, y, w, h, body, light, dark, r=5):
    return house_panel(x, y, w, h, body, light, dark, r)


def screen(x, y, w, h, fill='#111111', r=2):
    """A dark screen sunk into the body."""
    return rect(x, y, w, h, '#333333', r) + rect(x + 1, y + 1, w - 1, h - 1, '#999999', r) + \
        rect(x + 1, y + 1, w - 2, h - 2, fill, r)


def ellipse(cx, cy, rx, ry, fill, outline=OUT, width=1, extra=''):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" stroke="{outline}" '
            f'stroke-width="{width}"{extra}/>')


def pin_left(y, x=0):
    """A pin stub reaching the left edge, centred on y."""
    return rect(x, y - 2, 9, 5, OUT) + rect(x + 1, y - 1, 7, 3, '#999999') + rect(x + 1, y - 1, 7, 1, '#dddddd')


def pin_right(y, right):
    return rect(right - 9, y - 2, 9, 5, OUT) + rect(right - 8, y - 1, 7, 3, '#999999') + \
        rect(right - 8, y - 1, 7, 1, '#dddddd')


def pin_top(x, y=0):
    return rect(x - 2, y, 5, 9, OUT) + rect(x - 1, y + 1, 3, 7, '#999999') + rect(x - 1, y + 1, 3, 1, '#dddddd')


def pin_bottom(x, bottom):
    return rect(x - 2, bottom - 9, 5, 9, OUT) + rect(x - 1, bottom - 8, 3, 7, '#999999') + \
        rect(x - 1, bottom - 8, 3, 1, '#dddddd')


def star(cx, cy, r, fill, outline=OUT, points=5, inner=0.45, width=1, turn=0):
    pts = []
    for i in range(points * 2):
        a = math.pi * i / points - math.pi / 2 + turn
        rr = r if i % 2 == 0 else r * inner
        pts.append(f'{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}')
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{outline}" stroke-width="{width}" stroke-linejoin="round"/>'


def twinkle(cx, cy, r, colour='#ffff99'):
    """A small four-pointed sparkle."""
    return (f'<path d="M{cx} {cy - r} L{cx + r * 0.25} {cy - r * 0.25} L{cx + r} {cy} L{cx + r * 0.25} {cy + r * 0.25} '
            f'L{cx} {cy + r} L{cx - r * 0.25} {cy + r * 0.25} L{cx - r} {cy} L{cx - r * 0.25} {cy - r * 0.25} Z" '
            f'fill="{colour}"/>')


# ---- number windows ---------------------------------------------------------

def number_window(width, cells):
    h = 44
    b = pin_left(21) + panel(7, 1, width - 8, h - 2, *DISPLAY)
    b += screen(21, 6, width - 8 - 21 + 2, 32)
    # faint cell marks under each character
    for x in cells:
        b += rect(x + 2, 34, 14, 1, '#003300')
    return b


def number_windows():
    write('1013-lille-talvindue.svg', sheet('Lille talvindue', [(96, 44, number_window(96, [26, 48, 70]))]))
    cells = [26 + round(k * 197 / 9) for k in range(10)]
    write('1014-stort-talvindue.svg', sheet('Stort talvindue', [(250, 44, number_window(250, cells))]))


# ---- lamp -------------------------------------------------------------------

def bulb(lit):
    b = ''
    if lit:
        for a in range(-150, 40, 38):
            r = math.radians(a)
            x1, y1 = 20 + 16 * math.cos(r), 17 + 16 * math.sin(r)
            x2, y2 = 20 + 19.5 * math.cos(r), 17 + 19.5 * math.sin(r)
            b += stroke(f'M{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f}', '#ffcc00', 2)
        b += circle(20, 17, 14, '#ffff99', 'none') 
    glass, edge = ('#ffff33', '#cc9900') if lit else ('#cccccc', '#666666')
    b += fillpath('M12 28 C4 22 5 4 20 4 C35 4 36 22 28 28 L27 34 H13 Z', glass, OUT)
    if lit:
        b += ellipse(20, 16, 7, 7, '#ffffcc', 'none')
        b += stroke('M16 30 L18 20 L20 24 L22 20 L24 30', '#ff6600', 1.5)
    else:
        b += stroke('M16 30 L18 20 L20 24 L22 20 L24 30', edge, 1.5)
        b += stroke('M13 11 C14 8 16 7 18 7', '#ffffff', 1.5)
    # the socket
    b += rect(12, 33, 16, 12, OUT, 2) + rect(13, 34, 14, 10, '#999999', 1)
    for y in (36, 39, 42):
        b += rect(13, y, 14, 1, '#666666')
    b += rect(15, 45, 10, 6, OUT, 1) + rect(16, 46, 8, 4, '#666666')
    b += pin_bottom(20, 60)
    return b


def lamp():
    write('1016-gloedelampe.svg', sheet('Glødelampen', [(41, 60, bulb(False)), (41, 60, bulb(True))]))


# ---- colour mixer -------------------------------------------------------------

def mixer():
    b = pin_left(14) + pin_left(41) + pin_left(67)
    b += panel(6, 1, 73, 74, '#999999', '#cccccc', '#666666')
    # the three channel buttons by their pins
    for y, colour in ((14, '#ff0000'), (41, '#00cc00'), (67, '#0066ff')):
        b += circle(14.5, y + 0.5, 4, colour)
    # the window (code fills 12..68 x 22..70)
    b += rect(20, 10, 52, 60, OUT, 2) + rect(21, 11, 50, 58, '#666666', 1)
    write('1018-farveblander.svg', sheet('Farveblanderen', [(80, 76, b)]))


# ---- projector ----------------------------------------------------------------

PIC_LEFT, PIC_TOP, PIC_W, PIC_H = 29, 10, 84, 80
CX, CY = PIC_LEFT + PIC_W / 2, PIC_TOP + PIC_H / 2  # 71, 50


def projector():
    b = pin_left(87) + panel(7, 1, 135, 99, *DISPLAY)
    b += screen(25, 6, 92, 90, '#000033')
    # a lens and two knobs at the left
    b += circle(16, 16, 5, '#99ccff') + circle(16, 16, 2, '#ffffff', 'none')
    b += circle(16, 40, 3.5, '#cccccc') + circle(16, 52, 3.5, '#cccccc')
    b += rect(119, 10, 19, 82, '#333366', 2)
    for y in range(14, 90, 6):
        b += rect(122, y, 13, 2, '#111133')
    write('1050-skaerm.svg', sheet('Skærmen', [(142, 100, b)]))


def picture(body):
    return (PIC_W, PIC_H, body, PIC_LEFT, PIC_TOP)


def moon_phase(k):
    """Phase k of 8, 0 new ... 4 full; lit from the right while waxing."""
    r = 26
    cx, cy = CX, CY + 2
    b = ''
    for sx, sy, sr in ((38, 18, 2.5), (104, 22, 3), (100, 80, 2), (40, 78, 3), (34, 50, 1.8), (108, 54, 2)):
        b += twinkle(sx, sy, sr * 1.6, '#ffffcc')
    b += circle(cx, cy, r, '#333366', '#666699', 1)
    # the lit part: a half disc and an ellipse whose width follows the phase
    f = math.cos(math.pi * k / 4)  # 1 new, 0 quarter, -1 full
    rx = abs(f) * r
    waxing = k <= 4
    side = 1 if waxing else 0   # which half is lit
    top, bottom = f'{cx} {cy - r}', f'{cx} {cy + r}'
    if k == 0:
        shape = ''
    elif k == 4:
        shape = f'M{cx - r} {cy} A{r} {r} 0 1 1 {cx + r} {cy} A{r} {r} 0 1 1 {cx - r} {cy} Z'
    else:
        # the half-circle on the lit side, back along the terminator ellipse,
        # which bows toward the lit side for a crescent and away for a gibbous moon
        half = f'M{top} A{r} {r} 0 0 {side} {bottom}'
        bulge = 0 if (f > 0) == waxing else 1
        shape = f'{half} A{rx:.2f} {r} 0 0 {bulge} {top} Z'
    if shape:
        b += f'<clipPath id="lit{k}"><path d="{shape}"/></clipPath>'
        b += f'<path d="{shape}" fill="#ffff99" stroke="#cccc66" stroke-width="1"/>'
        # craters, only where the moon is lit
        b += f'<g clip-path="url(#lit{k})">'
        for x, y, cr in ((cx + 8, cy - 10, 4), (cx - 9, cy + 6, 5), (cx + 4, cy + 13, 3), (cx - 12, cy - 12, 2.5), (cx + 15, cy + 3, 3)):
            b += circle(x, y, cr, '#eeee99', '#cccc66', 1)
        b += '</g>'
    if k == 4:  # the full moon smiles
        b += circle(cx - 8, cy - 4, 2, OUT, 'none') + circle(cx + 8, cy - 4, 2, OUT, 'none')
        b += stroke(f'M{cx - 9} {cy + 7} Q{cx} {cy + 14} {cx + 9} {cy + 7}', OUT, 2)
        b += circle(cx - 14, cy + 4, 3, '#ffcc99', 'none') + circle(cx + 14, cy + 4, 3, '#ffcc99', 'none')
    return picture(b)


def moon_set():
    write('200-maanefaser.svg', sheet('Månefaser', [moon_phase(k) for k in range(8)], columns=4))


def heart_path(cx, cy, s):
    return (f'M{cx} {cy + 0.9 * s} C{cx - 1.4 * s} {cy - 0.1 * s} {cx - 1.0 * s} {cy - 1.0 * s} {cx - 0.5 * s} {cy - 1.0 * s} '
            f'C{cx - 0.2 * s} {cy - 1.0 * s} {cx} {cy - 0.8 * s} {cx} {cy - 0.5 * s} '
            f'C{cx} {cy - 0.8 * s} {cx + 0.2 * s} {cy - 1.0 * s} {cx + 0.5 * s} {cy - 1.0 * s} '
            f'C{cx + 1.0 * s} {cy - 1.0 * s} {cx + 1.4 * s} {cy - 0.1 * s} {cx} {cy + 0.9 * s} Z')


def symbols_set():
    pics = []
    # 1 heart
    b = fillpath(heart_path(CX, CY + 2, 30), '#ff3333', OUT, 1.5)
    b += stroke(f'M{CX - 20} {CY - 14} Q{CX - 22} {CY - 4} {CX - 16} {CY + 4}', '#ff9999', 3)
    b += twinkle(CX + 24, CY - 26, 5) + twinkle(CX - 28, CY + 22, 4)
    pics.append(picture(b))
    # 2 star with a face
    b = star(CX, CY + 2, 34, '#ffff33', OUT, inner=0.48, width=1.5)
    b += circle(CX - 6, CY, 2, OUT, 'none') + circle(CX + 6, CY, 2, OUT, 'none')
    b += stroke(f'M{CX - 6} {CY + 8} Q{CX} {CY + 13} {CX + 6} {CY + 8}', OUT, 2)
    pics.append(picture(b))
    # 3 sun
    b = ''
    for i in range(12):
        a = math.pi * i / 6
        b += stroke(f'M{CX + 24 * math.cos(a):.1f} {CY + 24 * math.sin(a):.1f} L{CX + 36 * math.cos(a):.1f} {CY + 36 * math.sin(a):.1f}',
                    '#ff9900', 4)
    b += circle(CX, CY, 21, '#ffcc00', OUT, 1.5)
    b += circle(CX - 7, CY - 4, 2.2, OUT, 'none') + circle(CX + 7, CY - 4, 2.2, OUT, 'none')
    b += stroke(f'M{CX - 9} {CY + 6} Q{CX} {CY + 14} {CX + 9} {CY + 6}', OUT, 2)
    pics.append(picture(b))
    # 4 music notes
    b = fillpath(f'M{CX - 14} {CY - 22} L{CX + 20} {CY - 30} L{CX + 20} {CY - 20} L{CX - 14} {CY - 12} Z', '#33ccff', OUT, 1)
    b += stroke(f'M{CX - 13} {CY - 17} V{CY + 20}', OUT, 3) + stroke(f'M{CX + 19} {CY - 25} V{CY + 12}', OUT, 3)
    b += ellipse(CX - 19, CY + 21, 8, 6, '#33ccff', OUT, 1.5, f' transform="rotate(-20 {CX - 19} {CY + 21})"')
    b += ellipse(CX + 13, CY + 13, 8, 6, '#33ccff', OUT, 1.5, f' transform="rotate(-20 {CX + 13} {CY + 13})"')
    b += twinkle(CX - 30, CY - 26, 4) + twinkle(CX + 30, CY + 28, 4)
    pics.append(picture(b))
    # 5 flower
    b = stroke(f'M{CX} {CY + 8} Q{CX - 4} {CY + 24} {CX} {CY + 38}', '#339933', 4)
    b += fillpath(f'M{CX - 1} {CY + 28} Q{CX - 20} {CY + 18} {CX - 22} {CY + 30} Q{CX - 10} {CY + 36} {CX - 1} {CY + 28} Z', '#66cc33')
    for i in range(6):
        a = math.pi * i / 3
        b += ellipse(CX + 13 * math.cos(a), CY - 6 + 13 * math.sin(a), 9, 9, '#ff66cc', OUT, 1.2)
    b += circle(CX, CY - 6, 8, '#ffff33', OUT, 1.2)
    pics.append(picture(b))
    write('201-symboler.svg', sheet('Symboler', pics, columns=5))


ZODIAC = [
    # Aries, Taurus, Gemini, Cancer, Leo, Virgo, Libra, Scorpio, Sagittarius, Capricorn, Aquarius, Pisces
    ('M-12 -4 C-18 -18 -2 -20 0 -6 C2 -20 18 -18 12 -4 M0 -6 V18', '#ff6633'),
    ('M0 2 m-10 0 a10 10 0 1 0 20 0 a10 10 0 1 0 -20 0 M-16 -16 C-12 -6 12 -6 16 -16', '#66cc33'),
    ('M-14 -16 C-4 -12 4 -12 14 -16 M-14 16 C-4 12 4 12 14 16 M-6 -13 V13 M6 -13 V13', '#ffcc33'),
    ('M14 -6 C8 -16 -12 -14 -14 -6 M-14 6 C-8 16 12 14 14 6 M-10 -6 m-4 0 a4 4 0 1 0 8 0 a4 4 0 1 0 -8 0 '
     'M10 6 m-4 0 a4 4 0 1 0 8 0 a4 4 0 1 0 -8 0', '#33ccff'),
    ('M-12 10 m-4 0 a4 4 0 1 0 8 0 a4 4 0 1 0 -8 0 M-8 10 C-10 -2 -12 -18 2 -18 C16 -18 14 -4 6 4 C2 10 6 16 14 14', '#ff6633'),
    ('M-16 -12 C-12 -14 -10 -10 -10 -6 V14 M-10 -6 C-8 -14 2 -14 2 -6 V14 M2 -6 C4 -14 12 -14 12 -6 V6 C12 14 6 18 2 16 '
     'M12 4 C16 8 16 14 10 18', '#66cc33'),
    ('M-16 14 H16 M-16 6 H-7 C-12 -2 -8 -14 0 -14 C8 -14 12 -2 7 6 H16', '#ffcc33'),
    ('M-16 -12 C-12 -14 -10 -10 -10 -6 V14 M-10 -6 C-8 -14 0 -14 0 -6 V14 M0 -6 C2 -14 10 -14 10 -6 V12 C10 16 14 16 16 14 '
     'L13 10 M16 14 L12 17', '#33ccff'),
    ('M-14 16 L14 -16 M14 -16 H0 M14 -16 V-2 M-10 0 L-2 8', '#ff6633'),
    ('M-16 -12 C-12 -14 -8 -8 -8 -4 C-6 -12 2 -12 2 -4 V10 C2 16 10 18 14 12 C18 6 12 0 6 4 C2 8 0 14 -6 16', '#66cc33'),
    ('M-16 -4 L-10 -10 L-4 -4 L2 -10 L8 -4 L14 -10 M-16 8 L-10 2 L-4 8 L2 2 L8 8 L14 2', '#ffcc33'),
    ('M-14 -16 C-4 -8 -4 8 -14 16 M14 -16 C4 -8 4 8 14 16 M-12 0 H12', '#33ccff'),
]


def zodiac_set():
    pics = []
    for i, (d, colour) in enumerate(ZODIAC):
        b = ''
        for j in range(8):  # a ring of little stars
            a = math.pi * j / 4 + i * 0.2
            b += twinkle(CX + 36 * math.cos(a), CY + 34 * math.sin(a), 3, '#ffffcc')
        b += circle(CX, CY, 28, colour, OUT, 1.5)
        b += circle(CX, CY, 24, 'none', '#ffffff', 1)
        b += f'<g transform="translate({CX} {CY}) scale(1.05)">' + stroke(d, '#ffffff', 6) + stroke(d, OUT, 3) + '</g>'
        pics.append(picture(b))
    write('202-stjernetegn.svg', sheet('Stjernetegn', pics, columns=6))


def crystal_ball(inner):
    """A fortune-teller's ball with a picture inside."""
    b = fillpath(f'M{CX - 20} {CY + 36} L{CX - 14} {CY + 24} H{CX + 14} L{CX + 20} {CY + 36} Z', '#996633')
    b += circle(CX, CY - 2, 29, '#ccccff', OUT, 1.5)
    b += circle(CX, CY - 2, 26, '#9999ff', 'none')
    b += inner
    b += stroke(f'M{CX - 18} {CY - 18} Q{CX - 14} {CY - 24} {CX - 6} {CY - 26}', '#ffffff', 3)
    return picture(b)


def fortune_set():
    pics = []
    # 1 yes: a green tick
    pics.append(crystal_ball(stroke(f'M{CX - 14} {CY} L{CX - 4} {CY + 11} L{CX + 16} {CY - 14}', '#ffffff', 11) +
                             stroke(f'M{CX - 14} {CY} L{CX - 4} {CY + 11} L{CX + 16} {CY - 14}', '#009900', 7)))
    # 2 no: a red cross
    pics.append(crystal_ball(stroke(f'M{CX - 12} {CY - 14} L{CX + 12} {CY + 10} M{CX + 12} {CY - 14} L{CX - 12} {CY + 10}', '#ffffff', 11) +
                             stroke(f'M{CX - 12} {CY - 14} L{CX + 12} {CY + 10} M{CX + 12} {CY - 14} L{CX - 12} {CY + 10}', '#cc0000', 7)))
    # 3 maybe: a question mark
    q = f'M{CX - 9} {CY - 10} C{CX - 9} {CY - 22} {CX + 11} {CY - 22} {CX + 10} {CY - 10} C{CX + 9} {CY - 2} {CX} {CY - 2} {CX} {CY + 6}'
    pics.append(crystal_ball(stroke(q, '#ffffff', 10) + stroke(q, '#663399', 6) + circle(CX, CY + 15, 4, '#663399', '#ffffff', 1.5)))
    # 4 luck: a four-leaf clover
    clover = stroke(f'M{CX} {CY} Q{CX + 4} {CY + 14} {CX + 10} {CY + 20}', '#006600', 3)
    for a in (45, 135, 225, 315):
        r = math.radians(a)
        clover += ellipse(CX + 9 * math.cos(r), CY - 2 + 9 * math.sin(r), 8, 8, '#33cc33', '#006600', 1)
    clover += circle(CX, CY - 2, 3, '#99ff66', '#006600', 1)
    pics.append(crystal_ball(clover))
    # 5 love: a heart with sparkles
    pics.append(crystal_ball(fillpath(heart_path(CX, CY, 16), '#ff3366', OUT, 1.2) + twinkle(CX + 14, CY - 14, 4, '#ffffff') +
                             twinkle(CX - 15, CY + 8, 3, '#ffffff')))
    # 6 watch out: a storm cloud with lightning
    cloud = fillpath(f'M{CX - 18} {CY + 2} C{CX - 26} {CY + 2} {CX - 24} {CY - 12} {CX - 14} {CY - 10} C{CX - 12} {CY - 22} {CX + 6} {CY - 22} '
                     f'{CX + 8} {CY - 12} C{CX + 20} {CY - 16} {CX + 26} {CY + 2} {CX + 16} {CY + 2} Z', '#666666', OUT, 1)
    cloud += fillpath(f'M{CX - 2} {CY + 2} L{CX - 8} {CY + 14} H{CX - 1} L{CX - 5} {CY + 24} L{CX + 8} {CY + 9} H{CX + 1} L{CX + 5} {CY + 2} Z',
                      '#ffff33', OUT, 1)
    pics.append(crystal_ball(cloud))
    # 7 riches: a stack of gold coins
    coins = ''
    for j in range(4):
        coins += ellipse(CX - 8, CY + 14 - j * 6, 11, 4, '#ffcc00', '#996600', 1)
    coins += ellipse(CX + 9, CY + 10, 10, 10, '#ffcc00', '#996600', 1.2) + ellipse(CX + 9, CY + 10, 6, 6, 'none', '#cc9900', 1.5)
    coins += twinkle(CX - 12, CY - 14, 4, '#ffffff')
    pics.append(crystal_ball(coins))
    # 8 wait: an hourglass
    glass = fillpath(f'M{CX - 12} {CY - 18} H{CX + 12} L{CX + 2} {CY - 1} L{CX + 12} {CY + 16} H{CX - 12} L{CX - 2} {CY - 1} Z',
                     '#eeeeff', OUT, 1.2)
    glass += fillpath(f'M{CX - 8} {CY - 12} H{CX + 8} L{CX} {CY - 3} Z', '#ffcc66', 'none')
    glass += fillpath(f'M{CX - 9} {CY + 14} H{CX + 9} L{CX} {CY + 6} Z', '#ffcc66', 'none')
    glass += rect(CX - 15, CY - 22, 30, 4, '#996633', 1) + rect(CX - 15, CY + 14, 30, 4, '#996633', 1)
    pics.append(crystal_ball(glass))
    write('203-spaadomme.svg', sheet('Spådomme', pics, columns=4))


DOT_COLOURS = ['#ff3333', '#ff9933', '#ffff33', '#33cc33', '#33ccff', '#3366ff', '#cc66ff', '#ff66cc', '#ffcc66', '#66ffcc']


def numbers_set():
    pics = []
    for n in range(1, 11):
        colour = DOT_COLOURS[n - 1]
        b = ''
        # the number, large
        ds = [int(c) for c in str(n)]
        scale = 3.0
        total = len(ds) * 10 * scale + (len(ds) - 1) * 2
        x0 = CX - total / 2
        for i, d in enumerate(ds):
            x = x0 + i * (10 * scale + 2)
            b += digit(d, x, PIC_TOP + 4, scale, '#ffffff', 8.5)
            b += digit(d, x, PIC_TOP + 4, scale, colour, 5)
        # n dots underneath to count
        cols = min(n, 5)
        for i in range(n):
            r, c = divmod(i, 5)
            cx = CX - (cols - 1) * 7 + c * 14
            b += circle(cx, PIC_TOP + 62 + r * 11, 4.5, colour, '#ffffff', 1.2)
        pics.append(picture(b))
    write('204-tal.svg', sheet('Tal', pics, columns=5))


def limb(p, q, colour, width):
    return stroke(f'M{p[0]:.1f} {p[1]:.1f} L{q[0]:.1f} {q[1]:.1f}', OUT, width + 2) + \
        stroke(f'M{p[0]:.1f} {p[1]:.1f} L{q[0]:.1f} {q[1]:.1f}', colour, width)


def guitar(at, angle, scale=1.0):
    x, y = at
    g = (f'<g transform="translate({x:.1f} {y:.1f}) rotate({angle}) scale({scale})">'
         + rect(-1, -30, 3, 24, '#996633') + rect(-3, -34, 7, 5, OUT, 1)
         + fillpath('M0 -7 C-9 -9 -11 2 -6 4 C-12 8 -8 17 0 15 C8 17 12 8 6 4 C11 2 9 -9 0 -7 Z', '#ff3333', OUT, 1)
         + circle(0, 3, 2.2, OUT, 'none') + rect(-3, 8, 7, 2, OUT) + '</g>')
    return g


def rocker(pose):
    """A rock star: pose gives hip, neck and the ends of arms and legs."""
    hip, neck = pose['hip'], pose['neck']
    lh, rh, lf, rf = pose['lh'], pose['rh'], pose['lf'], pose['rf']
    le, re, lk, rk = pose['le'], pose['re'], pose['lk'], pose['rk']
    b = ''
    # spotlight on the stage
    b += ellipse(CX, PIC_TOP + 74, 34, 5, '#333366', 'none')
    for x, colour in ((CX - 30, '#ff66cc'), (CX + 30, '#33ccff')):
        b += twinkle(x, PIC_TOP + 10, 4, colour)
    if pose.get('notes'):
        b += stroke(f'M{CX + 26} {PIC_TOP + 22} V{PIC_TOP + 12} L{CX + 32} {PIC_TOP + 10}', '#ffff99', 1.5)
        b += circle(CX + 24.5, PIC_TOP + 22.5, 2.2, '#ffff99', 'none')
    # legs (black jeans) and boots
    b += limb(hip, lk, '#333399', 5) + limb(lk, lf, '#333399', 5)
    b += limb(hip, rk, '#333399', 5) + limb(rk, rf, '#333399', 5)
    b += ellipse(lf[0] - 1, lf[1] + 1, 4, 2.5, '#cc0000', OUT, 1) + ellipse(rf[0] + 1, rf[1] + 1, 4, 2.5, '#cc0000', OUT, 1)
    # body: a striped shirt
    b += limb(hip, neck, '#ffcc00', 9)
    b += stroke(f'M{(hip[0] + neck[0]) / 2 - 3:.1f} {(hip[1] + neck[1]) / 2:.1f} h6', '#ff3333', 2)
    if pose.get('guitar_behind') is False or 'guitar' in pose:
        g_at, g_angle = pose.get('guitar', ((hip[0] + 3, hip[1] - 4), -50))
        b += guitar(g_at, g_angle)
    # arms
    b += limb(neck, le, '#ffcc99', 3.5) + limb(le, lh, '#ffcc99', 3.5)
    b += limb(neck, re, '#ffcc99', 3.5) + limb(re, rh, '#ffcc99', 3.5)
    b += circle(lh[0], lh[1], 2.5, '#ffcc99', OUT, 1) + circle(rh[0], rh[1], 2.5, '#ffcc99', OUT, 1)
    if pose.get('mic'):
        mx, my = pose['mic']
        b += rect(mx - 1, my, 2.5, 8, '#666666') + circle(mx, my, 3, '#999999', OUT, 1)
    # head: spiky hair, sunglasses, a grin
    hx, hy = neck[0] + pose.get('tilt', 0), neck[1] - 9
    spikes = ' '.join(f'L{hx + 10 * math.cos(math.radians(a)):.1f} {hy - 2 + 10 * math.sin(math.radians(a)):.1f} '
                      f'L{hx + 6 * math.cos(math.radians(a + 15)):.1f} {hy - 2 + 6 * math.sin(math.radians(a + 15)):.1f}'
                      for a in range(-200, 20, 30))
    b += fillpath(f'M{hx - 7} {hy} {spikes} Z', '#ff6600', OUT, 1)
    b += circle(hx, hy + 1, 6.5, '#ffcc99', OUT, 1)
    b += rect(hx - 6, hy - 1, 5, 3, OUT, 1) + rect(hx + 1, hy - 1, 5, 3, OUT, 1) + rect(hx - 2, hy, 4, 1, OUT)
    b += stroke(f'M{hx - 3} {hy + 4} Q{hx} {hy + 6.5} {hx + 3} {hy + 4}', OUT, 1.2)
    return picture(b)


def rock_set():
    y = PIC_TOP
    base = dict(hip=(CX, y + 50), neck=(CX, y + 30), lk=(CX - 6, y + 60), rk=(CX + 6, y + 60),
                lf=(CX - 9, y + 70), rf=(CX + 9, y + 70))
    poses = [
        # 1 standing with the guitar
        dict(base, le=(CX - 7, y + 40), lh=(CX - 2, y + 46), re=(CX + 8, y + 38), rh=(CX + 10, y + 32),
             guitar=((CX + 2, y + 46), -55)),
        # 2 the strum: right arm swung up high
        dict(base, le=(CX - 7, y + 40), lh=(CX - 2, y + 46), re=(CX + 12, y + 24), rh=(CX + 18, y + 14),
             guitar=((CX + 2, y + 46), -55), notes=True),
        # 3 the jump: knees up, feet off the floor
        dict(base, hip=(CX, y + 44), neck=(CX, y + 24), lk=(CX - 10, y + 50), rk=(CX + 10, y + 50),
             lf=(CX - 12, y + 60), rf=(CX + 14, y + 58), le=(CX - 14, y + 16), lh=(CX - 20, y + 6),
             re=(CX + 14, y + 16), rh=(CX + 20, y + 6), guitar=((CX, y + 40), -30)),
        # 4 sliding on the knees, leaning back
        dict(base, hip=(CX - 2, y + 56), neck=(CX - 10, y + 38), lk=(CX + 10, y + 62), rk=(CX + 12, y + 66),
             lf=(CX - 6, y + 70), rf=(CX - 2, y + 72), le=(CX - 12, y + 48), lh=(CX - 4, y + 52),
             re=(CX + 2, y + 44), rh=(CX + 8, y + 40), guitar=((CX - 2, y + 50), -70), tilt=-3, notes=True),
        # 5 arms up: the crowd cheers
        dict(base, le=(CX - 12, y + 20), lh=(CX - 16, y + 8), re=(CX + 12, y + 20), rh=(CX + 16, y + 8),
             guitar=((CX - 12, y + 56), 40)),
        # 6 singing into the microphone
        dict(base, le=(CX + 8, y + 40), lh=(CX + 8, y + 28), re=(CX + 12, y + 38), rh=(CX + 12, y + 30),
             mic=(CX + 9, y + 20), guitar=((CX - 10, y + 58), 35), notes=True),
        # 7 the guitar held high over the head
        dict(base, le=(CX - 12, y + 18), lh=(CX - 14, y + 6), re=(CX + 12, y + 18), rh=(CX + 14, y + 6),
             guitar=((CX, y + 6), 90)),
    ]
    write('205-rockstjerne.svg', sheet('Rockstjerne', [rocker(p) for p in poses], columns=4))


# ---- chart ------------------------------------------------------------------------

def chart():
    b = pin_left(96) + pin_top(17) + panel(7, 6, 145, 98, '#cccccc', '#eeeeee', '#999999')
    b += rect(23, 15, 122, 82, OUT) + rect(24, 16, 120, 80, '#ffffff')
    for x in range(24, 144, 20):
        b += rect(x, 16, 1, 80, '#ccffcc')
    for y in range(16, 96, 20):
        b += rect(24, y, 120, 1, '#ccffcc')
    # a clear button beside the top pin
    b += circle(17, 16, 4, '#ff6633')
    area = rect(0, 0, 120, 80, 'none')
    pen = (fillpath('M0 0 L2 -5 L9 -14 L12 -11 L4 -2 Z', '#ff3333', OUT, 1) + fillpath('M0 0 L2 -5 L4 -2 Z', OUT, OUT, 0.5))
    write('1049-diagram.svg', sheet('Diagrammet', [(152, 104, b), (120, 80, area, 24, 16), (14, 16, pen, -1, -15)]))


# ---- notice board and text window -----------------------------------------------

def notice_board():
    b = pin_left(42) + panel(7, 1, 186, 88, *WOOD)
    b += rect(12, 5, 170, 80, '#663300', 1) + rect(13, 6, 168, 78, '#cc9966', 1)
    # cork dots
    for i in range(60):
        x, y = 16 + (i * 37) % 162, 9 + (i * 23) % 72
        b += rect(x, y, 1, 1, '#996633')
    # the paper, pinned at its corners
    b += rect(15, 7, 164, 74, '#999966') + rect(14, 6, 164, 74, '#ffffcc')
    for x, y in ((18, 10), (174, 10)):
        b += circle(x, y, 2.5, '#ff3333', OUT, 1)
    write('1047-opslagstavle.svg', sheet('Opslagstavlen', [(194, 90, b)]))


def text_window():
    b = pin_left(11) + panel(7, 0, 313, 24, *DISPLAY, r=4)
    b += screen(13, 3, 302, 18, '#111111')
    write('1046-tekstvindue.svg', sheet('Tekstvinduet', [(320, 24, b)]))


# ---- heart --------------------------------------------------------------------------

def heart(beat):
    b = pin_right(10, 42)
    s = 17 if beat else 14
    cx, cy = 19, 22
    if beat:
        for a in (200, 240, 300, 340):
            r = math.radians(a)
            b += stroke(f'M{cx + 19 * math.cos(r):.1f} {cy + 19 * math.sin(r):.1f} L{cx + 22 * math.cos(r):.1f} {cy + 22 * math.sin(r):.1f}',
                        '#ff6666', 2)
    b += fillpath(heart_path(cx, cy, s), '#ff3333' if beat else '#cc3333', OUT, 1.2)
    b += stroke(f'M{cx - s * 0.6:.1f} {cy - s * 0.5:.1f} Q{cx - s * 0.7:.1f} {cy - s * 0.1:.1f} {cx - s * 0.4:.1f} {cy + s * 0.2:.1f}',
                '#ff9999', 2.5)
    return b


def hearts():
    write('1017-hjerte.svg', sheet('Hjertet', [(42, 40, heart(False)), (42, 40, heart(True))]))


# ---- metronome ------------------------------------------------------------------------

def metronome(angle):
    b = pin_right(76, 68)
    b += fillpath('M10 82 L24 4 H40 L54 82 Z', CLOCK[0], OUT, 1)
    b += stroke('M12 80 L25.5 5', CLOCK[1], 1) + stroke('M52 80 L38.5 5', CLOCK[2], 1)
    b += fillpath('M18 62 L26 14 H38 L46 62 Z', '#ffffcc', OUT, 1)
    for y in range(20, 60, 8):
        b += rect(29, y, 6, 1, '#996633')
    b += rect(8, 78, 50, 6, OUT, 2) + rect(9, 79, 48, 4, CLOCK[2], 1)
    r = math.radians(angle)
    px, py = 32, 68
    ex, ey = px + 56 * math.sin(r), py - 56 * math.cos(r)
    b += stroke(f'M{px} {py} L{ex:.1f} {ey:.1f}', OUT, 3) + stroke(f'M{px} {py} L{ex:.1f} {ey:.1f}', '#cccccc', 1.5)
    wx, wy = px + 36 * math.sin(r), py - 36 * math.cos(r)
    b += f'<g transform="rotate({angle} {wx:.1f} {wy:.1f})">' + rect(wx - 5, wy - 3, 10, 7, OUT, 1) + rect(wx - 4, wy - 2, 8, 5, '#ffcc00') + '</g>'
    b += circle(px, py, 3, '#999999', OUT, 1)
    return b


def metronomes():
    write('1011-metronom.svg', sheet('Metronomen', [(68, 84, metronome(-24)), (68, 84, metronome(0)), (68, 84, metronome(24))]))


# ---- clock ------------------------------------------------------------------------

def clock_body():
    b = pin_right(25, 128) + panel(1, 1, 120, 46, *CLOCK)
    b += screen(6, 4, 92, 40, '#111111')
    for x in (35, 62):
        b += rect(x, 28, 2, 2, GREEN) + rect(x, 35, 2, 2, GREEN)
    b += circle(108, 14, 4, '#cc9966') + circle(108, 34, 4, '#cc9966')
    return b


def sun(r=6):
    b = ''
    for i in range(8):
        a = math.pi * i / 4
        b += stroke(f'M{7 + r * math.cos(a):.1f} {7 + r * math.sin(a):.1f} L{7 + (r + 2.5) * math.cos(a):.1f} {7 + (r + 2.5) * math.sin(a):.1f}', '#ffcc00', 1.5)
    return b + circle(7, 7, r - 2, '#ffff33', '#ff9900', 1)


def moon():
    return fillpath('M9 1 C3 2 1 8 4 12 C7 15 12 14 14 11 C9 12 5 8 9 1 Z', '#ffff99', '#cccc66', 1) + twinkle(12, 4, 2, '#ffffff')


def clocks():
    frames = [(128, 48, clock_body()), (2, 2, rect(0, 0, 2, 2, GREEN)), (15, 15, sun()), (15, 15, moon())]
    for d in range(10):
        frames.append((10, 16, digit(d, 0.5, 0.2, 0.9, GREEN, 1.8)))
    write('1009-ur.svg', sheet('Uret', frames, columns=7))


# ---- stop watch -----------------------------------------------------------------------

def stopwatch():
    b = pin_left(28) + pin_left(79) + pin_top(43) + pin_right(54, 83)
    b += rect(37, 5, 13, 7, OUT, 2) + rect(38, 6, 11, 5, '#cccccc', 1)
    b += circle(43, 47, 36, OUT, 'none') + circle(43, 47, 35, '#cccccc', 'none') + circle(43.5, 47.5, 34, '#666666', 'none')
    b += circle(43, 47, 33, '#999999', 'none') + circle(43, 47, 28, '#ffffff', '#666666', 1)
    for i in range(12):
        a = math.pi * i / 6
        b += stroke(f'M{43 + 24 * math.cos(a):.1f} {47 + 24 * math.sin(a):.1f} L{43 + 27 * math.cos(a):.1f} {47 + 27 * math.sin(a):.1f}', OUT, 1.5)
    b += screen(17, 42, 50, 20, '#111111')
    b += rect(41, 49, 2, 2, GREEN) + rect(41, 55, 2, 2, GREEN)
    # start and stop buttons by their pins
    b += circle(11, 20, 3, '#33cc33') + circle(11, 71, 3, '#cc3333')
    frames = [(84, 84, b), (2, 2, rect(0, 0, 2, 2, GREEN))]
    for d in range(10):
        frames.append((9, 14, digit(d, 0.5, 0.1, 0.82, GREEN, 1.7)))
    write('1004-stopur.svg', sheet('Stopuret', frames, columns=6))


# ---- judge --------------------------------------------------------------------------

def judge_body():
    b = pin_left(22) + panel(7, 1, 88, 54, *JUDGE)
    b += screen(31, 6, 52, 44, '#000033')
    # a little gavel at the left
    b += f'<g transform="rotate(-30 20 38)">' + rect(12, 32, 16, 8, OUT, 2) + rect(13, 33, 14, 6, '#996633', 1) + \
        rect(19, 40, 3, 12, '#663300') + '</g>'
    return b


def flag(wave, bursts):
    """The chequered flag on its pole (48 x 40), waving by `wave`, with stars."""
    b = rect(5, 3, 2, 36, '#cccccc') + circle(6, 3, 2, '#ffcc00', OUT, 1)
    w, h = 30, 18
    cells = 6
    for i in range(cells):
        for j in range(3):
            x0 = 7 + i * w / cells
            y0 = 5 + j * h / 3 + wave * math.sin(i * 1.1 + wave)
            colour = OUT if (i + j) % 2 == 0 else '#ffffff'
            b += rect(f'{x0:.1f}', f'{y0:.1f}', f'{w / cells + 0.3:.1f}', f'{h / 3 + 0.3:.1f}', colour)
    for (x, y, r, colour) in bursts:
        b += star(x, y, r, colour, OUT, width=0.8)
    return b


def limp_flag():
    """The idle picture: the chequered flag hanging from its pole, waiting."""
    b = rect(5, 3, 2, 36, '#cccccc') + circle(6, 3, 2, '#ffcc00', OUT, 1)
    for j in range(5):
        for i in range(2):
            colour = OUT if (i + j) % 2 == 0 else '#ffffff'
            b += rect(7 + i * 4, 5 + j * 4, 4.3, 4.3, colour)
    return b


def judge():
    frames = [(96, 56, judge_body()), (48, 40, limp_flag())]
    colours = ['#ffff33', '#ff66cc', '#33ccff', '#66ff66', '#ff9933']
    for k in range(8):
        bursts = []
        for s in range(2 + k % 3):
            x = 22 + ((s * 13 + k * 7) % 22)
            y = 8 + ((s * 11 + k * 5) % 26)
            bursts.append((x, y, 4 + (k + s) % 4, colours[(k + s) % 5]))
        frames.append((48, 40, flag(3.5 * math.sin(k * math.pi / 2 + 0.5), bursts)))
    write('1051-dommer.svg', sheet('Dommeren', frames, columns=5))


if __name__ == '__main__':
    number_windows()
    lamp()
    mixer()
    projector()
    moon_set()
    symbols_set()
    zodiac_set()
    fortune_set()
    numbers_set()
    rock_set()
    chart()
    notice_board()
    text_window()
    hearts()
    metronomes()
    clocks()
    stopwatch()
    judge()
