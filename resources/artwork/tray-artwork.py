#!/usr/bin/env python3
"""Draws the tray's SVG sources (frame sets 600-606) in the house style.

    python3 resources/artwork/tray-artwork.py

writes, beside this script:
  600-skuffe.svg       the tray body, 449 x 93
  601-vaerktoej.svg    tool buttons: 1/2 arrow up/down, 3/4 eraser, 5/6 hand
  602-skuffer.svg      drawer tabs: 1-7 closed, 8-14 open (49 x 30)
  603-sideknapper.svg  1 previous, 2 previous disabled, 3 next, 4 next disabled (21 x 16)
  604-sidetal.svg      page indicator digits 0-5 (frame = digit + 1, 12 x 11)
  605-maerker.svg      1 cover of a slot (52 x 36); 2-11 digits 0-9 of the count (8 x 11)
  606-ikoner.svg       one icon per kind, frame = kind number (52 x 36)

The SVG files are the sources the build uses; this script is how they were
drawn, kept so that a change of the common pieces reaches every picture.
"""
import math

from housestyle import (OUT, digit, rect, panel, sunken, stroke, fillpath, circle, sheet, write,
                        LOGIC, CRUNCH, SOURCE, INPUT, ROUTE, CLOCK, SOUND, PHYS, SCREEN, PAPER)

W, H = 52, 36


def body(family, r=5):
    return panel(1, 1, W - 2, H - 2, *family, r=r)


def window(x, y, w, h):
    return rect(x, y, w, h, OUT, 1) + rect(x + 1, y + 1, w - 2, h - 2, '#ffffff', 1)


def screen(x, y, w, h):
    return rect(x, y, w, h, OUT, 1) + rect(x + 1, y + 1, w - 2, h - 2, '#003300', 1)


def gate(shape):
    """The logic gates: the gate symbol in a white window."""
    s = body(LOGIC) + window(12, 6, 28, 24)
    s += stroke('M6 14.5 H16') + stroke('M6 21.5 H16') + stroke('M36 18 H46')
    if shape == 'and':
        s += fillpath('M16 10.5 H24 A7.5 7.5 0 0 1 24 25.5 H16 Z', '#ffffff', width=2)
    elif shape in ('or', 'xor'):
        s += fillpath('M16 10.5 C24 10.5 30 13 35 18 C30 23 24 25.5 16 25.5 C19 21 19 15 16 10.5 Z',
                      '#ffffff', width=2)
        if shape == 'xor':
            s += stroke('M13.5 10.5 C16.5 15 16.5 21 13.5 25.5')
    else:
        s = body(LOGIC) + window(12, 6, 28, 24) + stroke('M6 18 H16') + stroke('M38 18 H46')
        s += fillpath('M16 10.5 L31 18 L16 25.5 Z', '#ffffff', width=2) + circle(33.5, 18, 2.5, '#ffffff', width=1.5)
    return s


def crunch(sym):
    s = body(CRUNCH) + window(15, 5, 22, 26)
    s += stroke(sym, width=3)
    return s


def digits_in_screen(ds, x, y, colour='#33ff33'):
    return ''.join(digit(d, x + 7 * i, y, 0.6, colour, 1.6) for i, d in enumerate(ds))


def note(x, y, colour=OUT):
    return (f'<ellipse cx="{x}" cy="{y}" rx="3" ry="2.2" fill="{colour}"/>' +
            stroke(f'M{x + 2.6} {y} V{y - 12} L{x + 8} {y - 9}', colour, 1.6))


def star(cx, cy, r1, r2, n, fill):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.pi * i / n - math.pi / 2
        pts.append(f'{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}')
    return fillpath('M' + ' L'.join(pts) + ' Z', fill, width=1.2)


def sticker(kind):
    # Stickers have no body: each picture stands on its own.
    c = 26, 18
    pics = {
        53: star(26, 18, 16, 7, 5, '#ffcc00'),
        54: circle(26, 18, 9, '#ffcc00') + ''.join(
            stroke(f'M{26 + 12 * math.cos(a):.1f} {18 + 12 * math.sin(a):.1f} L{26 + 16 * math.cos(a):.1f} {18 + 16 * math.sin(a):.1f}', '#ff9900', 2)
            for a in [i * math.pi / 4 for i in range(8)]),
        55: ''.join(circle(26 + 7 * math.cos(a), 16 + 7 * math.sin(a), 5, '#ff66cc')
                    for a in [i * 2 * math.pi / 5 for i in range(5)]) + circle(26, 16, 4, '#ffff00') +
            stroke('M26 24 V34', '#339933', 2),
        56: fillpath('M26 32 C10 22 10 8 19 7 C23 7 25 10 26 12 C27 10 29 7 33 7 C42 8 42 22 26 32 Z', '#ff3333'),
        57: circle(26, 18, 15, '#ffff33') + circle(21, 14, 2, OUT, OUT) + circle(31, 14, 2, OUT, OUT) +
            stroke('M19 21 C22 27 30 27 33 21', OUT, 2),
        58: fillpath('M26 2 L40 24 H12 Z', '#33cc33') + rect(23, 24, 6, 10, '#996633'),
        59: fillpath('M8 18 C16 6 34 6 40 18 C34 30 16 30 8 18 Z', '#3399ff') +
            fillpath('M40 18 L49 10 V26 Z', '#3399ff') + circle(16, 16, 1.6, OUT, OUT),
        60: fillpath('M10 18 L26 5 L42 18 Z', '#cc3333') + rect(13, 18, 26, 16, '#ffcc99') +
            rect(13, 18, 26, 1, OUT) + rect(23, 24, 6, 10, '#996633'),
        61: fillpath('M30 3 C18 6 14 20 22 28 C28 33 38 32 42 26 C32 28 24 18 30 3 Z', '#ffff66'),
        62: fillpath('M6 24 V17 L12 16 L17 9 H33 L39 16 L46 17 V24 Z', '#ff3333') +
            circle(15, 26, 4, '#333333') + circle(37, 26, 4, '#333333') + rect(20, 11, 11, 5, '#99ccff'),
    }
    return pics[kind]


def icon(kind):
    k = kind
    if k == 1:  # Pend
        return body(PHYS) + stroke('M26 5 L18 24', OUT, 1.5) + circle(17, 26, 5, '#cc3333') + rect(14, 4, 24, 3, '#996633')
    if k == 2:  # Drop
        return body(PHYS) + sunken(8, 5, 36, 26, '#99ccff') + circle(26, 11, 4, '#cc3333') + stroke('M26 17 V25', '#336699', 2) + stroke('M23 22 L26 26 L29 22', '#336699', 2)
    if k == 3:  # Cano
        return body(PHYS) + fillpath('M10 24 L34 10 L37 15 L13 29 Z', '#555555') + circle(14, 27, 5, '#996633') + circle(42, 8, 3, OUT, OUT)
    if k == 4:  # Wtch
        return body(CLOCK) + circle(26, 19, 12, '#ffffff', width=2) + rect(24, 3, 4, 4, OUT) + stroke('M26 19 L26 11', OUT, 2) + stroke('M26 19 L31 22', '#cc0000', 1.5)
    if k == 5:  # Ttlr
        return body(ROUTE) + screen(8, 7, 36, 14) + digits_in_screen([1, 2, 3], 14, 9) + stroke('M12 27.5 H40', OUT, 3)
    if k == 6:  # Coin
        return body(ROUTE) + circle(26, 18, 12, '#ffcc00', width=2) + circle(26, 18, 8, '#ffdd33', '#cc9900', 1.5)
    if k == 7:  # rand
        return body(ROUTE) + rect(9, 8, 18, 18, OUT, 3) + rect(10, 9, 16, 16, '#ffffff', 2) + circle(14, 13, 1.8, OUT, OUT) + circle(22, 21, 1.8, OUT, OUT) + circle(18, 17, 1.8, OUT, OUT) + \
            rect(28, 12, 16, 16, OUT, 3) + rect(29, 13, 14, 14, '#ffffff', 2) + circle(33, 17, 1.6, OUT, OUT) + circle(39, 23, 1.6, OUT, OUT)
    if k == 8:  # Fork
        return body(SOUND) + stroke('M20 4 V20 C20 26 32 26 32 20 V4', '#dddddd', 3) + stroke('M26 25 V33', '#dddddd', 3) + stroke('M38 10 C41 13 41 17 38 20', '#ffffff', 1.5)
    if k == 9:  # DClk
        return body(CLOCK) + screen(6, 9, 40, 18) + digit(1, 9, 11, 0.8, '#33ff33', 1.6) + digit(2, 16, 11, 0.8, '#33ff33', 1.6) + rect(24, 14, 2, 2, '#33ff33') + rect(24, 20, 2, 2, '#33ff33') + digit(3, 28, 11, 0.8, '#33ff33', 1.6) + digit(0, 36, 11, 0.8, '#33ff33', 1.6)
    if k == 10:  # Key_
        return body(INPUT) + panel(12, 7, 28, 22, '#eeeeee', '#ffffff', '#999999', 3) + stroke('M21 13 V23 H31', OUT, 2.5)
    if k == 11:  # Metr
        return body(CLOCK) + fillpath('M18 32 L26 4 L34 32 Z', '#996633') + stroke('M26 28 L33 9', OUT, 2) + rect(30, 13, 5, 4, '#cccccc')
    if k == 12:  # swit
        return body(INPUT) + sunken(10, 13, 32, 10, '#666666') + panel(24, 9, 14, 18, '#ff3333', '#ff9999', '#993333', 2)
    if k == 13:  # disp
        return body(SCREEN) + screen(6, 9, 40, 18) + digits_in_screen([4, 2], 18, 11)
    if k == 14:  # di10
        return body(SCREEN) + screen(4, 8, 44, 20) + digits_in_screen([1, 2, 3, 4, 5, 6], 6, 10)
    if k == 15:  # Sldr
        return body(INPUT) + sunken(8, 15, 36, 6, '#333333') + panel(20, 9, 10, 18, '#ff3333', '#ff9999', '#993333', 2) + \
            fillpath('M4 18 L8 14 V22 Z', '#ffffff') + fillpath('M48 18 L44 14 V22 Z', '#ffffff')
    if k == 16:  # bulb
        return body(SCREEN) + circle(26, 15, 9, '#ffff66', width=1.5) + rect(21, 23, 10, 8, '#999999') + rect(21, 25.5, 10, 1, OUT) + rect(21, 28, 10, 1, OUT)
    if k == 17:  # hart
        return body(PHYS) + fillpath('M26 31 C12 22 12 9 20 8 C23 8 25 10 26 12 C27 10 29 8 32 8 C40 9 40 22 26 31 Z', '#ff3333', width=1.5)
    if k == 18:  # rgbd
        return body(SCREEN) + circle(21, 14, 7, '#ff0000') + circle(31, 14, 7, '#00ff00') + circle(26, 23, 7, '#0000ff')
    if k in (19, 20, 21):  # Spl2..4
        n = k - 17
        s = body(ROUTE) + stroke('M6 18 H20', OUT, 2)
        for i in range(n):
            y = 18 + (i - (n - 1) / 2) * (22 / max(n - 1, 1)) if n > 1 else 18
            s += stroke(f'M20 18 L34 {y:.1f} H46', OUT, 2)
        return s + circle(20, 18, 3, '#ffffff', width=1.5)
    if k in (22, 23, 24, 25):  # Addr, Subr, Mulr, Divr
        sym = {22: 'M19 18 H33 M26 11 V25', 23: 'M19 18 H33', 24: 'M21 13 L31 23 M31 13 L21 23',
               25: 'M19 18 H33'}[k]
        s = crunch(sym)
        if k == 25:
            s += circle(26, 12, 1.8, OUT, OUT) + circle(26, 24, 1.8, OUT, OUT)
        return s
    if k == 26:  # cnst
        return body(SOURCE) + window(6, 9, 40, 18) + ''.join(digit(d, 10 + 11 * i, 10, 0.95, OUT, 2) for i, d in enumerate([1, 2, 3]))
    if k == 27:  # Plnt
        return body(PHYS) + rect(4, 4, 44, 28, '#000033', 2) + circle(26, 18, 5, '#ffcc00', '#ff9900') + \
            f'<ellipse cx="26" cy="18" rx="16" ry="9" fill="none" stroke="#999999" stroke-width="1"/>' + circle(41, 16, 3, '#3399ff')
    if k == 28:  # 1ncr
        return crunch('M20 26 L24 26 L29 10 L34 10')
    if k == 29:  # ArVo
        return body(CRUNCH) + window(15, 5, 22, 26) + fillpath('M20 14 L26 10 L33 13 V23 L27 27 L20 24 Z', '#ffcc66', OUT, 1.5) + stroke('M20 14 L27 17 L33 13 M27 17 V27', OUT, 1.2)
    if k == 30:  # Conv
        return crunch('M19 13 H33 L29 9 M33 23 H19 L23 27')
    if k == 31:  # NmKP
        s = body(INPUT)
        for r in range(3):
            for c in range(3):
                s += rect(13 + 9 * c, 5 + 9 * r, 8, 8, OUT, 1) + rect(14 + 9 * c, 6 + 9 * r, 6, 6, '#eeeeee', 1)
        return s
    if k == 32:  # Comp
        return body(LOGIC) + window(14, 6, 24, 24) + stroke('M30 12 L21 18 L30 24', OUT, 3)
    if k == 33:
        return gate('and')
    if k == 34:
        return gate('or')
    if k == 35:
        return gate('xor')
    if k == 36:
        return gate('not')
    if k == 37:  # Mplx
        return body(ROUTE) + stroke('M6 11 H18 M6 25 H18 M18 11 L34 18 H46', OUT, 2) + circle(18, 25, 2.5, '#ffffff', width=1.5) + circle(18, 11, 2.5, '#ffffff', width=1.5)
    if k == 38:  # Tape
        return body(SOUND) + rect(7, 7, 38, 22, OUT, 2) + rect(8, 8, 36, 20, '#dddddd', 2) + circle(17, 18, 5, '#333333', width=1) + circle(35, 18, 5, '#333333', width=1) + stroke('M17 23 H35', '#663300', 1.5)
    if k == 39:  # Spkr
        return body(SOUND) + fillpath('M10 14 H17 L27 6 V30 L17 22 H10 Z', '#333333') + stroke('M32 12 C35 15 35 21 32 24', '#ffffff', 2) + stroke('M37 8 C43 13 43 23 37 28', '#ffffff', 2)
    if k == 40:  # MsMv
        return body(INPUT) + fillpath('M14 6 C22 6 22 10 22 14 V24 C22 30 8 30 8 24 V14 C8 10 8 6 14 6 Z', '#eeeeee', width=1.5) + stroke('M27 18 H43 M39 14 L43 18 L39 22', OUT, 2)
    if k == 41:  # MsCl
        return body(INPUT) + fillpath('M26 4 C36 4 36 10 36 16 V24 C36 33 16 33 16 24 V16 C16 10 16 4 26 4 Z', '#eeeeee', width=1.5) + fillpath('M17 15 V13 C17 8 20 5 25 5 V15 Z', '#ff3333', OUT, 1)
    if k == 42:  # Cntr
        return body(ROUTE) + window(6, 9, 40, 18) + ''.join(digit(d, 10 + 11 * i, 10, 0.95, OUT, 2) for i, d in enumerate([0, 0, 7]))
    if k == 43:  # AnSd
        return body(SOUND) + circle(22, 20, 9, '#cc9966') + circle(16, 11, 4, '#cc9966') + circle(28, 11, 4, '#cc9966') + circle(19, 18, 1.3, OUT, OUT) + circle(25, 18, 1.3, OUT, OUT) + note(38, 24, '#ffffff')
    if k == 44:  # MsSd
        return body(SOUND) + note(16, 26, '#ffffff') + note(30, 22, '#ffff66')
    if k == 45:  # SdTr
        return body(SOUND) + stroke('M6 18 C9 10 12 10 15 18 C18 26 21 26 24 18', '#ffffff', 2) + stroke('M26 18 H30 M28 16 L30 18 L28 20', OUT, 1.5) + stroke('M32 18 C33 12 35 12 36 18 C37 24 39 24 40 18 C41 12 43 12 44 18', '#ffff66', 2)
    if k == 46:  # SdSw
        return body(SOUND) + note(14, 26, '#ffffff') + sunken(26, 13, 20, 10, '#666666') + panel(34, 9, 10, 18, '#ffff66', '#ffffcc', '#cc9900', 2)
    if k == 47:  # TxLn
        return body(SCREEN) + screen(5, 11, 42, 14) + stroke('M9 18 H17 M20 18 H30 M33 18 H42', '#33ff33', 2)
    if k == 48:  # TxBx
        return panel(1, 1, W - 2, H - 2, *PAPER, r=2) + stroke('M8 9.5 H44 M8 15.5 H40 M8 21.5 H44 M8 27.5 H30', '#336699', 1.5) + circle(26, 4, 2, '#cc3333')
    if k == 49:  # DnPl
        return body(INPUT) + rect(12, 16, 28, 16, OUT, 2) + rect(13, 17, 26, 14, '#cc3333', 2) + rect(24, 5, 4, 12, '#999999') + rect(16, 3, 20, 4, OUT, 1)
    if k == 50:  # StCh
        return body(SCREEN) + rect(5, 5, 42, 26, '#ffffff', 1) + stroke('M7 26 L14 20 L20 23 L28 12 L35 16 L45 8', OUT, 1.5)
    if k == 51:  # GrPr
        return body(SCREEN) + rect(5, 5, 42, 26, '#000033', 1) + fillpath('M30 8 C24 9 21 14 21 18 C21 23 25 28 31 28 C26 26 24 22 24 18 C24 14 26 10 30 8 Z', '#ffff66', '#ffff66', 0.5) + star(40, 12, 3, 1.3, 5, '#ffffff')
    if k == 52:  # Stop, the judge
        return body(PHYS) + fillpath('M17 8 H35 V14 C35 20 30 23 26 23 C22 23 17 20 17 14 Z', '#ffcc00', width=1.5) + stroke('M17 11 C12 11 12 17 18 18 M35 11 C40 11 40 17 34 18', OUT, 1.5) + rect(23, 23, 6, 4, '#cc9900') + rect(18, 27, 16, 4, '#996633')
    if 53 <= k <= 62:
        return sticker(k)
    if k == 63:  # MiCo
        return body(SOURCE) + window(10, 9, 32, 18) + digit(7, 21, 10, 0.95, OUT, 2) + rect(44, 16, 6, 4, '#999999')
    if k == 64:  # TxLb
        return panel(3, 8, 46, 20, *PAPER, r=2) + stroke('M9 15.5 H43 M9 21.5 H34', '#333333', 2)
    raise ValueError(kind)


def arrow_tool(down):
    s = panel(0, 0, 58, 34, *(('#999999', '#666666', '#cccccc') if down else ('#cccccc', '#ffffff', '#888888')), r=3)
    o = 1 if down else 0
    s += fillpath(f'M{22 + o} {6 + o} L{22 + o} {26 + o} L{27 + o} {21 + o} L{31 + o} {29 + o} L{34 + o} {27.5 + o} L{30 + o} {20 + o} L{37 + o} {20 + o} Z', '#ffffff', OUT, 1.5)
    return s


def eraser_tool(down):
    s = panel(0, 0, 28, 34, *(('#999999', '#666666', '#cccccc') if down else ('#cccccc', '#ffffff', '#888888')), r=3)
    o = 1 if down else 0
    s += fillpath(f'M{6 + o} {20 + o} L{16 + o} {8 + o} L{23 + o} {14 + o} L{13 + o} {26 + o} Z', '#ff6699', OUT, 1.5)
    s += fillpath(f'M{6 + o} {20 + o} L{10 + o} {15 + o} L{17 + o} {21 + o} L{13 + o} {26 + o} Z', '#3366cc', OUT, 1.5)
    return s


def hand_tool(down):
    s = panel(0, 0, 28, 34, *(('#999999', '#666666', '#cccccc') if down else ('#cccccc', '#ffffff', '#888888')), r=3)
    o = 1 if down else 0
    s += fillpath(f'M{8 + o} {17 + o} V{10 + o} C{8 + o} {8 + o} {11 + o} {8 + o} {11 + o} {10 + o} V{8 + o} C{11 + o} {6 + o} {14 + o} {6 + o} {14 + o} {8 + o} '
                  f'C{14 + o} {6 + o} {17 + o} {6 + o} {17 + o} {8 + o} V{10 + o} C{17 + o} {8 + o} {20 + o} {8 + o} {20 + o} {10 + o} V{20 + o} '
                  f'C{20 + o} {25 + o} {17 + o} {28 + o} {13 + o} {28 + o} C{9 + o} {28 + o} {5 + o} {24 + o} {4 + o} {19 + o} C{4 + o} {16 + o} {7 + o} {15 + o} {8 + o} {17 + o} Z',
                  '#ffcc99', OUT, 1.5)
    return s


# What each drawer's tab shows.
def tab_picture(d):
    if d == 0:  # displays: a lamp
        return circle(24, 12, 6, '#ffff66') + rect(21, 17, 6, 5, '#999999')
    if d == 1:  # clocks
        return circle(24, 14, 8, '#ffffff', width=1.5) + stroke('M24 14 V9 M24 14 L28 16', OUT, 1.5)
    if d == 2:  # sounds
        return note(20, 19, '#cc3399') + note(29, 17, '#cc3399')
    if d == 3:  # numbers
        return digit(1, 13, 6, 0.95, '#cc6633', 2.2) + stroke('M24 14 H30 M27 11 V17', '#cc6633', 2.2) + digit(2, 30, 6, 0.95, '#cc6633', 2.2)
    if d == 4:  # switches and input
        return sunken(12, 11, 24, 8, '#666666') + panel(24, 8, 10, 14, '#ff3333', '#ff9999', '#993333', 2)
    if d == 5:  # text and stickers
        return star(31, 14, 8, 3.5, 5, '#ffcc00') + stroke('M10 10.5 H20 M10 14.5 H20 M10 18.5 H18', '#336699', 1.5)
    return stroke('M24 4 L19 17', OUT, 1.2) + circle(18, 19, 4, '#cc3333') + circle(32, 15, 4, '#3399ff')


def tab(d, open_):
    body, light, dark = ('#ffcc99', '#ffffcc', '#cc9966') if open_ else ('#cc9966', '#ffcc99', '#996633')
    return panel(0, 0, 49, 30, body, light, dark, r=4) + tab_picture(d)


def page_button(previous, enabled):
    colours = ('#cccccc', '#ffffff', '#888888')
    s = panel(0, 0, 21, 16, *colours, r=3)
    fill = '#3366cc' if enabled else '#aaaaaa'
    out = OUT if enabled else '#888888'
    d = 'M10.5 3 L16 12 H5 Z' if previous else 'M10.5 13 L16 4 H5 Z'
    return s + fillpath(d, fill, out, 1)


def indicator(n):
    return rect(0, 0, 12, 11, '#003300', 1) + digit(n, 3.2, 0.6, 0.62, '#33ff33', 1.5)


def count_digit(n):
    return rect(0, 0, 8, 11, OUT, 2) + rect(1, 1, 6, 9, '#ffff66', 1) + digit(n, 1.3, 0.2, 0.62, OUT, 1.5)


def cover():
    # A lid over an empty slot: grey slats with a red bar across.
    s = rect(0, 0, W, H, OUT, 4) + rect(1, 1, W - 2, H - 2, '#999999', 3)
    for y in range(5, H - 2, 6):
        s += rect(2, y, W - 4, 1, '#666666')
    return s + stroke('M8 28 L44 8', '#cc0000', 4)


def tray_body():
    s = rect(0, 0, 449, 93, OUT) + rect(1, 1, 447, 91, '#eeeeee') + rect(2, 2, 446, 90, '#888888') + rect(2, 2, 445, 89, '#cccccc')
    # the information line
    s += sunken(4, 3, 441, 12, '#ffffff', 1)
    # the tools' bed, the drawer cabinet, the page area and the page buttons' bed
    s += sunken(3, 16, 62, 74, '#bbbbbb', 2)
    s += panel(65, 16, 354, 76, '#bb9966', '#ddbb88', '#886633', r=3)
    s += sunken(67, 51, 350, 40, '#f5e6c8', 1)
    s += sunken(421, 25, 25, 58, '#bbbbbb', 2)
    s += rect(426, 47, 14, 13, OUT, 1)
    return s


def main():
    write('600-skuffe.svg', sheet('Skuffen', [(449, 93, tray_body())], 1))
    write('601-vaerktoej.svg', sheet('Værktøjsknapper', [
        (58, 34, arrow_tool(False)), (58, 34, arrow_tool(True)),
        (28, 34, eraser_tool(False)), (28, 34, eraser_tool(True)),
        (28, 34, hand_tool(False)), (28, 34, hand_tool(True))], 6))
    write('602-skuffer.svg', sheet('Skuffernes faner',
                                   [(49, 30, tab(d, False)) for d in range(7)] +
                                   [(49, 30, tab(d, True)) for d in range(7)], 7))
    write('603-sideknapper.svg', sheet('Sideknapper', [
        (21, 16, page_button(True, True)), (21, 16, page_button(True, False)),
        (21, 16, page_button(False, True)), (21, 16, page_button(False, False))], 4))
    write('604-sidetal.svg', sheet('Sidetal', [(12, 11, indicator(n)) for n in range(6)], 6))
    write('605-maerker.svg', sheet('Låg og tal', [(W, H, cover())] + [(8, 11, count_digit(n)) for n in range(10)], 11))
    write('606-ikoner.svg', sheet('Skuffens dele', [(W, H, icon(k)) for k in range(1, 65)], 8))


if __name__ == '__main__':
    main()
