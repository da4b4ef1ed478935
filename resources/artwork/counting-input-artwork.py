#!/usr/bin/env python3
"""Draws the SVG sources of the counting, routing and chance gadgets and of the
child's own input gadgets, in the house style.

    python3 resources/artwork/counting-input-artwork.py

writes, beside this script:
  1041-taeller.svg          counter: 1 signalling, 2 at rest, 3 lamp, 4-13 digits 0-9
  1005-resultatmaskine.svg  totaliser: 1 body, 2 body, 3-6 symbols (average, sum, maximum,
                            minimum), 7 ".", 8 "-", 9 "E", 10 "+", 11-20 digits 0-9
  1036-skiftespor.svg       multiplexer: 1-2 body, 3-7 upper track (at rest, 4 steps),
                            8-12 lower track
  1019-forgrener.svg        splitters: 1 two ways, 2 three ways, 3 four ways
  1007-taltumbler.svg       random numbers: 1 at rest, 2-4 the drum turning
  1006-moentkast.svg        coin: 1 at rest, 2-5 the coin in the air, 6 spare,
                            7 "krone", 8 "plat"
  1010-tast.svg             key: 1 up, 2 held down (the character is drawn on the cap)
  1040-musens-knap.svg      mouse button: 1 held, 2 up
  1039-afstandsmaaler.svg   mouse distance: 1-3 speed levels
  1012-afbryder.svg         switch: 1 on, 2 off
  1048-detonator.svg        plunger: 1 up, 2 pushed down
  1015-talvaelger.svg       slider: 1-14 scale marks, 15 right arrow pressed, 16 body,
                            17 left arrow pressed, 18 knob
  1027-taltastatur.svg      keypad: 1-10 digits, 11 ".", 12 "-", 13 "E", 14 "+", 15 body,
                            16-25 digit keys pressed, 26 point, 27 sign, 28 clear,
                            29 enter pressed, 30 a key pressed without its sign

The keypad's key rectangles (1012, id 1027) in resources/tables/counting-input.txt
are KEYS below; the frames and the table must change together.

The SVG files are the sources the build uses; this script is how they were drawn.
"""
import math
import os

from housestyle import HERE, OUT, DIGITS, rect, panel, stroke, fillpath, circle, write, ROUTE, INPUT
import housestyle

SIGNS = {
    '.': '<circle cx="5" cy="13" r="0.9"/>',
    '-': '<path d="M2.5 8 H7.5"/>',
    'E': '<path d="M8 2 H2.5 V14 H8 M2.5 8 H6.5"/>',
    '+': '<path d="M2 8 H8 M5 5 V11"/>',
}

METAL = ('#cccccc', '#eeeeee', '#888888')


def glyph(g, x, y, scale, colour, width):
    return (f'<g transform="translate({x} {y}) scale({scale})" fill="none" stroke="{colour}" '
            f'stroke-width="{width / scale:.2f}" stroke-linecap="round" stroke-linejoin="round">{g}</g>')


def pressed(x, y, w, h, body, light, dark, r=3):
    """A button pushed in: the edges swap."""
    return (rect(x, y, w, h, OUT, r) + rect(x + 1, y + 1, w - 2, h - 2, dark, max(r - 1, 0)) +
            rect(x + 2, y + 2, w - 3, h - 3, light, max(r - 1, 0)) +
            rect(x + 2, y + 2, w - 4, h - 4, body, max(r - 2, 0)))


def window(x, y, w, h, fill='#ffffff'):
    return rect(x, y, w, h, OUT, 2) + rect(x + 1, y + 1, w - 2, h - 2, fill, 1)


def screen(x, y, w, h):
    return window(x, y, w, h, '#003300')


def pin_h(x, y):
    """A metal stub lying left-right, centred on row y, from x to x + 10."""
    return rect(x, y - 2, 10, 5, OUT) + rect(x + 1, y - 1, 8, 3, '#999999') + rect(x + 1, y - 1, 8, 1, '#dddddd')


def pin_v(x, y):
    """A metal stub standing up, centred on column x, from y to y + 10."""
    return rect(x - 2, y, 5, 10, OUT) + rect(x - 1, y + 1, 3, 8, '#999999') + rect(x - 1, y + 1, 1, 8, '#dddddd')


def lamp(cx, cy, on):
    return circle(cx, cy, 3.5, '#ffff33' if on else '#666600')


def sheet(title, frames, columns=6):
    return housestyle.sheet(title, frames, columns)


# ---- counter, 75 x 60: in (4,33), out (71,33); digits at (21,27) (35,27) (49,27) ----

def counter(signalling):
    s = pin_h(0, 33) + pin_h(65, 33) + panel(7, 10, 61, 46, *ROUTE, r=5)
    s += window(18, 24, 46, 24)
    s += lamp(13, 17, signalling)
    s += stroke('M10 33.5 H17', width=2)
    return s


def counter_digit(d):
    return glyph(DIGITS[d], 1, 1, 1.0, OUT, 2.2)


write('1041-taeller.svg', sheet('Tæller', [
    (75, 60, counter(True)), (75, 60, counter(False)), (9, 9, circle(4.5, 4.5, 3.5, '#ffff33')),
] + [(12, 18, counter_digit(d)) for d in range(10)]))


# ---- totaliser, 178 x 66: in (89,4), out (89,62); symbol at (40,14); characters at (5 + 17 i, 36) ----

def totaler():
    s = pin_v(89, 0) + pin_v(89, 56) + panel(0, 8, 178, 52, *ROUTE, r=5)
    s += window(38, 12, 26, 22)
    s += screen(2, 34, 174, 23)
    # a funnel that takes the values in at the top
    s += fillpath('M80 12.5 H98 L92 22.5 H86 Z', '#ffffff', width=1)
    return s


def symbol(kind):
    if kind == 'average':   # a diameter sign: the middle of the values
        return circle(11, 9, 5.5, 'none', width=2.2) + stroke('M5 15 L17 3', width=2.2)
    if kind == 'sum':
        return stroke('M16 3 H5 L11 9 L5 15 H16', width=2.4)
    if kind == 'max':
        return stroke('M4 3.5 H18', width=2.2) + stroke('M11 15 V7 M7 10.5 L11 6.5 L15 10.5', width=2.2)
    return stroke('M4 14.5 H18', width=2.2) + stroke('M11 3 V11 M7 7.5 L11 11.5 L15 7.5', width=2.2)


def screen_char(g):
    return glyph(g, 2, 1, 1.1, '#33ff33', 2.2)


write('1005-resultatmaskine.svg', sheet('Resultatmaskine', [
    (178, 66, totaler()), (178, 66, totaler()),
] + [(22, 18, symbol(k)) for k in ('average', 'sum', 'max', 'min')]
  + [(15, 19, screen_char(SIGNS[c])) for c in '.-E+']
  + [(15, 19, screen_char(DIGITS[d])) for d in range(10)], columns=8))


# ---- multiplexer, 86 x 64: selector (52,4), upper (4,29), lower (4,59), out (82,45) ----

def multiplexer(selected, step):
    s = pin_v(52, 0) + pin_h(0, 29) + pin_h(0, 59) + pin_h(76, 45)
    s += panel(6, 8, 72, 56, *ROUTE, r=5)
    s += window(12, 14, 58, 46, '#ffffcc')
    upper = 'M10 29.5 H30 C40 29.5 44 45.5 52 45.5'
    lower = 'M10 59.5 H14 V55.5 H30 C40 55.5 44 45.5 52 45.5'
    s += stroke(upper, '#999999', 3) + stroke(lower, '#999999', 3) + stroke('M52 45.5 H77', '#999999', 3)
    if selected:
        chosen = upper if selected == 1 else lower
        s += stroke(chosen, OUT, 3) + stroke('M52 45.5 H77', OUT, 3)
        # the points: a short blade that leans to the chosen track
        s += stroke('M52 45.5 L43 ' + ('38.5' if selected == 1 else '52.5'), '#cc3333', 4)
        if step:
            # a light running along the track to the output
            pts = [(24, 29.5), (40, 37), (54, 45.5), (66, 45.5)] if selected == 1 else \
                  [(24, 55.5), (40, 52), (54, 45.5), (66, 45.5)]
            px, py = pts[step - 1]
            s += circle(px, py, 4, '#ffff33', width=1.5)
    else:
        s += stroke('M52 45.5 L43 45.5', '#cc3333', 4)
    # the selector's lever from the top input
    s += stroke('M52.5 9 V20', OUT, 2) + circle(52.5, 22, 3, '#cc3333')
    return s


write('1036-skiftespor.svg', sheet('Skiftespor', [
    (86, 64, multiplexer(0, 0)), (86, 64, multiplexer(0, 0)),
] + [(86, 64, multiplexer(1, i)) for i in range(5)] + [(86, 64, multiplexer(2, i)) for i in range(5)], columns=4))


# ---- splitters, 43 wide: in at the left, outputs at x 39 ----

def splitter(h, inp, outs):
    s = pin_h(0, inp) + ''.join(pin_h(33, y) for y in outs)
    s += panel(6, 1, 28, h - 2, *ROUTE, r=4)
    s += stroke(f'M10 {inp + 0.5} H18', OUT, 2)
    for y in outs:
        s += stroke(f'M18 {inp + 0.5} C22 {inp + 0.5} 24 {y + 0.5} 28 {y + 0.5} H34', OUT, 2)
    s += circle(18, inp + 0.5, 2.5, '#ffff33')
    return s


write('1019-forgrener.svg', sheet('Forgrenere', [
    (43, 36, splitter(36, 18, [8, 28])),
    (43, 56, splitter(56, 28, [8, 28, 48])),
    (43, 68, splitter(68, 34, [8, 25, 43, 60])),
]))


# ---- random numbers, 88 x 54: in (3,26), out (84,27); a drum of numbered balls ----

def tumbler(turn):
    s = pin_h(0, 26) + pin_h(78, 27) + panel(5, 3, 75, 48, *ROUTE, r=5)
    # the stand and the drum
    s += fillpath('M22 47.5 L30 28 H54 L62 47.5 Z', '#999999', width=1)
    cx, cy, r = 42, 25, 17
    s += circle(cx, cy, r, '#ffffcc', width=2)
    for k in range(6):
        a = math.radians(turn * 20 + k * 60)
        s += stroke(f'M{cx} {cy} L{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}', '#cc9966', 1.5)
    colours = ['#ff3333', '#3366ff', '#ffcc00']
    for k in range(3):
        a = math.radians(turn * 70 + k * 120 + 90)
        s += circle(round(cx + 8 * math.cos(a), 1), round(cy + 8 * math.sin(a), 1), 4, colours[k])
    s += circle(cx, cy, 2, '#666666')
    # the crank
    a = math.radians(turn * 90 - 90)
    s += stroke(f'M{cx} {cy} L{cx + 23 * math.cos(a) * 0.8:.1f} {cy + 23 * math.sin(a) * 0.8:.1f}', OUT, 2.5)
    s += stroke('M9 26.5 H22', OUT, 2) + stroke('M62 27.5 H78', OUT, 2)
    return s


write('1007-taltumbler.svg', sheet('Taltumbler', [(88, 54, tumbler(t)) for t in range(4)], columns=4))


# ---- coin, 67 x 46: in (4,23), out (63,23); the face at (21,5) ----

def coin_body(flight):
    s = pin_h(0, 23) + pin_h(57, 23) + panel(6, 1, 55, 44, *ROUTE, r=5)
    s += stroke('M10 23.5 H14', OUT, 2) + stroke('M53 23.5 H57', OUT, 2)
    if flight == 0:
        s += window(18, 3, 32, 30, '#ffffcc')
    else:
        s += window(18, 3, 32, 30, '#ffffcc')
        widths = [12, 4, 12, 9]
        heights = [25, 20, 14, 19]
        w = widths[flight - 1]
        y = heights[flight - 1]
        s += f'<ellipse cx="34" cy="{y}" rx="{w / 2 + 1}" ry="9" fill="#ffcc33" stroke="{OUT}" stroke-width="1"/>'
    # the thumb that flips the coin
    s += fillpath('M20 42.5 C26 36 40 36 46 42.5 Z', '#ffcc99', width=1)
    return s


def coin_face(kind):
    s = circle(13, 13, 12, '#ffcc33', width=1) + circle(13, 13, 9.5, 'none', '#cc9900', 1)
    if kind == 'krone':   # a crown
        s += fillpath('M6.5 16.5 L5.5 8.5 L9.5 12 L13 6.5 L16.5 12 L20.5 8.5 L19.5 16.5 Z', '#cc6600', width=1)
        s += rect(6, 17, 14, 2, OUT)
    else:                 # a heart, the mint's mark
        s += fillpath('M13 19.5 C5 13 7 7 10.5 7 C12 7 13 8.5 13 9.5 C13 8.5 14 7 15.5 7 C19 7 21 13 13 19.5 Z',
                      '#cc3333', width=1)
    return s


write('1006-moentkast.svg', sheet('Møntkast', [(67, 46, coin_body(f)) for f in range(5)]
                                  + [(67, 46, coin_body(0)), (26, 26, coin_face('krone')), (26, 26, coin_face('plat'))],
                                  columns=5))


# ---- key, 47 x 40: out (43,20); the cap from (4,4) to (34,30), 2 px lower when held ----

def key(down):
    s = pin_h(37, 20) + panel(1, 1, 40, 38, *INPUT, r=5)
    d = 2 if down else 0
    if down:
        s += pressed(4, 4 + d, 30, 26, '#ffffcc', '#ffffff', '#cccc99', r=3)
    else:
        s += rect(4, 31, 30, 3, '#339933', 1) + panel(4, 4, 30, 26, '#ffffcc', '#ffffff', '#cccc99', r=3)
    s += lamp(37.5, 8, down)
    return s


write('1010-tast.svg', sheet('Tast', [(47, 40, key(False)), (47, 40, key(True))]))


# ---- mouse button and mouse distance, 56 x 60: out (51,5) ----

def mouse(left_down=False, speed=0):
    s = pin_v(51, 0) + panel(1, 8, 44, 51, *INPUT, r=5)
    # the cable to the output
    s += stroke('M23 16 C23 10 30 5.5 42 5.5 H48', OUT, 2)
    s += fillpath('M10 26 C10 18 15 14 23 14 C31 14 36 18 36 26 V42 C36 50 31 54 23 54 C15 54 10 50 10 42 Z',
                  '#eeeeee', width=1.5)
    s += stroke('M10.5 28.5 H35.5', OUT, 1) + stroke('M23 14.5 V28', OUT, 1)
    if left_down:
        s += fillpath('M10.5 28 C10.5 19 15 14.5 22.5 14.5 V28 Z', '#ff3333', width=1)
    for k in range(speed):
        y = 34 + 5 * k - 2.5 * (speed - 1)
        s += stroke(f'M{3.5 + (k % 2) * 1} {y} H8', '#ffffff', 1.5)
    return s


write('1040-musens-knap.svg', sheet('Musens knap', [(56, 60, mouse(True)), (56, 60, mouse(False))]))


def ruler_mouse(level):
    s = mouse(False, [0, 2, 4][level - 1] if level > 1 else 0)
    # the ruler along the bottom
    s += rect(38, 14, 6, 42, OUT, 1) + rect(39, 15, 4, 40, '#ffff99')
    for k in range(8):
        s += rect(39, 17 + 5 * k, 2 if k % 2 else 3, 1, OUT)
    return s


write('1039-afstandsmaaler.svg', sheet('Afstandsmåler til mus', [(56, 60, ruler_mouse(l)) for l in (1, 2, 3)]))


# ---- switch, 37 x 40: out (33,20); bounds frame 2 ----

def switch(on):
    s = pin_h(27, 20) + panel(1, 1, 30, 38, *INPUT, r=5)
    s += window(8, 6, 16, 28, '#333333')
    if on:
        s += panel(10, 8, 12, 13, '#ff3333', '#ff9999', '#993333', r=2) + rect(11, 21, 10, 11, '#111111', 1)
    else:
        s += rect(11, 8, 10, 11, '#111111', 1) + panel(10, 19, 12, 13, '#999999', '#dddddd', '#666666', r=2)
    return s


write('1012-afbryder.svg', sheet('Strømafbryder', [(37, 40, switch(True)), (37, 40, switch(False))]))


# ---- plunger, 59 x 60: out (55,55) ----

def plunger(down):
    s = pin_h(49, 55) + panel(4, 24, 48, 35, '#cc3333', '#ff6666', '#993333', r=3)
    s += rect(4, 33, 48, 4, '#111111') + rect(4, 34, 48, 2, '#ffcc33')
    rod_top = 20 if down else 4
    s += rect(25, rod_top + 3, 6, 24 - rod_top - 2, OUT) + rect(26, rod_top + 4, 4, 24 - rod_top - 3, '#cccccc')
    s += panel(10, rod_top, 36, 7, '#666666', '#999999', '#333333', r=2)
    s += stroke('M52 55.5 H49', OUT, 2)
    return s


write('1048-detonator.svg', sheet('Detonator', [(59, 60, plunger(False)), (59, 60, plunger(True))]))


# ---- slider, 182 x 57: out (87,53); arrows at (3,3) and (157,3); the track from (29,20) ----

ARROW_W, ARROW_H = 22, 48


def arrow_button(right, down):
    f = pressed if down else panel
    s = f(0, 0, ARROW_W, ARROW_H, '#ffcc33', '#ffff99', '#cc9900', r=3)
    d = 1 if down else 0
    if right:
        s += fillpath(f'M{7 + d} {16 + d} L{16 + d} {24 + d} L{7 + d} {32 + d} Z', '#cc3333', width=1.2)
    else:
        s += fillpath(f'M{15 + d} {16 + d} L{6 + d} {24 + d} L{15 + d} {32 + d} Z', '#cc3333', width=1.2)
    return s


def slider():
    s = pin_v(87, 47) + panel(0, 0, 182, 51, *INPUT, r=5)
    s += f'<g transform="translate(3 3)">{arrow_button(False, False)}</g>'
    s += f'<g transform="translate(157 3)">{arrow_button(True, False)}</g>'
    s += window(29, 27, 118, 10, '#333333')
    for k in range(11):
        x = 38 + 10 * k
        s += rect(x, 40 if k % 5 else 39, 1, 4 if k % 5 else 6, OUT)
    return s


def knob():
    return panel(0, 0, 18, 24, '#cc3333', '#ff6666', '#993333', r=3) + rect(8, 5, 2, 14, '#ffffff')


tick = (3, 3, rect(0, 0, 3, 3, '#999999'))
write('1015-talvaelger.svg', sheet('Talvælger', [tick] * 14 + [
    (ARROW_W, ARROW_H, arrow_button(True, True)), (182, 57, slider()),
    (ARROW_W, ARROW_H, arrow_button(False, True)), (18, 24, knob()),
], columns=14))


# ---- keypad, 94 x 112: out (90,15); the window's characters at (8 + 7 i, 9) ----

# key i: (left, top, width, height) and its sign
KEYS = [(8, 90, 39, 17)] + [(8 + 21 * ((d - 1) % 3), 70 - 20 * ((d - 1) // 3), 18, 17) for d in range(1, 10)] + [
    (50, 90, 18, 17),   # point
    (71, 50, 18, 17),   # sign
    (71, 30, 18, 17),   # clear
    (71, 70, 18, 37),   # enter
]


def key_sign(i, w, h):
    cx, cy = w / 2, h / 2
    if i < 10:
        return glyph(DIGITS[i], cx - 4.4, cy - 7, 0.88, OUT, 2)
    if i == 10:
        return circle(cx, cy + 4, 1.6, OUT, width=0)
    if i == 11:
        return stroke(f'M{cx - 5} {cy - 2} H{cx + 1} M{cx - 2} {cy - 5} V{cy + 1} M{cx} {cy + 4} H{cx + 5}', OUT, 1.6)
    if i == 12:
        return stroke(f'M{cx + 4} {cy - 4} C{cx} {cy - 7} {cx - 5} {cy - 4} {cx - 5} {cy} '
                      f'C{cx - 5} {cy + 4} {cx} {cy + 7} {cx + 4} {cy + 4}', '#cc0000', 2)
    return stroke(f'M{cx + 4} {cy - 8} V{cy + 3} H{cx - 4} M{cx - 1} {cy} L{cx - 4} {cy + 3} L{cx - 1} {cy + 6}',
                  '#006600', 2)


def key_colours(i):
    if i == 12:
        return ('#ffcccc', '#ffffff', '#cc9999')
    if i == 13:
        return ('#ccffcc', '#ffffff', '#99cc99')
    return ('#eeeeee', '#ffffff', '#999999')


def keypad():
    s = pin_h(84, 15) + panel(0, 0, 88, 112, *INPUT, r=5)
    s += screen(5, 6, 76, 18)
    for i, (x, y, w, h) in enumerate(KEYS):
        s += f'<g transform="translate({x} {y})">{panel(0, 0, w, h, *key_colours(i), r=3)}{key_sign(i, w, h)}</g>'
    return s


def pressed_key(i):
    x, y, w, h = KEYS[i]
    return (w, h, pressed(0, 0, w, h, '#ffff99', '#ffffcc', '#999966', r=3) +
            (f'<g transform="translate(1 1)">{key_sign(i, w, h)}</g>' if i >= 0 else ''))


def pad_char(g):
    return glyph(g, 0.5, 0.5, 0.6, '#33ff33', 1.6)


write('1027-taltastatur.svg', sheet('Taltastatur', [(7, 11, pad_char(DIGITS[d])) for d in range(10)] + [
    (7, 11, pad_char(SIGNS[c])) for c in '.-E+'] + [(94, 112, keypad())] +
    [pressed_key(d) for d in range(14)] + [pressed_key(-1)], columns=10))

with open(os.path.join(HERE, '..', 'tables', 'counting-input-keys.txt'), 'w', encoding='utf-8') as f:
    f.write('# Written by resources/artwork/counting-input-artwork.py: the keypad\'s key areas\n'
            '# (1012, id 1027): 0-9 the digits, 10 the point, 11 the sign, 12 clear, 13 enter.\n\n'
            'rects 1027    # 31 "NmKP" Taltastatur\n')
    names = [f'digit {d}' for d in range(10)] + ['point', 'sign', 'clear', 'enter']
    for (x, y, w, h), n in zip(KEYS, names):
        f.write(f'  {x} {y} {x + w} {y + h}    # {n}\n')
