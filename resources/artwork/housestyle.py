"""The house style's pieces that every artwork script of this folder draws with:
the outline colour, the digit glyphs, panels, wells, strokes, the family
colours, and the contact sheet that holds a frame set's frames.

The scripts import it from beside themselves (`import housestyle`); SVG files
are written beside this file.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = '#111111'

# Digit strokes in a 10 x 16 box (the same glyphs as the constant's digits).
DIGITS = [
    '<ellipse cx="5" cy="8" rx="3.4" ry="6"/>',
    '<path d="M3 4.5 L5.5 2 V14"/>',
    '<path d="M2 5 C2 1.2 8 1.2 8 5 C8 8 2 10 2 14 H8"/>',
    '<path d="M2.2 2 H8 L4.6 7 C9 7 9 14 5 14 C3.6 14 2.6 13.4 2 12.4"/>',
    '<path d="M6.5 14 V2 L1.6 10.5 H8.6"/>',
    '<path d="M8 2 H2.8 L2.3 7.2 C3.2 6.7 4 6.5 5 6.5 C9 6.5 9 14 5 14 C3.6 14 2.6 13.4 2 12.4"/>',
    '<path d="M7.6 2.2 C4 2.2 2 5.5 2 10 C2 12.8 3.3 14 5 14 C6.9 14 8 12.6 8 10.6 C8 8.6 6.8 7.3 5 7.3 C3.4 7.3 2.2 8.3 2 9.8"/>',
    '<path d="M2 2 H8 L4.2 14"/>',
    '<ellipse cx="5" cy="4.9" rx="2.8" ry="2.9"/><ellipse cx="5" cy="10.9" rx="3.2" ry="3.1"/>',
    '<path d="M2.4 13.8 C6 13.8 8 10.5 8 6 C8 3.2 6.7 2 5 2 C3.1 2 2 3.4 2 5.4 C2 7.4 3.2 8.7 5 8.7 C6.6 8.7 7.8 7.7 8 6.2"/>',
]


def digit(d, x, y, scale, colour, width):
    return (f'<g transform="translate({x} {y}) scale({scale})" fill="none" stroke="{colour}" '
            f'stroke-width="{width / scale:.2f}" stroke-linecap="round" stroke-linejoin="round">{DIGITS[d]}</g>')


def rect(x, y, w, h, fill, r=0):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"/>'


def panel(x, y, w, h, body, light, dark, r=4):
    """The house panel: outline, light edge top-left, dark edge bottom-right, flat body."""
    return (rect(x, y, w, h, OUT, r) + rect(x + 1, y + 1, w - 2, h - 2, light, max(r - 1, 0)) +
            rect(x + 2, y + 2, w - 3, h - 3, dark, max(r - 1, 0)) +
            rect(x + 2, y + 2, w - 4, h - 4, body, max(r - 2, 0)))


def sunken(x, y, w, h, body, r=2):
    """A well: dark edge top-left, light edge bottom-right."""
    return (rect(x, y, w, h, '#666666', r) + rect(x + 1, y + 1, w - 1, h - 1, '#eeeeee', r) +
            rect(x + 1, y + 1, w - 2, h - 2, body, r))


def stroke(d, colour=OUT, width=2, extra=''):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def fillpath(d, fill, outline=OUT, width=1):
    return f'<path d="{d}" fill="{fill}" stroke="{outline}" stroke-width="{width}" stroke-linejoin="round"/>'


def circle(cx, cy, r, fill, outline=OUT, width=1):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{outline}" stroke-width="{width}"/>'


def sheet(title, frames, columns=8):
    """frames: list of (width, height, body) or (width, height, body, left, top)."""
    cells = []
    x = y = rowh = 0
    width = 0
    for i, f in enumerate(frames):
        w, h, body = f[0], f[1], f[2]
        left, top = (f[3], f[4]) if len(f) > 3 else (0, 0)
        if i and i % columns == 0:
            x = 0
            y += rowh + 4
            rowh = 0
        cells.append(f'  <svg data-frame="{i + 1}" x="{x}" y="{y}" width="{w}" height="{h}" '
                     f'viewBox="{left} {top} {w} {h}">\n    {body}\n  </svg>')
        x += w + 4
        width = max(width, x)
        rowh = max(rowh, h)
    height = y + rowh
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">\n'
            f'  <title>{title}</title>\n' + '\n'.join(cells) + '\n</svg>\n')


def write(name, text):
    with open(os.path.join(HERE, name), 'w', encoding='utf-8') as f:
        f.write(text)


# ---- families: body, light edge, dark edge ----
LOGIC = ('#3399cc', '#66ccff', '#336699')
CRUNCH = ('#ff9933', '#ffcc66', '#cc6633')
SOURCE = ('#9966cc', '#cc99ff', '#663399')
INPUT = ('#33cc66', '#99ff99', '#339933')
ROUTE = ('#33cccc', '#99ffff', '#339999')
CLOCK = ('#cc9966', '#ffcc99', '#996633')
SOUND = ('#cc3399', '#ff66cc', '#993366')
PHYS = ('#ffcc33', '#ffff99', '#cc9900')
SCREEN = ('#333333', '#666666', '#111111')
PAPER = ('#ffffcc', '#ffffff', '#cccc99')
