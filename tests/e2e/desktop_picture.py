"""A made-up desktop for the README's pictures, drawn with ImageMagick: a
gradient wallpaper with a low sun, three application windows, desktop icons
and a taskbar, so that a picture of a fight shows whose screen froze."""

import subprocess

W, H = 1920, 1080
FONT = "DejaVu-Sans"
MONO = "DejaVu-Sans-Mono"

LETTER = [
    "Dear Sheriff,",
    "",
    "the stranger in the black hat has been standing",
    "outside the saloon since noon. He does not drink,",
    "he does not talk, and he keeps one hand on his",
    "holster. The townsfolk are nervous.",
    "",
    "If you could spare a deputy before sundown, we",
    "would be most grateful. The blacksmith says the",
    "man is waiting for someone fast enough.",
    "",
    "Yours truly,",
    "  M. Bellweather, Postmaster",
]

SESSION = [
    "$ uptime",
    " 15:42:07 up 3 days, 4:11, 1 user",
    "$ ls ~/wanted",
    "black-hat.png  bounty.csv  reward.txt",
    "$ cat reward.txt",
    "REWARD: 500 DOLLARS - dead or alive",
    "$ make deputy",
    "cc -O2 -o deputy deputy.c",
    "$ _",
]

PHOTOS = ["#e07a5f", "#3d405b", "#81b29a", "#f2cc8f", "#6d597a", "#b56576",
          "#457b9d", "#e9c46a", "#2a9d8f", "#f4a261", "#264653", "#e76f51"]


def text(x, y, lines, colour, font=FONT, size=15, step=24):
    """Lines of text; (x, y) is the top-left corner of the first line."""
    ops = ["-fill", colour, "-font", font, "-pointsize", str(size)]
    for i, line in enumerate(lines):
        ops += ["-annotate", "+%d+%d" % (x, y + i * step), line]
    return ops


def window(x, y, w, h, title, body, bar):
    """A window with a drop shadow, a title bar and its three buttons."""
    ops = ["-fill", "#00000040",
           "-draw", "roundrectangle %d,%d %d,%d 8,8" % (x + 6, y + 8, x + w + 6, y + h + 8),
           "-fill", body, "-stroke", "#5a5a66", "-strokewidth", "1",
           "-draw", "roundrectangle %d,%d %d,%d 6,6" % (x, y, x + w, y + h),
           "-fill", bar, "-draw", "roundrectangle %d,%d %d,%d 6,6" % (x, y, x + w, y + 34),
           "-draw", "rectangle %d,%d %d,%d" % (x, y + 20, x + w, y + 34), "-stroke", "none"]
    for i, colour in enumerate(("#ff5f57", "#febc2e", "#28c840")):
        cx = x + w - 24 - 22 * i
        ops += ["-fill", colour, "-draw", "circle %d,%d %d,%d" % (cx, y + 17, cx + 6, y + 17)]
    return ops + text(x + 14, y + 8, [title], "white")


def photo_grid(x, y):
    ops = []
    for i, colour in enumerate(PHOTOS):
        cx, cy = x + (i % 6) * 132, y + (i // 6) * 148
        ops += ["-fill", colour,
                "-draw", "roundrectangle %d,%d %d,%d 4,4" % (cx, cy, cx + 116, cy + 110),
                "-fill", "#ffffff50", "-draw", "polygon %d,%d %d,%d %d,%d"
                % (cx + 10, cy + 100, cx + 50, cy + 50, cx + 90, cy + 100)]
    return ops


def taskbar():
    ops = ["-fill", "#151821e0", "-draw", "rectangle 0,%d %d,%d" % (H - 40, W, H)]
    for i, label in enumerate(["Editor", "Terminal", "Photos"]):
        x = 60 + i * 150
        ops += ["-fill", "#2d3340",
                "-draw", "roundrectangle %d,%d %d,%d 4,4" % (x, H - 34, x + 140, H - 6)]
        ops += text(x + 14, H - 28, [label], "#e2e8f0", size=14)
    return ops + text(W - 70, H - 29, ["15:42"], "#e2e8f0")


def icons():
    ops = []
    for i, label in enumerate(["Home", "Saloon", "Trash"]):
        y = 660 + i * 110
        ops += ["-fill", "#f6e05e", "-draw", "roundrectangle 1700,%d 1764,%d 6,6" % (y, y + 52)]
        ops += text(1708, y + 58, [label], "white", size=14)
    return ops


def draw_desktop(path):
    """Writes the picture (1920x1080) to path."""
    ops = ["-size", "%dx%d" % (W, H), "gradient:#3a6186-#89253e",
           "(", "-size", "%dx%d" % (W, H), "radial-gradient:#ffd27f-none", "-resize", "60%", ")",
           "-gravity", "center", "-geometry", "+420+160", "-compose", "screen", "-composite",
           "-gravity", "northwest", "-compose", "over"]
    ops += window(230, 110, 600, 520, "letter-to-the-sheriff.txt - Editor", "#fbfbf8", "#4a5568")
    ops += text(256, 160, LETTER, "#2d3748", size=16, step=33)
    ops += window(1080, 170, 700, 430, "Terminal", "#1e1f29", "#343746")
    ops += text(1100, 222, SESSION, "#c8f7c5", font=MONO, step=26)
    ops += window(620, 640, 820, 360, "Photos - Summer trip", "#eef1f5", "#2b6cb0")
    ops += photo_grid(644, 694) + icons() + taskbar()
    subprocess.run(["convert"] + ops + [path], check=True, capture_output=True)
    return path
